#include "decode/las/LasHeader.h"

#include "math/ScalarMath.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr int las14HeaderSize = 375;
constexpr double gpsEpochInUnixSeconds = 315964800.0;
constexpr double adjustedGpsOffset = 1.0e9;

} // namespace

int LasHeader::minimumRecordLength(int pointFormat)
{
    static const int lengths[] = { 20, 28, 26, 34, 57, 63, 30, 36, 38, 59, 67 };
    return pointFormat >= 0 && pointFormat <= 10 ? lengths[pointFormat] : 0;
}

bool LasHeader::read(const char *data, qint64 size, QString &error)
{
    if (!data || size < minimumSize) {
        error = QStringLiteral("LAS header too short");
        return false;
    }
    if (std::memcmp(data, "LASF", 4) != 0) {
        error = QStringLiteral("not a LAS file");
        return false;
    }
    Util::ByteReader reader(data, size);
    reader.seek(6);
    globalEncoding = reader.u16();
    reader.seek(24);
    versionMajor = reader.u8();
    versionMinor = reader.u8();
    reader.seek(94);
    headerSize = reader.u16();
    pointDataOffset = reader.u32();
    reader.skip(4); // variable-length records: stepped over through the data offset
    const quint8 format = reader.u8();
    pointFormat = format & 0x3F;
    compressed = format & 0x80;
    pointRecordLength = reader.u16();
    pointCount = reader.u32();
    reader.seek(131);
    for (double &s : scale)
        s = reader.f64();
    for (double &o : offset)
        o = reader.f64();
    if (versionMinor >= 4 && headerSize >= las14HeaderSize && size >= las14HeaderSize) {
        reader.seek(247);
        const quint64 count = reader.u64();
        if (count != 0)
            pointCount = count;
    }
    const int minimum = minimumRecordLength(pointFormat);
    if (minimum == 0) {
        error = QStringLiteral("LAS point format %1 not supported").arg(pointFormat);
        return false;
    }
    if (pointRecordLength < minimum || headerSize < minimumSize || pointDataOffset < headerSize) {
        error = QStringLiteral("LAS header inconsistent");
        return false;
    }
    return reader.ok();
}

bool LasHeader::usesGpsTimeSegmenting() const
{
    return (globalEncoding & 0x01) && pointFormat != 0 && pointFormat != 2;
}

bool lasHasColour(int pointFormat)
{
    switch (pointFormat) {
    case 2:
    case 3:
    case 7:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

int lasPointFlags(int pointFormat)
{
    return lasHasColour(pointFormat) ? 0x501 : 0x500;
}

double lasGpsTimeToUnixSeconds(double adjustedGpsTime)
{
    const double gpsScale = adjustedGpsTime + adjustedGpsOffset + gpsEpochInUnixSeconds;
    // A time beyond the representable range (a damaged point) saturates; NaN stays NaN.
    const qint64 ms = Math::roundToInt64(std::floor(gpsScale * 1000.0));
    const qint32 leap = Util::leapSecondsAtGpsTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    return gpsScale - leap;
}

} // namespace Tvl::Decode
