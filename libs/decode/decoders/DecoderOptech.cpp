#include "decode/decoders/DecoderOptech.h"

#include "data/raw/RawDataLaser.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 headerBytes = 8;
constexpr qint32 pointBytes = 32;
constexpr qint32 pointPacketType = 1;

} // namespace

DecoderOptech::DecoderOptech() = default;

DecoderOptech::~DecoderOptech() = default;

qint32 DecoderOptech::kind() const
{
    return decoderKind;
}

void DecoderOptech::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderOptech::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = pointMessage;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount <= headerBytes)
        return result;
    Util::ByteReader reader(packet.bytes, packet.byteCount);
    const qint32 type = reader.i32();
    const qint32 count = reader.i32();
    if (type != pointPacketType || count <= 0
        || packet.byteCount < qint64(pointBytes) * count + headerBytes)
        return result;

    auto item = std::make_shared<Data::RawDataLaser>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag);
    item->setPingNumber(m_scanNumber++);
    std::vector<Data::LaserPoint> &points = item->points();
    points.resize(std::size_t(count));
    double firstTime = 0.0;
    for (qint32 k = 0; k < count; ++k) {
        reader.seek(headerBytes + qint64(pointBytes) * k);
        Data::LaserPoint &point = points[std::size_t(k)];
        point.beamNumber = k + 1;
        point.b = reader.f32(); // horizontal angle
        point.a = reader.f32(); // elevation
        point.c = -reader.f32();
        point.intensity = reader.f32() * 10000.0F;
        const double time = reader.f64();
        point.quality = reader.u8(); // echo
        if (k == 0)
            firstTime = time;
        point.delay = time - firstTime;
    }
    // Point times are seconds after the GPS epoch, without leap seconds.
    double start = Util::gpsWeekToSecondsLeap(0, firstTime, 0);
    Util::alignToReferenceHour(start, packet.timeTag);
    item->setDecodedTime(start);
    result.items.push_back(item);
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
