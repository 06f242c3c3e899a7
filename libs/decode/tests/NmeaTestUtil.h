#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>

namespace Tvl::Decode::Testing {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::IDecoder;

// Decodes one text line as the line packetizer hands it over.
inline DecodeResult decodeLine(IDecoder &decoder, const QByteArray &line, double timeTag,
    qint32 deviceId = 5, double readTime = 0.0)
{
    DecoderPacket packet;
    packet.deviceId = deviceId;
    packet.timeTag = timeTag;
    packet.readTime = readTime;
    packet.bytes = line.constData();
    packet.byteCount = int(line.size());
    return decoder.decode(packet);
}

// The line with "*" and its checksum appended.
inline QByteArray withChecksum(const QByteArray &body)
{
    quint8 sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= quint8(body.at(i));
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

} // namespace Tvl::Decode::Testing
