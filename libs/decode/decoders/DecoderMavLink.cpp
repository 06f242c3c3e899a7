#include "decode/decoders/DecoderMavLink.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "decode/parsers/ParserLog.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"

#include <cstring>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr double degreesPerRadian = 57.29577951308232;

enum MessageId : quint32
{
    Attitude = 30,
    GlobalPositionInt = 33,
    RadioStatus = 109,
    DistanceSensor = 132,
    Altitude = 141,
    Rangefinder = 173,
    Ahrs2 = 178
};

// Zero-fills the structure, then copies what the payload holds of it: a MAVLink 2 payload
// without its trailing zeros reads as zeros there.
void store(QByteArray &structure, const QByteArray &payload)
{
    structure.fill('\0');
    std::memcpy(
        structure.data(), payload.constData(), size_t(qMin(structure.size(), payload.size())));
}

template <typename Item> std::shared_ptr<Item> newItem(const DecoderPacket &packet, qint32 slot)
{
    auto item = std::make_shared<Item>();
    item->getSource() = { packet.deviceId, slot };
    item->setTimeTag(packet.timeTag);
    item->clearDecodedTime();
    return item;
}

} // namespace

DecoderMavLink::DecoderMavLink()
    : m_attitude(28, '\0')
    , m_globalPosition(28, '\0')
    , m_radioStatus(9, '\0')
    , m_distanceSensor(39, '\0')
    , m_rangefinder(8, '\0')
    , m_ahrs2(24, '\0')
{ }

DecoderMavLink::~DecoderMavLink() = default;

qint32 DecoderMavLink::kind() const
{
    return decoderKind;
}

qint32 DecoderMavLink::groupingMode() const
{
    return GroupingAutomatic;
}

void DecoderMavLink::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderMavLink::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    for (const MavLinkFrame &frame : m_parser.feed(packet.bytes, packet.byteCount))
        handleFrame(frame, packet, result);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderMavLink::handleFrame(
    const MavLinkFrame &frame, const DecoderPacket &packet, DecodeResult &result)
{
    switch (frame.messageId) {
    case Attitude: {
        store(m_attitude, frame.payload);
        Util::ByteReader reader(m_attitude);
        reader.seek(4);
        const double roll = reader.f32() * degreesPerRadian;
        const double pitch = reader.f32() * degreesPerRadian;
        const double yaw = reader.f32() * degreesPerRadian;
        auto motion = newItem<Data::RawDataMotion>(packet, 0);
        motion->setHeading(Math::normalizeAngle360(yaw));
        motion->setRoll(Math::normalizeAngle180(roll));
        motion->setPitch(Math::normalizeAngle180(pitch));
        motion->setHeave(0.0);
        result.items.push_back(motion);
        result.messageId = motionMessage;
        break;
    }
    case GlobalPositionInt: {
        store(m_globalPosition, frame.payload);
        Util::ByteReader reader(m_globalPosition);
        reader.seek(4);
        const qint32 lat = reader.i32();
        const qint32 lon = reader.i32();
        const qint32 alt = reader.i32();
        auto position = newItem<Data::RawDataPos>(packet, 0);
        position->setGeographicPosition(lat * 1e-7, lon * 1e-7, alt * 0.001);
        result.items.push_back(position);
        result.messageId = positionMessage;
        break;
    }
    case RadioStatus:
        store(m_radioStatus, frame.payload);
        break;
    case DistanceSensor: {
        store(m_distanceSensor, frame.payload);
        Util::ByteReader reader(m_distanceSensor);
        reader.seek(8);
        const quint16 distance = reader.u16();
        reader.seek(38);
        auto depth = newItem<Data::RawDataSbe>(packet, 1);
        depth->setDepth(distance * 0.01);
        depth->setIntensity(reader.u8());
        result.items.push_back(depth);
        result.messageId = distanceSensorMessage;
        break;
    }
    case Altitude:
        break;
    case Rangefinder: {
        store(m_rangefinder, frame.payload);
        Util::ByteReader reader(m_rangefinder);
        auto depth = newItem<Data::RawDataSbe>(packet, 2);
        depth->setDepth(reader.f32());
        depth->setIntensity(reader.f32());
        result.items.push_back(depth);
        result.messageId = rangefinderMessage;
        break;
    }
    case Ahrs2: {
        store(m_ahrs2, frame.payload);
        Util::ByteReader reader(m_ahrs2);
        reader.seek(12);
        auto depth = newItem<Data::RawDataSbe>(packet, 3);
        depth->setDepth(reader.f32());
        result.items.push_back(depth);
        result.messageId = ahrs2Message;
        break;
    }
    default:
        qCDebug(lcDecodeParsers).noquote()
            << QStringLiteral("Warning, did not handle message id %1").arg(frame.messageId);
        break;
    }
}

} // namespace Tvl::Decode
