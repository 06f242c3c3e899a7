#pragma once

#include <QString>
#include <QtGlobal>

// The two packet kinds of the Teledyne Odom MB1 (serial-data records and sonar records with
// bathymetry, snippet or side-scan sections) and their time structures; little-endian.
namespace Tvl::Decode {

enum OdomMb1RecordKind : qint32
{
    OdomMb1Unknown = 0,
    OdomMb1RtaSerial = 1,
    OdomMb1Bathy = 2,
    OdomMb1Snippets = 3,
    OdomMb1Sidescan = 4
};

qint32 odomMb1RecordType(const char *bytes, qint64 length);
// Empty for a number that is no kind.
QString odomMb1RecordTypeName(qint32 kind);

// Seconds since 1970 UTC of a time structure that starts at the pointer with that many
// bytes behind it; 0 when the structure is cut short or its date or time is not one.
double odomMb1SonarTime(const char *structure, qint64 available);
double odomMb1SerialTime(const char *structure, qint64 available);

} // namespace Tvl::Decode
