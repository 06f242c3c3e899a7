/*
 * Holds the points of one laser item and converts them to and from a little-endian packet, which
 * the stream methods wrap with a version and a length. Whether a point's a, b and c are angles and
 * range or plain offsets depends on the item's polar setting, so display values and range
 * filtering go through that check. Point delays are relative to the item's time, so switching
 * between time tag and decoded time shifts the whole time range.
 */
#include "data/raw/RawDataLaser.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/TimeText.h"

#include <QBuffer>
#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 1;
constexpr quint8 packetVersion = 1;
constexpr qint32 kindLaser = 9;
constexpr qint32 obsTypeLaser = 38;
// Version 1, source 8, time tag switch 1, two times 16, laser flags 4, polar 1, ping number 4,
// count 4 and closing zeros 8 make 47. It must change together with the fields written in
// toByteArray.
constexpr int packetHeaderBytes = 47;
// Six 4-byte floats, a 4-byte beam number and 2 bytes of flags.
constexpr int packetPointBytes = 30;
// Length that QDataStream writes for a null QByteArray, with no bytes after it.
constexpr quint32 nullByteArray = 0xffffffffu;
// Each type listed here has a case in getItemValue; a new one needs both.
constexpr qint32 itemTypes[]
    = { 550, 551, 552, 570, 571, 572, 573, 574, 576, 577, 578, 575, 579, 580 };

double radians(float degrees)
{
    return double(degrees) * M_PI / 180.0;
}

} // namespace

RawDataLaser::RawDataLaser(qint32 sourceId, qint32 slot)
    : RawDataBase(sourceId, slot)
{ }

RawDataLaser::~RawDataLaser() = default;

qint32 RawDataLaser::getKind() const
{
    return kindLaser;
}

bool RawDataLaser::writeToStream(QDataStream &stream) const
{
    QByteArray packet;
    // The packet sets its own byte order and precision, so its bytes do not depend on how the
    // outer stream is set up.
    toByteArray(packet);
    stream << streamVersion << packet;
    return stream.status() == QDataStream::Ok;
}

bool RawDataLaser::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version == 0)
        return false;

    // The packet's length comes from outside; check it before allocating.
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    QByteArray packet;
    if (length != nullByteArray) {
        const QIODevice *device = stream.device();
        if (!device || qint64(length) > device->bytesAvailable()) {
            markCorrupt(stream);
            return false;
        }
        packet.resize(int(length));
        if (stream.readRawData(packet.data(), int(length)) != int(length)) {
            markCorrupt(stream);
            return false;
        }
    }
    fromByteArray(packet);
    return stream.status() == QDataStream::Ok;
}

std::pair<double, double> RawDataLaser::getTimeRange(double offset) const
{
    if (m_points.empty())
        return { 0.0, 0.0 };
    const double time = getTime();
    // Starts from a real point, not from 0, and scans them all because delays need not be in
    // order. With time 100, offset 10 and delays 0.5, 0.2 and 0.9 the result is (90.2, 90.9).
    double start = time + m_points.front().delay;
    double end = start;
    for (const LaserPoint &point : m_points) {
        start = std::min(start, time + point.delay);
        end = std::max(end, time + point.delay);
    }
    return { start - offset, end - offset };
}

// Also puts polar back to 1, so a cleared item counts as polar.
void RawDataLaser::clear()
{
    *this = RawDataLaser();
}

bool RawDataLaser::getItemIds(std::vector<ItemId> &ids) const
{
    // The ids are listed even for an item without points, for which getItemValue returns false.
    for (qint32 itemType : itemTypes) {
        ItemId id;
        id.firstId = m_source.second;
        id.secondId = -1;
        id.dataKind = kindLaser;
        id.itemType = itemType;
        ids.push_back(id);
    }
    return true;
}

