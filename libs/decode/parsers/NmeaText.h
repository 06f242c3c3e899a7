#pragma once

#include <QString>

// Small readings of NMEA 0183 text shared by the sentence parser and the text decoders.
// The checksum is Tvl::Util's (util/NmeaChecksum.h).
namespace Tvl::Decode {

// Seconds of the day of a time field hhmmss with an optional fraction; false for an empty,
// non-numeric or out-of-range field. cutFraction keeps at most 3 fraction digits.
bool parseNmeaTime(const QString &field, bool cutFraction, double &secondsOfDay);

} // namespace Tvl::Decode
