#include "decode/decoders/DecoderIXBlueStdBin.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"
#include "util/TimeConversion.h"
#include "util/TimeStamp.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;

void fillCommon(
    Data::RawData &item, const DecoderPacket &packet, qint32 slot, bool hasTime, double decodedTime)
{
    item.getSource() = { packet.deviceId, slot };
    item.setTimeTag(packet.timeTag);
    if (hasTime)
        item.setDecodedTime(decodedTime);
    else
        item.clearDecodedTime();
}

} // namespace

DecoderIXBlueStdBin::DecoderIXBlueStdBin() = default;

DecoderIXBlueStdBin::~DecoderIXBlueStdBin() = default;

qint32 DecoderIXBlueStdBin::kind() const
{
    return decoderKind;
}

void DecoderIXBlueStdBin::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderIXBlueStdBin::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.messageId = recordType;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    const IXBlueNavRecord record = m_parser.parse(packet.bytes, packet.byteCount);
    if (m_checksumRequired && !(record.valid && record.checksumOk)) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }
    if (record.valid) {
        addPositions(result, record, packet);
        addMotion(result, record, packet);
        addDelayedHeave(result, record, packet);
        addTime(result, record, packet);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderIXBlueStdBin::addPositions(
    DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const
{
    if (record.positionValid) {
        auto item = std::make_shared<Data::RawDataPos>();
        fillCommon(*item, packet, systemPositionSlot, record.dateValid, record.time);
        double height = record.altitude;
        const double separation = m_parser.lastGeoidSeparation();
        if (record.altitudeIsGeoidal && separation != std::numeric_limits<double>::max())
            height += separation;
        item->setGeographicPosition(record.latitude, record.longitude, height);
        item->setPositionMode(record.insStatus);
        if (record.positionSdValid)
            item->setErrors(record.eastSd, record.northSd, record.altitudeSd, unitMetre);
        result.items.push_back(item);
    }
    for (int index = 0; index < IXBlueNavRecord::gnssSlotCount; ++index) {
        const IXBlueNavRecord::Gnss &gnss = record.gnss[index];
        if (!gnss.valid)
            continue;
        auto item = std::make_shared<Data::RawDataPos>();
        // The receiver's validity time is of the day; the telegram time gives its date.
        double time = gnss.time;
        if (record.dateValid)
            Util::alignToReferenceHour(time, record.time);
        fillCommon(*item, packet, index + 1, record.dateValid, time);
        item->setGeographicPosition(gnss.latitude, gnss.longitude, gnss.height);
        item->setPositionMode(gnss.quality);
        item->setErrors(gnss.longitudeSd, gnss.latitudeSd, gnss.altitudeSd, unitMetre);
        result.items.push_back(item);
    }
}

void DecoderIXBlueStdBin::addMotion(
    DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const
{
    if (!record.attitudeValid)
        return;
    auto item = std::make_shared<Data::RawDataMotion>();
    fillCommon(*item, packet, 0, record.dateValid, record.time);
    item->setPitch(record.pitch);
    item->setRoll(record.roll);
    item->setHeading(record.heading);
    item->setHeave(record.heave);
    if (record.attitudeSdValid)
        item->setErrors(record.pitchSd, record.rollSd, record.headingSd, 0.0,
            Data::RawDataMotion::AllErrorBits);
    result.items.push_back(item);
}

void DecoderIXBlueStdBin::addDelayedHeave(
    DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const
{
    if (!record.smartHeaveDelayed)
        return;
    auto item = std::make_shared<Data::RawDataAux>();
    fillCommon(*item, packet, 0, record.dateValid, record.smartHeaveTime);
    item->values().push_back(
        Data::ItemValue::observation(SurveyConfig::ObsDelayedHeave, unitMetre, record.smartHeave));
    item->values().push_back(Data::ItemValue::observation(SurveyConfig::ObsDelayedHeaveLatency,
        unitSecond, std::round(record.time - record.smartHeaveTime)));
    result.items.push_back(item);
}

void DecoderIXBlueStdBin::addTime(
    DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const
{
    if (!record.dateValid)
        return;
    auto item = std::make_shared<Data::RawDataTime>();
    fillCommon(*item, packet, 0, true, record.time);
    item->setSecondsSinceStart(packet.readTime);
    Util::TimeStamp stamp;
    stamp.set(record.time);
    item->setTimeInfo(stamp.toText(3));
    result.items.push_back(item);
}

} // namespace Tvl::Decode