bool RawDataLaser::getItemValue(const ItemId &id, ItemValue &value) const
{
    if (m_points.empty())
        return false;
    // The display shows the middle point whatever point the id names.
    const LaserPoint &point = m_points[m_points.size() / 2];
    const bool polar = isPolar();

    QVariant result;
    qint32 unit = 0;
    switch (id.itemType) {
    case 550:
        result = uint(m_pingNumber);
        break;
    case 551:
        result = uint(m_points.size());
        break;
    case 552:
        result = uint(m_laserFlags);
        break;
    case 570:
        result = uint(point.beamNumber);
        break;
    case 571:
        result = pointRange(point);
        unit = 100;
        break;
    case 572:
        result = uint(point.flags);
        break;
    case 573:
        result = polar ? double(point.b) : 0.0;
        unit = 300;
        break;
    case 574:
        result = polar ? double(point.a) : 0.0;
        unit = 300;
        break;
    case 575:
        result = point.delay;
        unit = 400;
        break;
    case 576:
        result = polar ? double(point.c) * std::sin(radians(point.a)) : double(point.a);
        unit = 100;
        break;
    case 577:
        // Polar points are turned into offsets here and in the neighbouring cases. Tilt 0, beam
        // angle 30 and range 10 give 0 for 576, -5 for 577 and about 8.66 for 578.
        result = polar ? -(double(point.c) * std::sin(radians(point.b))) : double(point.b);
        unit = 100;
        break;
    case 578:
        result = polar ? double(point.c) * std::cos(radians(point.b)) * std::cos(radians(point.a))
                       : double(point.c);
        unit = 100;
        break;
    case 579:
        result = double(point.intensity);
        break;
    case 580:
        result = double(point.quality);
        break;
    default:
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

qint32 RawDataLaser::assignSystem(const RawDataRouting &routing)
{
    return assignToObservation(routing, m_source, kindLaser, obsTypeLaser);
}

QStringList RawDataLaser::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Laser Data System ID : %1, Obs ID : %2")
                 .arg(m_source.first)
                 .arg(m_source.second);
    lines << QStringLiteral("PingTime:") + timeStampText(m_decodedTime, 3)
            + (m_useTimeTag ? QStringLiteral(" (Not Used)") : QStringLiteral(" (Used)"));
    lines << QStringLiteral("BeamCount:%1 PingNumber:%2").arg(m_points.size()).arg(m_pingNumber);
    return lines;
}

bool RawDataLaser::toByteArray(QByteArray &bytes) const
{
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The quint64 zero fills the last 8 header bytes, which the reader skips.
    stream << packetVersion << m_source.first << m_source.second << quint8(m_useTimeTag ? 1 : 0)
           << m_timeTag.seconds() << m_decodedTime.seconds() << m_laserFlags << m_polar
           << m_pingNumber << qint32(m_points.size()) << quint64(0);
    for (const LaserPoint &point : m_points) {
        // At double precision QDataStream would write a plain float as 8 bytes and break the
        // 30-byte point, hence the helper. The delay is narrowed to float and loses digits on a
        // round trip.
        writeFloat32(stream, float(point.delay));
        stream << point.beamNumber;
        writeFloat32(stream, point.intensity);
        writeFloat32(stream, point.a);
        writeFloat32(stream, point.b);
        writeFloat32(stream, point.c);
        writeFloat32(stream, point.quality);
        stream << point.flags;
    }
    return stream.status() == QDataStream::Ok;
}

bool RawDataLaser::fromByteArray(const QByteArray &bytes)
{
    clear();
    if (bytes.size() < packetHeaderBytes)
        return false;

    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint8 version = 0;
    quint8 useTimeTag = 0;
    double timeTag = 0.0;
    double decodedTime = 0.0;
    qint32 count = 0;
    // These fields go straight into the item, so a packet too short for its points returns false
    // with them set and no points.
    stream >> version >> m_source.first >> m_source.second >> useTimeTag >> timeTag >> decodedTime
        >> m_laserFlags >> m_polar >> m_pingNumber >> count;
    m_useTimeTag = useTimeTag != 0;
    // The packet keeps 0.0 for a missing time, but its times are taken as given.
    m_timeTag.set(timeTag);
    m_decodedTime.set(decodedTime);

    // A negative count would otherwise pass the length check.
    if (count < 0 || qint64(bytes.size()) < packetHeaderBytes + qint64(packetPointBytes) * count)
        return false;

    // The reads above end at byte 39; the points start at 47.
    stream.device()->seek(packetHeaderBytes);
    // Sized only after the length check: 3 points need 47 + 90 = 137 bytes.
    m_points.resize(std::size_t(count));
    for (LaserPoint &point : m_points) {
        point.delay = double(readFloat32(stream));
        stream >> point.beamNumber;
        point.intensity = readFloat32(stream);
        point.a = readFloat32(stream);
        point.b = readFloat32(stream);
        point.c = readFloat32(stream);
        point.quality = readFloat32(stream);
        stream >> point.flags;
    }
    return true;
}

LaserPoint *RawDataLaser::findPoint(qint32 pointRef)
{
    const auto &self = *this;
    return const_cast<LaserPoint *>(self.findPoint(pointRef));
}

const LaserPoint *RawDataLaser::findPoint(qint32 pointRef) const
{
    if (m_points.empty())
        return nullptr;
    const std::size_t count = m_points.size();
    // References count from 1, so 3 is index 2, and one beyond the last point gives null.
    if (pointRef >= 1)
        return std::size_t(pointRef) <= count ? &m_points[std::size_t(pointRef) - 1] : nullptr;
    // With 5 points or with 4 this is index 2, the same point getItemValue shows.
    if (pointRef == -1)
        return &m_points[count / 2];
    if (pointRef == -2) {
        // 0 counts with the negative side.
        for (std::size_t i = 0; i + 1 < count; ++i) {
            // For b of -10, -5, 2, 8 the point with -5 is returned. Without a change of side the
            // loop runs out and the last point is taken.
            if ((m_points[i].b > 0.0f) != (m_points[i + 1].b > 0.0f))
                return &m_points[i];
        }
        return &m_points.back();
    }
    return nullptr;
}

void RawDataLaser::removePointsOutsideRange(double minRange, double maxRange)
{
    const auto outside = [&](const LaserPoint &point) {
        const double range = pointRange(point);
        // Written as a negated inside test so that a NaN range, which fails both comparisons, is
        // removed as well.
        return !(range >= minRange && range <= maxRange);
    };
    // The remaining points keep their order, but pointers obtained earlier from findPoint no
    // longer hold.
    m_points.erase(std::remove_if(m_points.begin(), m_points.end(), outside), m_points.end());
}

double RawDataLaser::pointRange(const LaserPoint &point) const
{
    if (isPolar())
        return double(point.c);
    // Widened to double before squaring, which keeps the sum from being rounded to float; offsets
    // 3, 4, 12 give 13.
    const double a = point.a;
    const double b = point.b;
    const double c = point.c;
    return std::sqrt(a * a + b * b + c * c);
}

} // namespace Tvl::Data
