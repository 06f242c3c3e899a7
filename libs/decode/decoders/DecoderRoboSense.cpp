#include "decode/decoders/DecoderRoboSense.h"

#include "data/raw/RawDataLaser.h"
#include "decode/decoders/DecoderVelodyne.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint32 packetBytes = 1248;
constexpr qint32 networkHeaderBytes = 42;
constexpr qint32 blockCount = 12;
constexpr qint32 blockBytes = 100;
constexpr qint32 firstBlock = 42;
constexpr qint32 returnsPerBlock = 32;
constexpr qint32 lasers = 16;
constexpr char headerId[] = "\x55\xAA\x05\x0A\x5A\xA5\x50\xA0";
constexpr float verticalAngles[lasers]
    = { -15, -13, -11, -9, -7, -5, -3, -1, 15, 13, 11, 9, 7, 5, 3, 1 };

bool matches(const char *bytes, const char *expected, std::size_t count)
{
    return std::memcmp(bytes, expected, count) == 0;
}

} // namespace

DecoderRoboSense::DecoderRoboSense()
    : FragmentCombiningDecoder(DecoderVelodyne::lidarFragmentSize)
{ }

DecoderRoboSense::~DecoderRoboSense() = default;

qint32 DecoderRoboSense::kind() const
{
    return decoderKind;
}

void DecoderRoboSense::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderRoboSense::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes
        || (packet.byteCount != packetBytes
            && packet.byteCount != packetBytes + networkHeaderBytes))
        return result;
    const char *bytes = packet.bytes + (packet.byteCount == packetBytes ? 0 : networkHeaderBytes);
    if (!matches(bytes, headerId, 8) || bytes[30] != 1
        || !matches(bytes + firstBlock, "\xFF\xEE", 2)
        || !matches(bytes + packetBytes - 2, "\x00\xFF", 2))
        return result;

    Util::ByteReader reader(bytes, packetBytes, QSysInfo::BigEndian);
    reader.seek(20);
    const qint32 year = reader.u8() + 2000;
    const qint32 month = reader.u8();
    const qint32 day = reader.u8();
    const qint32 hour = reader.u8();
    const qint32 minute = reader.u8();
    const qint32 second = reader.u8();
    const qint32 milliseconds = reader.u16();
    const qint32 microseconds = reader.u16();
    const double packetTime = Util::secondsFromDateTime(year, month, day, hour, minute,
        second + milliseconds * 0.001 + microseconds * 1e-6, Qt::UTC);

    reader.seek(firstBlock + 2);
    const qint32 azimuth0 = reader.u16();
    reader.seek(firstBlock + blockBytes + 2);
    const qint32 azimuth1 = reader.u16();
    const double halfStep = (azimuth1 - azimuth0 + (azimuth1 < azimuth0 ? 36000 : 0)) * 0.5;

    for (qint32 block = 0; block < blockCount; ++block) {
        reader.seek(firstBlock + qint64(block) * blockBytes + 2);
        const qint32 blockAzimuth = reader.u16();
        for (qint32 i = 0; i < returnsPerBlock; ++i) {
            const bool secondFiring = i >= lasers;
            double azimuth = blockAzimuth + (secondFiring ? halfStep : 0.0);
            if (azimuth >= 36000.0)
                azimuth -= 36000.0;
            const quint16 raw = reader.u16();
            const quint8 reflectivity = reader.u8();
            LidarPoint point;
            point.laser = quint16(i % lasers);
            point.azimuth = float(azimuth * 0.01);
            point.elevation = verticalAngles[point.laser];
            point.distance = raw == 0 || raw == 0xFFFF ? 0.0F : float(raw * 0.005);
            point.reflectivity = reflectivity;
            point.time = packetTime + (2 * block + (secondFiring ? 1 : 0)) * 55.5e-6
                + point.laser * 2.8e-6;
            m_revolution.addFiring(point, azimuth);
        }
    }

    for (std::vector<LidarPoint> &revolution : m_revolution.takeClosed()) {
        sortByAzimuth(revolution);
        LidarScanOptions options;
        options.pingNumber = m_pingCount + 1;
        if (auto item = lidarScanItem(revolution, packet, options)) {
            m_pingCount = options.pingNumber;
            result.items.push_back(item);
        }
    }
    result.messageId = laserMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 3;
    return result;
}

} // namespace Tvl::Decode
