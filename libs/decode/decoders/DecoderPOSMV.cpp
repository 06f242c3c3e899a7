#include "decode/decoders/DecoderPOSMV.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/ParserLog.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;

bool timeUsable(double time1)
{
    return time1 != 0.0 && !std::isnan(time1);
}

// Navigation groups count only once their times are UTC, i.e. later than the raw time.
bool absoluteTime(const PosMvGroupHeader &header)
{
    return timeUsable(header.time1) && header.time > header.time1;
}

bool untimedTrueHeave(const PosMvGroupHeader &header)
{
    return header.groupId == 111 && header.length >= 1 && header.time1 == 0.0
        && header.time2 == 0.0;
}

} // namespace

DecoderPOSMV::DecoderPOSMV() = default;

DecoderPOSMV::~DecoderPOSMV() = default;

qint32 DecoderPOSMV::kind() const
{
    return decoderKind;
}

void DecoderPOSMV::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderPOSMV::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const auto *bytes = reinterpret_cast<const quint8 *>(packet.bytes);
    const qint64 length = packet.bytes ? qint64(packet.byteCount) : 0;
    const std::vector<PosMvGroupHeader> &groups = m_parser.parseAll(bytes, length);
    for (const PosMvGroupHeader &group : groups) {
        if (!timeUsable(group.time1) && !untimedTrueHeave(group)) {
            qCDebug(lcDecodeParsers) << "Time is Invalid";
            continue;
        }
        if (!m_parser.parseGroup(group))
            continue;
        switch (group.groupId) {
        case 1:
        case 102:
        case 103: {
            if (!absoluteTime(group))
                break;
            const int index = group.groupId == 1 ? 0 : group.groupId - 101;
            addPosition(result, packet, group.groupId, index);
            addMotion(result, packet, group.groupId, index);
            break;
        }
        case 2:
        case 3:
        case 10:
        case 11:
        case 104:
        case 105:
            result.keepFlag = 1;
            break;
        case 111:
            if (m_parser.trueHeave().heaveTime != 0.0
                && (absoluteTime(group) || untimedTrueHeave(group)))
                addTrueHeave(result, packet);
            break;
        case 10001:
            if (absoluteTime(group))
                addPosition(result, packet, group.groupId, 3);
            break;
        default:
            break;
        }
    }
    result.messageId = result.items.empty() ? extraRecordType : navigationRecordType;
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderPOSMV::addPosition(
    DecodeResult &result, const DecoderPacket &packet, qint32 slot, int index) const
{
    const PosMvPositionBlock &record = m_parser.position(index);
    auto item = std::make_shared<Data::RawDataPos>();
    item->getSource() = { packet.deviceId, slot };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(record.time);
    item->setGeographicPosition(record.latitude, record.longitude, record.altitude);
    if (record.errorsValid)
        item->setErrors(record.errorX, record.errorY, record.errorZ, unitMetre);
    item->setPositionMode(record.quality);
    item->setDiffAge(record.diffAge);
    result.items.push_back(item);
}

void DecoderPOSMV::addMotion(
    DecodeResult &result, const DecoderPacket &packet, qint32 slot, int index) const
{
    const PosMvMotionBlock &record = m_parser.motion(index);
    auto item = std::make_shared<Data::RawDataMotion>();
    item->getSource() = { packet.deviceId, slot };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(record.time);
    item->setHeading(record.heading);
    item->setPitch(record.pitch);
    item->setRoll(record.roll);
    item->setHeave(record.heave);
    if (record.accuraciesValid)
        item->setErrors(record.pitchError, record.rollError, record.headingError, record.heaveError,
            Data::RawDataMotion::AllErrorBits);
    result.items.push_back(item);
}

void DecoderPOSMV::addTrueHeave(DecodeResult &result, const DecoderPacket &packet) const
{
    const PosMvTrueHeave &heave = m_parser.trueHeave();
    double time = heave.heaveTime;
    if (!heave.timeConverted)
        Util::alignToReferenceDay(time, packet.timeTag);
    auto item = std::make_shared<Data::RawDataAux>();
    item->getSource() = { packet.deviceId, trueHeaveSlot };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    item->values().push_back(
        Data::ItemValue::observation(SurveyConfig::ObsDelayedHeave, unitMetre, heave.trueHeave));
    item->values().push_back(Data::ItemValue::observation(
        SurveyConfig::ObsRealTimeHeave, unitMetre, heave.realTimeHeave));
    item->values().push_back(Data::ItemValue::observation(
        SurveyConfig::ObsDelayedHeaveLatency, unitSecond, heave.latency));
    result.items.push_back(item);
}

} // namespace Tvl::Decode
