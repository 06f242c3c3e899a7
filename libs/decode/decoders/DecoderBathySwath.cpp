#include "decode/decoders/DecoderBathySwath.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 headerSize = 8;
constexpr qint64 beamsOffset = 43;
constexpr qint64 beamSize = 7;
constexpr double heightLimit = 12000.0;

enum RecordType : quint32
{
    Ping = 41,
    Attitude = 43,
    Position = 44,
    PositionWithHeight = 51
};

qint32 recordTypeOf(quint32 type)
{
    switch (type) {
    case Ping:
        return 10590;
    case Attitude:
        return 10591;
    case Position:
        return 10592;
    case PositionWithHeight:
        return 10593;
    default:
        return 0;
    }
}

std::shared_ptr<Data::RawDataMbe> ping(
    Util::ByteReader &reader, const DecoderPacket &packet, double time)
{
    reader.seek(16);
    const quint8 side = reader.u8();
    const qint32 pingNumber = reader.i32();
    const double frequency = reader.f32();
    const double rangeScale = reader.f32();
    const quint16 entries = reader.u16();
    const double soundVelocity = reader.f32();
    reader.seek(37);
    const bool ignoreQuality = reader.u8() == 1;
    if (!reader.ok() || beamsOffset + beamSize * entries > packet.byteCount)
        return nullptr;

    auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, side);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    item->setPingNumber(quint32(pingNumber));
    item->setTxFrequency(truncatedToInt32(frequency));
    item->setSoundVelocity(soundVelocity);
    item->setPingFlags(item->pingFlags() | 0x200);
    const double sign = side == 2 ? -1.0 : 1.0;
    reader.seek(beamsOffset);
    for (quint16 e = 0; e < entries; ++e) {
        const quint16 range = reader.u16();
        const qint16 angle = reader.i16();
        const quint16 intensity = reader.u16();
        const quint8 quality = reader.u8();
        if (range == 0)
            continue;
        Data::MbeBeam beam;
        beam.beamNumber = qint32(item->beams().size()) + 1;
        beam.beamAngle = float(sign * angle * 180.0 / 32768.0);
        beam.intensity = intensity;
        beam.quality = quality;
        beam.travelTime = range * rangeScale;
        if (quality != 0 && !ignoreQuality)
            beam.flags |= 0x100;
        item->beams().push_back(beam);
    }
    return item;
}

} // namespace

DecoderBathySwath::DecoderBathySwath() = default;

DecoderBathySwath::~DecoderBathySwath() = default;

qint32 DecoderBathySwath::kind() const
{
    return decoderKind;
}

void DecoderBathySwath::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderBathySwath::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    Util::ByteReader reader(
        packet.bytes, packet.bytes ? packet.byteCount : 0, QSysInfo::LittleEndian);
    const quint32 type = reader.u32();
    const qint64 length = reader.u32();
    if (!reader.ok() || packet.byteCount < length + headerSize)
        return result;
    result.messageId = recordTypeOf(type);
    const quint32 seconds = reader.u32();
    const quint32 microseconds = reader.u32();
    const double time = seconds + microseconds * 1e-6;

    std::shared_ptr<Data::IRawData> item;
    if (type == Ping) {
        item = ping(reader, packet, time);
    } else if (type == Attitude) {
        reader.seek(17);
        const double roll = reader.f32();
        const double pitch = reader.f32();
        const double heading = reader.f32();
        const double heave = reader.f32();
        if (reader.ok()) {
            auto motion = std::make_shared<Data::RawDataMotion>();
            motion->getSource() = { packet.deviceId, 0 };
            motion->setPitch(pitch);
            motion->setRoll(roll);
            motion->setHeave(heave);
            motion->setHeading(heading);
            item = motion;
        }
    } else if (type == Position || type == PositionWithHeight) {
        reader.seek(17);
        const double latitude = reader.f64();
        const double longitude = reader.f64();
        double height = 0.0;
        if (type == PositionWithHeight) {
            const double first = reader.f64();
            height = reader.f64() + first;
            if (height < -heightLimit || height > heightLimit)
                height = 0.0;
        }
        if (reader.ok()) {
            auto position = std::make_shared<Data::RawDataPos>();
            position->getSource() = { packet.deviceId, 0 };
            position->setGeographicPosition(latitude, longitude, height);
            item = position;
        }
    }
    if (item) {
        item->setTimeTag(packet.timeTag);
        item->setDecodedTime(time);
        result.items.push_back(item);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
