#include "decode/decoders/DecoderEdgeTech.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/ObservationValue.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 headerSize = 16;
constexpr qint64 positionBodySize = 56;
constexpr qint64 pointsOffset = 96;
constexpr qint64 pointSize = 8;
constexpr qint32 unitCrs = 50;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitMetresPerSecond = 200;

enum MessageType : quint16
{
    Bathymetry = 3000,
    Attitude = 3001,
    Sensor = 3002,
    Position = 3004,
    Status = 3005
};

Util::ByteReader readerOf(const DecoderPacket &packet)
{
    return Util::ByteReader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
}

double messageTime(Util::ByteReader &reader, qint64 at)
{
    reader.seek(at);
    const quint32 seconds = reader.u32();
    const quint32 nanoseconds = reader.u32();
    return double(seconds) + double(nanoseconds) * 1e-9;
}

// Slot 1 with heading and attitude, 2 heading only, 3 attitude only.
std::shared_ptr<Data::RawDataMotion> motionItem(const DecoderPacket &packet, double time,
    bool heading, bool attitude, double headingValue, double pitch, double roll, double heave)
{
    auto item = std::make_shared<Data::RawDataMotion>();
    item->getSource() = { packet.deviceId, heading && attitude ? 1 : (heading ? 2 : 3) };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    if (attitude) {
        item->setPitch(pitch);
        item->setRoll(roll);
        item->setHeave(heave);
    }
    if (heading)
        item->setHeading(headingValue);
    return item;
}

void finish(DecodeResult &result)
{
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
}

} // namespace

DecoderEdgeTech::DecoderEdgeTech(bool positionFromStatus, double soundVelocity)
    : m_positionFromStatus(positionFromStatus)
    , m_soundVelocity(soundVelocity)
{ }

DecoderEdgeTech::~DecoderEdgeTech() = default;

qint32 DecoderEdgeTech::kind() const
{
    return decoderKind;
}

void DecoderEdgeTech::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderEdgeTech::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(4);
    const quint16 type = reader.u16();
    reader.seek(12);
    const qint64 bodySize = reader.u32();
    if (!packet.bytes || packet.byteCount <= headerSize || packet.byteCount < bodySize + headerSize)
        return result;

    switch (type) {
    case Bathymetry:
        decodeBathymetry(packet, result);
        break;
    case Attitude:
        decodeAttitude(packet, result);
        break;
    case Sensor:
        decodeSensor(packet, result);
        break;
    case Position:
        decodePosition(packet, result);
        break;
    case Status:
        decodeStatus(packet, result);
        break;
    default:
        break;
    }
    finish(result);
    return result;
}

void DecoderEdgeTech::decodeBathymetry(const DecoderPacket &packet, DecodeResult &result) const
{
    Util::ByteReader reader = readerOf(packet);
    reader.seek(2);
    if (reader.u8() < 4)
        return;
    result.messageId = bathymetryRecordType;
    const double time = messageTime(reader, 16);
    const quint32 pingNumber = reader.u32();
    const quint16 points = reader.u16();
    const quint8 channel = reader.u8();
    reader.seek(34);
    const quint16 pulseLength = reader.u16();
    reader.seek(40);
    const double chirpStart = reader.f32();
    const double chirpEnd = reader.f32();
    reader.seek(56);
    const quint32 delay = reader.u32();
    reader.seek(64);
    const double timeScale = reader.f32();
    reader.seek(72);
    const double angleScale = reader.f32();
    if (!reader.ok() || pointsOffset + qint64(points) * pointSize > packet.byteCount)
        return;

    auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, qint32(channel) + 1);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    item->setPingNumber(pingNumber);
    item->setPulseWidth(pulseLength * 1e-6);
    // The centre of the chirp.
    item->setTxFrequency(truncatedToInt32((chirpStart + chirpEnd) * 0.5));
    item->setSoundVelocity(m_soundVelocity);
    item->setPingFlags(item->pingFlags() | 0x200);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(points);
    const double sign = channel == 1 ? -1.0 : 1.0;
    reader.seek(pointsOffset);
    for (quint16 k = 0; k < points; ++k) {
        const quint16 sampleTime = reader.u16();
        const qint16 angle = reader.i16();
        const quint8 amplitude = reader.u8();
        reader.skip(1);
        const quint8 flags = reader.u8();
        const quint8 quality = reader.u8();
        Data::MbeBeam &beam = beams[k];
        beam.beamNumber = k + 1;
        beam.beamAngle = float(sign * angle * angleScale);
        beam.tiltAngle = 0.0f;
        beam.travelTime = sampleTime * timeScale + delay * 1e-9;
        beam.intensity = float(amplitude * 0.5);
        beam.quality = float(quality >> 5);
        beam.flags = (flags & 0x20) ? quint16(beam.flags | 0x100) : quint16(beam.flags & ~0x100);
    }
    if (reader.ok())
        result.items.push_back(item);
}

