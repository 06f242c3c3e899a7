#include "decode/decoders/DecoderSBGEkinox.h"

#include "decode/parsers/SbgFrame.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 timeTagByHost = 1;

struct LogLabel
{
    qint32 messageId = 0;
    bool keep = false;
};

LogLabel labelOf(qint32 logId)
{
    switch (logId) {
    case 1:
        return { 10400, true };
    case 2:
        return { 10401, true };
    case 6:
        return { 10402, true };
    case 8:
        return { 10404, false };
    case 9:
    case 10:
    case 11:
    case 12:
        return { 10405, false };
    case 14:
    case 17:
        return { 10403, false };
    case 32:
        return { 10406, false };
    default:
        return {};
    }
}

} // namespace

DecoderSBGEkinox::DecoderSBGEkinox()
    : m_parser(true)
{ }

DecoderSBGEkinox::~DecoderSBGEkinox() = default;

qint32 DecoderSBGEkinox::kind() const
{
    return decoderKind;
}

void DecoderSBGEkinox::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    // The parser forgets its UTC reference only when the flag really changes.
    m_parser.setUseUtcTime(settings.timeTagMethod != timeTagByHost);
}

DecodeResult DecoderSBGEkinox::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const auto *frame = reinterpret_cast<const quint8 *>(packet.bytes);
    const qint64 length = packet.bytes ? qint64(packet.byteCount) : 0;
    // Id and class together, as the parser reads them: logs of another class are unknown.
    const qint32 logId = checkCrcFrame(frame, length).messageId;
    if (logId != 0) {
        const LogLabel label = labelOf(logId);
        result.messageId = label.messageId;
        result.keepFlag = label.keep ? 1 : 0;
        if (auto item = m_parser.decodeFrame(frame, length, packet.timeTag, packet.deviceId))
            result.items.push_back(item);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
