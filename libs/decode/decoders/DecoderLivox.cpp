#include "decode/decoders/DecoderLivox.h"

#include "data/raw/RawDataLaser.h"
#include "decode/decoders/DecoderVelodyne.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 minimumPacketBytes = 1362;
constexpr qint32 headerBytes = 18;
constexpr quint8 inertialData = 6;
constexpr quint8 cartesianMode = 2;

// Bytes of one point (all its returns) by data type; 0 for a type not read here.
qint32 pointBytes(quint8 dataType)
{
    switch (dataType) {
    case 0:
        return 13;
    case 2:
        return 14;
    case 4:
        return 28;
    case 7:
        return 42;
    default:
        return 0;
    }
}

} // namespace

DecoderLivox::DecoderLivox()
    : FragmentCombiningDecoder(DecoderVelodyne::lidarFragmentSize)
{ }

DecoderLivox::~DecoderLivox() = default;

qint32 DecoderLivox::kind() const
{
    return decoderKind;
}

void DecoderLivox::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

double DecoderLivox::packetSeconds(const char *bytes, quint8 stampType, double packetTime) const
{
    Util::ByteReader reader(bytes, headerBytes);
    reader.seek(10);
    switch (stampType) {
    case 1:
        return reader.u64() * 1e-9;
    case 3: {
        const qint32 year = reader.u8() + 2000;
        const qint32 month = reader.u8();
        const qint32 day = reader.u8();
        const qint32 hour = reader.u8();
        const quint32 microseconds = reader.u32();
        return Util::secondsFromDateAndTimeOfDay(
            year, month, day, hour * 3600.0 + microseconds * 1e-6);
    }
    case 4: {
        // Nanoseconds since the last pulse: the whole seconds come from the packet time.
        double seconds = reader.u64() * 1e-9 + (packetTime > 0.0 ? std::floor(packetTime) : 0.0);
        if (packetTime - 0.5 > seconds)
            seconds += 1.0;
        else if (packetTime + 0.5 < seconds)
            seconds -= 1.0;
        return seconds;
    }
    default:
        return 0.0;
    }
}

DecodeResult DecoderLivox::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    result.keepFlag = 3;
    if (!packet.bytes || packet.byteCount < minimumPacketBytes
        || quint8(packet.bytes[9]) == inertialData)
        return result;
    result.messageId = pointMessage;
    Util::ByteReader reader(packet.bytes, packet.byteCount);
    const quint8 version = reader.u8();
    const quint8 slot = reader.u8();
    const quint8 scanner = reader.u8();
    reader.seek(8);
    const quint8 stampType = reader.u8();
    const quint8 dataType = reader.u8();
    const qint32 size = pointBytes(dataType);
    if (size == 0 || version < 5 || slot < 1 || slot > 9 || scanner < 1 || scanner > 3)
        return result;

    const double time = packetSeconds(packet.bytes, stampType, packet.timeTag);
    const qint32 returns = dataType == 4 ? 2 : dataType == 7 ? 3 : 1;
    const qint64 count = (packet.byteCount - headerBytes) / size;
    reader.seek(headerBytes);
    for (qint64 i = 0; i < count; ++i) {
        for (qint32 r = 0; r < returns; ++r) {
            Point point;
            point.time = time;
            point.packetTime = packet.timeTag;
            point.x = reader.i32();
            point.y = reader.i32();
            point.z = reader.i32();
            point.reflectivity = reader.u8();
            point.tag = dataType == 0 ? 0 : reader.u8();
            point.returnIndex = returns == 1 ? 0 : r + 1;
            if (point.x != 0 || point.y != 0 || point.z != 0)
                m_points.push_back(point);
        }
    }
    if (qint32(m_points.size()) >= m_pointsPerItem)
        emitItem(packet, result);
    if (!result.items.empty()) {
        result.status = DecodeResult::StatusDecoded;
        result.keepFlag = 0;
    }
    return result;
}

void DecoderLivox::emitItem(const DecoderPacket &packet, DecodeResult &result)
{
    const Point &first = m_points.front();
    auto item = std::make_shared<Data::RawDataLaser>(packet.deviceId, 0);
    item->setLaserFlag0(false);
    item->setTimeTag(first.packetTime);
    if (first.time != 0.0)
        item->setDecodedTime(first.time);
    else
        item->clearDecodedTime();
    item->setPolar(cartesianMode);
    item->setPingNumber(++m_pingCount);
    std::vector<Data::LaserPoint> &beams = item->points();
    beams.resize(m_points.size());
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const Point &point = m_points[k];
        Data::LaserPoint &beam = beams[k];
        beam.beamNumber = qint32(k + 1);
        beam.a = float(point.x * 0.001);
        beam.b = float(-point.y * 0.001);
        beam.c = float(-point.z * 0.001);
        beam.intensity = point.reflectivity;
        beam.delay = point.time - first.time;
        beam.flags = point.returnIndex == 0 ? 0x800 : point.returnIndex == 2 ? 0x2000 : 0x1000;
        if ((point.tag & 0x30) == 0)
            beam.flags |= 0x100;
        const int along = (point.tag >> 2) & 3;
        const int across = point.tag & 3;
        beam.quality = float(std::sqrt(double(along * along + across * across)));
    }
    result.items.push_back(item);
    m_points.clear();
}

} // namespace Tvl::Decode
