#include "decode/decoders/Navigation7k.h"

#include "data/ItemValue.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 unitCrs = 50;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitDegree = 300;
constexpr qint32 itemDeltaRoll = 47;
constexpr qint32 itemDeltaHeading = 48;
constexpr qint64 attitudeEntrySize = 18;

template <typename Item>
std::shared_ptr<Item> newItem(
    qint32 slot, const SurveyConfig::Devices::DecoderPacket &packet, double time)
{
    auto item = std::make_shared<Item>();
    item->getSource() = { packet.deviceId, slot };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    return item;
}

Data::ItemValue degreeValue(qint32 itemType, double degrees)
{
    Data::ItemValue value;
    value.itemType = itemType;
    value.unitCode = unitDegree;
    value.value = degrees;
    value.setObservation(0);
    return value;
}

} // namespace

std::shared_ptr<Data::RawDataPos> decodePosition7k(const Record7k &record,
    const NavigationRecord7k &navigation, const SurveyConfig::Devices::DecoderPacket &packet)
{
    Util::ByteReader body = record.body();
    body.seek(8);
    const double latitudeOrNorthing = body.f64();
    const double longitudeOrEasting = body.f64();
    const double height = body.f64();
    const quint8 positionType = body.u8();
    body.seek(35);
    const quint8 method = body.u8();
    if (!body.ok())
        return nullptr;

    auto position = newItem<Data::RawDataPos>(qint32(record.recordType), packet, record.time);
    if (positionType == 0) {
        position->setGeographicPosition(
            degrees7k(latitudeOrNorthing), degrees7k(longitudeOrEasting), height);
    } else {
        position->setPosition(longitudeOrEasting, latitudeOrNorthing, height, unitCrs);
    }
    position->setPositionMode(method);
    if (!navigation.isEmpty()) {
        const double horizontal = navigation.horizontalAccuracy();
        position->setErrors(horizontal, horizontal, navigation.heightAccuracy(), unitMetre);
    }
    return position;
}

std::shared_ptr<Data::RawDataMotion> decodeRollPitchHeave7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet)
{
    Util::ByteReader body = record.body();
    const float roll = body.f32();
    const float pitch = body.f32();
    const float heave = body.f32();
    if (!body.ok())
        return nullptr;
    auto motion = newItem<Data::RawDataMotion>(qint32(record.recordType), packet, record.time);
    motion->setPitch(degrees7k(pitch));
    motion->setRoll(degrees7k(roll));
    motion->setHeave(heave);
    return motion;
}

std::shared_ptr<Data::RawDataMotion> decodeHeading7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet)
{
    Util::ByteReader body = record.body();
    const float heading = body.f32();
    if (!body.ok())
        return nullptr;
    auto motion = newItem<Data::RawDataMotion>(qint32(record.recordType), packet, record.time);
    motion->setHeading(degrees7k(heading));
    return motion;
}

std::vector<std::shared_ptr<Data::RawDataMotion>> decodeAttitude7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet)
{
    std::vector<std::shared_ptr<Data::RawDataMotion>> items;
    Util::ByteReader body = record.body();
    const quint8 count = body.u8();
    if (!body.ok() || !body.canRead(qint64(count) * attitudeEntrySize))
        return items;

    items.reserve(count);
    for (quint8 k = 0; k < count; ++k) {
        const quint16 offsetMs = body.u16();
        const float roll = body.f32();
        const float pitch = body.f32();
        const float heave = body.f32();
        const float heading = body.f32();
        auto motion = newItem<Data::RawDataMotion>(
            qint32(record.recordType), packet, record.time + offsetMs / 1000.0);
        motion->setPitch(degrees7k(pitch));
        motion->setRoll(degrees7k(roll));
        motion->setHeading(degrees7k(heading));
        motion->setHeave(heave);
        items.push_back(motion);
    }
    return items;
}

std::shared_ptr<Data::RawDataAux> decodePanTilt7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet, qint32 slot)
{
    Util::ByteReader body = record.body();
    const float pan = body.f32();
    const float tilt = body.f32();
    if (!body.ok())
        return nullptr;
    auto aux = newItem<Data::RawDataAux>(slot, packet, record.time);
    aux->values().push_back(degreeValue(itemDeltaHeading, degrees7k(pan)));
    aux->values().push_back(degreeValue(itemDeltaRoll, degrees7k(tilt)));
    return aux;
}

} // namespace Tvl::Decode
