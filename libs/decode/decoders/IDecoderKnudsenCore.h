#pragma once

#include "decode/decoders/DecodeResult.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/parsers/KnudsenRecords.h"

#include <QByteArray>
#include <QtGlobal>

#include <map>

namespace Tvl::Decode {

// One edition of the Knudsen binary record layout: recognising records, the two requests
// the host sends, and reading a record's values. Cores keep no state.
class IDecoderKnudsenCore
{
public:
    using DecodeResult = SurveyConfig::Devices::DecodeResult;
    using DecoderPacket = SurveyConfig::Devices::DecoderPacket;

    virtual ~IDecoderKnudsenCore();

    // The record type of a record from the device; 0 for anything else.
    virtual qint32 replyType(const char *bytes, qint64 count) const = 0;
    virtual QByteArray moduleInfoRequest() const = 0;
    virtual QByteArray moduleMapRequest() const = 0;
    // The record type whatever the direction; 0 without the header.
    virtual qint32 packetRecordType(const DecoderPacket &packet) const = 0;
    virtual qint32 rawRecordType(qint32 recordType) const = 0;
    virtual void logModuleInfo(const DecoderPacket &packet) const = 0;
    // Module key to channel index.
    virtual std::map<quint32, qint32> moduleMap(const DecoderPacket &packet) const = 0;
    // Per used channel a trace and a sounding; false when the record is too short.
    virtual bool addEchogramItems(DecodeResult &result, const DecoderPacket &packet) const = 0;
    virtual KnudsenPosition positionOf(const DecoderPacket &packet) const = 0;
    virtual KnudsenMotion motionOf(const DecoderPacket &packet) const = 0;
    virtual KnudsenDraft draftOf(const DecoderPacket &packet) const = 0;
    virtual KnudsenEventMark eventMarkOf(const DecoderPacket &packet) const = 0;

protected:
    IDecoderKnudsenCore() = default;
    IDecoderKnudsenCore(const IDecoderKnudsenCore &) = default;
    IDecoderKnudsenCore &operator=(const IDecoderKnudsenCore &) = default;
};

} // namespace Tvl::Decode
