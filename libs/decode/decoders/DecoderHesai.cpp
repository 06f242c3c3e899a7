#include "decode/decoders/DecoderHesai.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "decode/decoders/ItemValues.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 smallPacketBytes = 568;
constexpr qint32 largePacketBytes = 1080;
constexpr qint32 gpsPacketBytes = 512;
constexpr qint32 firstBlock = 12;
constexpr qint32 tailBytes = 28;
constexpr double wrapTolerance = 20.0;

constexpr float elevations16[16] = { 15, 13, 11, 9, 7, 5, 3, 0, -1, -3, -5, -7, -9, -11, -13, -15 };

float elevationOf(qint32 lasers, qint32 laser)
{
    return lasers == 16 ? elevations16[laser] : float(15 - laser);
}

struct ReturnCodes
{
    char mode;
    quint8 even;
    quint8 odd;
};

constexpr ReturnCodes returnModes[]
    = { { '3', 1, 1 }, { '7', 2, 2 }, { '8', 3, 3 }, { '9', 2, 3 }, { ';', 1, 3 }, { '<', 2, 1 } };

quint16 flagsFor(quint8 returnCode)
{
    return returnCode == 1 ? 0x800 : returnCode == 3 ? 0x2000 : 0x1000;
}

// Two ASCII digits, units first.
qint32 reversedDigits(const char *bytes)
{
    const char text[] = { bytes[1], bytes[0], '\0' };
    return QByteArray(text).toInt();
}

} // namespace

DecoderHesai::DecoderHesai()
    : FragmentCombiningDecoder(hesaiFragmentSize)
    , m_lastGpsPacket(gpsPacketBytes, '\0')
{ }

DecoderHesai::~DecoderHesai() = default;

qint32 DecoderHesai::kind() const
{
    return decoderKind;
}

void DecoderHesai::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderHesai::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes)
        return result;
    if (packet.byteCount == smallPacketBytes || packet.byteCount == largePacketBytes)
        decodePoints(packet, result);
    else if (packet.byteCount == gpsPacketBytes)
        decodeGps(packet, result);
    return result;
}

bool DecoderHesai::decodePoints(const DecoderPacket &packet, DecodeResult &result)
{
    const qint64 size = packet.byteCount;
    Util::ByteReader reader(packet.bytes, size);
    const quint8 start0 = reader.u8();
    const quint8 start1 = reader.u8();
    const quint8 major = reader.u8();
    reader.seek(6);
    const qint32 lasers = reader.u8();
    const qint32 blocks = reader.u8();
    reader.seek(9);
    const double distanceUnit = reader.u8() * 0.001;
    const qint64 blockBytes = 2 + 4 * qint64(lasers);
    const qint64 tail = size - tailBytes;
    if (start0 != 0xEE || start1 != 0xFF || major != 6 || (lasers != 16 && lasers != 32))
        return false;
    // The blocks must end where the tail begins.
    if (firstBlock + blockBytes * blocks > tail)
        return false;

    reader.seek(tail + 10);
    const char mode = char(reader.u8());
    const double revolutionsPerSecond = reader.u16() / 60.0;
    const qint32 year = reader.u8() + 1900;
    const qint32 month = reader.u8();
    const qint32 day = reader.u8();
    const qint32 hour = reader.u8();
    const qint32 minute = reader.u8();
    const qint32 second = reader.u8();
    const qint64 microseconds = reader.u32();
    // The minute's start once a packet: the seconds are added to it unrounded.
    const double minuteStart
        = Util::secondsFromDateTime(year, month, day, hour, minute, 0.0, Qt::UTC);
    ReturnCodes codes { mode, 1, 1 };
    for (const ReturnCodes &entry : returnModes)
        if (entry.mode == mode)
            codes = entry;
    const bool dual = mode == '9' || mode == ';' || mode == '<';

    double previous = m_revolution.current().empty() ? 0.0 : m_revolution.current().back().azimuth;
    bool wrapped = false;
    for (qint32 b = 0; b < blocks; ++b) {
        const qint64 blockStart = firstBlock + blockBytes * b;
        reader.seek(blockStart);
        const double azimuth = reader.u16() * 0.01;
        if (previous - wrapTolerance > azimuth)
            wrapped = true;
        // The tail stamps the last block; earlier ones fired 50 us apart (pairs in dual mode).
        const qint64 offset = qint64(dual ? 3.28 - 50.0 * (3 - b / 2) : 3.28 - 50.0 * (7 - b));
        const quint8 returnCode = dual && (b % 2) == 1 ? codes.odd : codes.even;
        for (qint32 j = 0; j < lasers; ++j) {
            reader.seek(blockStart + 2 + 4 * j);
            const quint16 distance = reader.u16();
            const quint8 reflectivity = reader.u8();
            if (distance == 0)
                continue;
            const double delay = (280 + 1512 * j) * 1e-9;
            LidarPoint point;
            point.azimuth = float(revolutionsPerSecond * 360.0 * delay + azimuth);
            point.elevation = elevationOf(lasers, j);
            point.distance = float(distance * distanceUnit);
            point.reflectivity = reflectivity;
            point.laser = quint16(j);
            point.flags = flagsFor(returnCode);
            point.time = minuteStart + second + double(microseconds + offset) * 1e-6 + delay;
            m_revolution.add(point);
        }
        previous = azimuth;
    }
    if (wrapped)
        m_revolution.close();

    const bool synchronised = m_lastGpsPacket.at(507) != 0 && m_lastGpsPacket.at(506) != 0;
    for (const std::vector<LidarPoint> &revolution : m_revolution.takeClosed()) {
        LidarScanOptions options;
        options.pingNumber = m_pingCount + 1;
        options.timeSynchronised = synchronised;
        options.alignToHour = false;
        if (auto item = lidarScanItem(revolution, packet, options)) {
            m_pingCount = options.pingNumber;
            result.items.push_back(item);
        }
    }
    result.messageId = laserMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 3;
    return true;
}

bool DecoderHesai::decodeGps(const DecoderPacket &packet, DecodeResult &result)
{
    const char *bytes = packet.bytes;
    if (quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xEE)
        return false;
    m_lastGpsPacket = QByteArray(bytes, gpsPacketBytes);
    // The packet gives the year in two digits.
    const qint32 year = 2000 + reversedDigits(bytes + 2);
    const double time = Util::secondsFromDateTime(year, reversedDigits(bytes + 4),
        reversedDigits(bytes + 6), reversedDigits(bytes + 12), reversedDigits(bytes + 10),
        reversedDigits(bytes + 8), Qt::UTC);

    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    aux->setDecodedTime(time);
    aux->values().push_back(
        observationValue(SurveyConfig::ObsGeneric1, 0, bytes[507] != 0 ? 1 : 0));
    aux->values().push_back(
        observationValue(SurveyConfig::ObsGeneric2, 0, bytes[506] != 0 ? 1 : 0));
    result.items.push_back(aux);
    result.messageId = gpsMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 1;
    return true;
}

} // namespace Tvl::Decode
