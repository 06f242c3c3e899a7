#include "decode/decoders/DecoderNovatel.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"
#include "decode/parsers/NovatelCrc.h"
#include "decode/parsers/SentenceFill.h"

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr qint32 insSlot = 1;
constexpr qint32 gnssSlot = 2;

// Slot of a log's positions; 0 for logs without one.
qint32 positionSlot(qint32 id)
{
    switch (id) {
    case NovatelLogParser::BestGpsPosAscii:
    case NovatelLogParser::BestGnssPosAscii:
    case NovatelLogParser::BestGnssPosBinary:
        return gnssSlot;
    case NovatelLogParser::InsPvaAscii:
    case NovatelLogParser::InsPvaxBinary:
        return insSlot;
    default:
        return 0;
    }
}

std::shared_ptr<Data::RawDataPos> makePosition(
    const ParsedSentence &record, const DecoderPacket &packet, qint32 slot)
{
    auto item = std::make_shared<Data::RawDataPos>();
    fillRawDataPos(*item, record, packet.timeTag, slot, packet.deviceId);
    if (record.errorsValid)
        fillPositionErrors(*item, record);
    return item;
}

std::shared_ptr<Data::RawDataMotion> makeMotion(
    const ParsedSentence &record, const DecoderPacket &packet)
{
    auto item = std::make_shared<Data::RawDataMotion>();
    fillRawData(*item, record, packet.timeTag, 0, packet.deviceId);
    if (record.accuraciesValid)
        item->setErrors(record.pitchError, record.rollError, record.headingError, record.heaveError,
            Data::RawDataMotion::AllErrorBits);
    return item;
}

bool hasAttitude(const ParsedSentence &record)
{
    return record.attitudeValid || record.headingValid;
}

} // namespace

DecoderNovatel::DecoderNovatel() = default;

DecoderNovatel::~DecoderNovatel() = default;

qint32 DecoderNovatel::kind() const
{
    return decoderKind;
}

void DecoderNovatel::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_checkChecksum = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderNovatel::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const qint64 length = packet.bytes ? qint64(packet.byteCount) : 0;
    if (m_checkChecksum && !novatelChecksumOk(packet.bytes, length)) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }
    ParsedSentence record = m_parser.parse(packet.bytes, length);
    if (record.sentenceId == 0)
        return result;

    if (record.timeMessageValid) {
        auto item = std::make_shared<Data::RawDataTime>();
        fillRawDataTime(*item, record, packet.timeTag, packet.readTime, packet.deviceId);
        result.items.push_back(item);
    }
    if (NovatelLogParser::isBinaryLogId(record.sentenceId))
        decodeBinary(result, record, packet);
    else
        decodeAscii(result, record, packet);

    result.messageId = record.sentenceId;
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderNovatel::decodeBinary(
    DecodeResult &result, const ParsedSentence &record, const DecoderPacket &packet)
{
    switch (record.sentenceId) {
    case NovatelLogParser::InsPvaxBinary: {
        result.items.push_back(makePosition(record, packet, insSlot));
        auto motion = makeMotion(record, packet);
        motion->setHeave(m_lastHeave);
        result.items.push_back(motion);
        break;
    }
    case NovatelLogParser::BestGnssPosBinary:
        result.items.push_back(makePosition(record, packet, gnssSlot));
        break;
    case NovatelLogParser::HeaveBinary:
        m_lastHeave = record.heave;
        result.keepFlag = 1;
        break;
    default:
        break;
    }
}

void DecoderNovatel::decodeAscii(
    DecodeResult &result, ParsedSentence &record, const DecoderPacket &packet)
{
    const qint32 slot = positionSlot(record.sentenceId);
    const qint32 answer = m_combiner.combine(record);
    const bool complete = answer == NovatelInsCombiner::Complete;
    if (record.positionValid && (slot == gnssSlot || complete))
        result.items.push_back(makePosition(record, packet, slot != 0 ? slot : insSlot));
    if (hasAttitude(record) && complete)
        result.items.push_back(makeMotion(record, packet));
    if (result.items.empty() && answer == NovatelInsCombiner::Held)
        result.keepFlag = 1;
}

} // namespace Tvl::Decode
