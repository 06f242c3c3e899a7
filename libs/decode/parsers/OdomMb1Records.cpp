#include "decode/parsers/OdomMb1Records.h"

#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>
#include <QTime>

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 shortestSonarRecord = 93;
constexpr double fractionUnit = 0.00001;

bool startsWith(const char *bytes, qint64 length, const char *name)
{
    return bytes && length >= 8 && std::memcmp(bytes, name, 7) == 0;
}

double timeOf(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute, qint32 second,
    double fraction)
{
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return 0.0;
    return Util::secondsFromDateTime(
        year, month, day, hour, minute, second + fraction * fractionUnit, Qt::UTC);
}

} // namespace

qint32 odomMb1RecordType(const char *bytes, qint64 length)
{
    if (startsWith(bytes, length, "TDYRTA1"))
        return OdomMb1RtaSerial;
    if (!startsWith(bytes, length, "TDYMB01") || length < shortestSonarRecord)
        return OdomMb1Unknown;
    Util::ByteReader reader(bytes, length, QSysInfo::LittleEndian);
    reader.seek(41);
    const quint32 settings = reader.u32();
    reader.seek(53);
    const quint32 bathymetry = reader.u32();
    reader.seek(61);
    const quint32 snippets = reader.u32();
    reader.seek(69);
    const quint32 sidescan = reader.u32();
    if (settings != 0 && bathymetry != 0)
        return OdomMb1Bathy;
    if (snippets != 0)
        return OdomMb1Snippets;
    if (sidescan != 0)
        return OdomMb1Sidescan;
    return OdomMb1Unknown;
}

QString odomMb1RecordTypeName(qint32 kind)
{
    switch (kind) {
    case OdomMb1Unknown:
        return QStringLiteral("Unknown");
    case OdomMb1RtaSerial:
        return QStringLiteral("RTA Serial");
    case OdomMb1Bathy:
        return QStringLiteral("Bathy");
    case OdomMb1Snippets:
        return QStringLiteral("Snippets");
    case OdomMb1Sidescan:
        return QStringLiteral("Sidescan");
    default:
        return QString();
    }
}

double odomMb1SonarTime(const char *structure, qint64 available)
{
    Util::ByteReader reader(structure, structure ? available : 0, QSysInfo::LittleEndian);
    reader.seek(8);
    const quint16 year = reader.u16();
    const quint8 month = reader.u8();
    const quint8 day = reader.u8();
    const quint8 hour = reader.u8();
    const quint8 minute = reader.u8();
    const quint8 second = reader.u8();
    const quint64 fraction = reader.u64();
    return reader.ok() ? timeOf(year, month, day, hour, minute, second, double(fraction)) : 0.0;
}

double odomMb1SerialTime(const char *structure, qint64 available)
{
    Util::ByteReader reader(structure, structure ? available : 0, QSysInfo::LittleEndian);
    reader.seek(8);
    const quint32 year = reader.u32();
    const quint16 month = reader.u16();
    const quint16 day = reader.u16();
    const quint16 hour = reader.u16();
    const quint16 minute = reader.u16();
    const quint16 second = reader.u16();
    const quint32 fraction = reader.u32();
    if (!reader.ok() || year > 9999)
        return 0.0;
    return timeOf(qint32(year), month, day, hour, minute, second, double(fraction));
}

} // namespace Tvl::Decode
