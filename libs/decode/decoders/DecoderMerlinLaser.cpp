#include "decode/decoders/DecoderMerlinLaser.h"

#include "data/raw/RawDataLaser.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QByteArray>

#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 headerBytes = 30;
constexpr qint32 pointBytes = 8;
constexpr char lineFeed = 10;
constexpr quint16 noEcho = 0xFFFF;
constexpr double wrapDrop = 20.0;
constexpr std::size_t maximumPoints = 100000;
constexpr qint32 ppsGoodSource = 2;

bool wellFormed(const char *bytes, qint64 count)
{
    return bytes && count >= headerBytes && bytes[0] == '@' && bytes[29] == lineFeed
        && bytes[count - 1] == lineFeed;
}

// A field of ASCII digits; 0 when it is no number.
qint32 digits(const char *bytes, int offset, int length)
{
    return QByteArray(bytes + offset, length).toInt();
}

double pointsPerSecond(quint16 rateField, quint16 stepField)
{
    return (360.0 / (stepField * 0.001)) * (rateField * 0.01);
}

} // namespace

DecoderMerlinLaser::DecoderMerlinLaser()
    : FragmentCombiningDecoder(merlinFragmentSize)
{ }

DecoderMerlinLaser::~DecoderMerlinLaser() = default;

qint32 DecoderMerlinLaser::kind() const
{
    return decoderKind;
}

void DecoderMerlinLaser::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

bool DecoderMerlinLaser::packetStatus(const char *bytes, qint64 count, Status &status)
{
    if (!wellFormed(bytes, count))
        return false;
    Util::ByteReader reader(bytes, count, QSysInfo::BigEndian);
    reader.seek(3);
    const quint16 rate = reader.u16();
    const quint16 step = reader.u16();
    status.scanRate = qint32(rate * 0.01);
    status.clockStatus = reader.u8();
    const double perSecond = pointsPerSecond(rate, step);
    status.pointsPerSecond = std::isfinite(perSecond) ? qint32(std::lround(perSecond)) : 0;
    return true;
}

QString DecoderMerlinLaser::clockStatusText(qint32 clockStatus)
{
    switch (clockStatus) {
    case 0:
        return QStringLiteral("CLOCK ERROR");
    case 1:
        return QStringLiteral("Internal Clock");
    case 2:
        return QStringLiteral("PPS, Source is Good");
    case 3:
        return QStringLiteral("Source is Bad!");
    default:
        return QStringLiteral("???");
    }
}

DecodeResult DecoderMerlinLaser::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = laserMessage;
    result.timeTag = packet.timeTag;
    result.keepFlag = 3;
    if (!wellFormed(packet.bytes, packet.byteCount))
        return result;

    const char *bytes = packet.bytes;
    Util::ByteReader reader(bytes, packet.byteCount, QSysInfo::BigEndian);
    reader.seek(1);
    const quint16 announced = reader.u16();
    const quint16 rate = reader.u16();
    const quint16 step = reader.u16();
    const bool ppsGood = reader.u8() == ppsGoodSource;
    const double start = Util::secondsFromDateTime(2000 + digits(bytes, 25, 2),
        digits(bytes, 23, 2), digits(bytes, 21, 2), digits(bytes, 8, 2), digits(bytes, 10, 2),
        digits(bytes, 12, 2) + digits(bytes, 14, 5) * 0.0001, Qt::UTC);
    const double perSecond = pointsPerSecond(rate, step);
    const double interval = std::isfinite(perSecond) && perSecond > 0.0 ? 1.0 / perSecond : 0.0;

    // Only the points that lie before the closing line feed are read.
    const qint64 present = (packet.byteCount - 1 - headerBytes) / pointBytes;
    const qint64 count = qMin<qint64>(announced, present);
    qint64 echoes = 0;
    bool wrapped = false;
    for (qint64 j = 0; j < count; ++j) {
        reader.seek(headerBytes + pointBytes * j + 1);
        const quint16 range = reader.u16();
        const quint16 intensity = reader.u16();
        const double angle = reader.u16() * 0.01;
        if (range != noEcho) {
            Point point;
            point.time = start + double(echoes++) * interval;
            point.range = float(range * 0.01);
            point.angle = float(angle);
            point.intensity = intensity;
            point.ppsGood = ppsGood;
            point.packetTime = packet.timeTag;
            m_points.push_back(point);
        }
        if (m_previousAngle - angle > wrapDrop)
            wrapped = true;
        m_previousAngle = angle;
    }
    if ((wrapped && !m_points.empty()) || m_points.size() > maximumPoints)
        emitItem(packet, result);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderMerlinLaser::emitItem(const DecoderPacket &packet, DecodeResult &result)
{
    const Point &first = m_points.front();
    auto item = std::make_shared<Data::RawDataLaser>(packet.deviceId, 0);
    item->setLaserFlag0(first.ppsGood);
    item->setTimeTag(first.packetTime);
    item->setDecodedTime(first.time);
    item->setPingNumber(++m_pingCount);
    std::vector<Data::LaserPoint> &beams = item->points();
    beams.resize(m_points.size());
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const Point &point = m_points[k];
        Data::LaserPoint &beam = beams[k];
        beam.beamNumber = qint32(k + 1);
        beam.a = 0.0F;
        beam.b = float(Math::normalizeAngle180(point.angle + 180.0));
        beam.c = point.range;
        beam.intensity = point.intensity;
        beam.delay = point.time - first.time;
    }
    result.items.push_back(item);
    m_points.clear();
}

} // namespace Tvl::Decode
