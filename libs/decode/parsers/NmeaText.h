#pragma once

#include <QString>
#include <QStringList>

// Small readings of NMEA 0183 text shared by the sentence parser and the text decoders.
// The checksum is Tvl::Util's (util/NmeaChecksum.h).
namespace Tvl::Decode {

// Seconds of the day of a time field hhmmss with an optional fraction; false for an empty,
// non-numeric or out-of-range field. cutFraction keeps at most 3 fraction digits.
bool parseNmeaTime(const QString &field, bool cutFraction, double &secondsOfDay);
bool parseNmeaTime(const QStringRef &field, bool cutFraction, double &secondsOfDay);

// Every field simplified, and the last one cut before its "*" and checksum.
void simplifyFields(QStringList &fields);

} // namespace Tvl::Decode