void DecoderEdgeTech::decodeAttitude(const DecoderPacket &packet, DecodeResult &result) const
{
    result.messageId = attitudeRecordType;
    Util::ByteReader reader = readerOf(packet);
    const double time = messageTime(reader, 16);
    const quint32 valid = reader.u32();
    const float heading = reader.f32();
    const float heave = reader.f32();
    const float pitch = reader.f32();
    const float roll = reader.f32();
    const bool hasHeading = (valid & 0x1u) != 0;
    const bool hasAttitude = (valid & 0xEu) != 0;
    if (!reader.ok() || (!hasHeading && !hasAttitude))
        return;
    result.items.push_back(
        motionItem(packet, time, hasHeading, hasAttitude, heading, pitch, roll, heave));
}

void DecoderEdgeTech::decodeSensor(const DecoderPacket &packet, DecodeResult &result)
{
    result.messageId = auxiliaryRecordType;
    result.keepFlag = 2;
    Util::ByteReader reader = readerOf(packet);
    const double time = messageTime(reader, 16);
    const quint32 valid = reader.u32();
    reader.seek(44);
    const double soundVelocity = reader.f32();
    const double depth = reader.f32();
    const bool hasVelocity = (valid & 0x10u) != 0;
    const bool hasDepth = (valid & 0x20u) != 0;
    if (!reader.ok() || (!hasVelocity && !hasDepth))
        return;
    auto item = std::make_shared<Data::RawDataAux>();
    item->getSource() = { packet.deviceId, 0 };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    if (hasVelocity) {
        m_soundVelocity = soundVelocity;
        item->values().push_back(
            observationValue(SurveyConfig::ObsSoundVelocity, unitMetresPerSecond, soundVelocity));
    }
    if (hasDepth)
        item->values().push_back(observationValue(SurveyConfig::ObsDraft, unitMetre, depth));
    result.items.push_back(item);
}

void DecoderEdgeTech::decodePosition(const DecoderPacket &packet, DecodeResult &result)
{
    result.messageId = positionRecordType;
    if (packet.byteCount < headerSize + positionBodySize)
        return;
    const char *body = packet.bytes + headerSize;
    if (m_positionFromStatus) {
        m_heldPosition = QByteArray(body, positionBodySize);
        result.keepFlag = 1;
        return;
    }
    addPosition(packet, body, 0, result);
}

void DecoderEdgeTech::decodeStatus(const DecoderPacket &packet, DecodeResult &result)
{
    m_positionFromStatus = true;
    Util::ByteReader held(m_heldPosition);
    if (m_heldPosition.size() < positionBodySize || held.u32() == 0)
        return;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(24);
    const quint8 flags = reader.u8();
    reader.seek(27);
    const char first = char(reader.u8());
    const char second = char(reader.u8());
    if (!reader.ok())
        return;
    const char digit = (flags & 1) ? first : ((flags & 2) ? second : '0');
    const qint32 mode = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    result.messageId = statusRecordType;
    addPosition(packet, m_heldPosition.constData(), mode, result);
}

void DecoderEdgeTech::addPosition(
    const DecoderPacket &packet, const char *body, qint32 mode, DecodeResult &result)
{
    Util::ByteReader reader(body, positionBodySize, QSysInfo::LittleEndian);
    const double time = messageTime(reader, 0);
    const qint16 valid = reader.i16();
    reader.seek(12);
    const double x = reader.f64();
    const double y = reader.f64();
    const double latitude = reader.f64();
    const double longitude = reader.f64();
    reader.seek(52);
    const double height = reader.f32();
    const bool projected = (valid & 0x2) != 0;
    const bool geographic = (valid & 0x8) != 0;
    if (!projected && !geographic)
        return;
    auto item = std::make_shared<Data::RawDataPos>();
    item->getSource() = { packet.deviceId, 0 };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    if (geographic)
        item->setGeographicPosition(latitude, longitude, height);
    else
        item->setPosition(x, y, height, unitCrs);
    item->setPositionMode(mode);
    result.items.push_back(item);
}

DecodeResult DecoderEdgeTech::decodePitchRoll2020(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    result.messageId = attitude2020RecordType;
    Util::ByteReader reader = readerOf(packet);
    reader.seek(16);
    const quint32 seconds = reader.u32();
    const quint32 milliseconds = reader.u32();
    reader.seek(40);
    const qint16 pitch = reader.i16();
    const qint16 roll = reader.i16();
    reader.seek(48);
    const qint16 heave = reader.i16();
    const quint16 heading = reader.u16();
    const quint32 valid = reader.u32();
    const bool hasHeading = (valid & 0x200u) != 0;
    const bool hasAttitude = (valid & 0x1C0u) != 0;
    if (reader.ok() && (hasHeading || hasAttitude)) {
        result.items.push_back(
            motionItem(packet, seconds + milliseconds * 0.001, hasHeading, hasAttitude,
                heading * 0.001, pitch * 180.0 / 32768.0, roll * 180.0 / 32768.0, heave * 0.001));
    }
    finish(result);
    return result;
}

} // namespace Tvl::Decode
