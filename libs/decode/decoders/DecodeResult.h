#pragma once

#include "data/IData.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::SurveyConfig::Devices {

// What one decode call made of a packet.
struct DecodeResult
{
    enum Status : qint32
    {
        StatusDecoded = 0,
        StatusNotDecoded = 1,
        // The checksum test that the device's settings switched on rejected the packet.
        StatusChecksumFailed = 2
    };

    // Raw record type of the recognised message; 0 when nothing was recognised.
    qint32 messageId = 0;
    // Kind of the decoder that recognised the packet; replay recreates the decoder from it.
    qint32 decoderKind = 0;
    // Compared by the host's same-id grouping (a ping number, for instance).
    qint64 groupId = 0;
    qint32 status = StatusNotDecoded;
    double timeTag = 0.0;
    // The host's running packet count; decoders leave 0.
    qint64 sequence = 0;
    // Non-zero: the raw logger records the packet whatever its selection (state that later
    // decoding depends on, packets held back for pairing).
    qint32 keepFlag = 0;
    std::vector<Data::IData_Ptr> items;
};

} // namespace Tvl::SurveyConfig::Devices
