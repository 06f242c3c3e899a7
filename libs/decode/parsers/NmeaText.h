#pragma once

#include <QString>

// Small readings of NMEA 0183 text shared by the sentence parser and the text decoders.
namespace Tvl::Decode {

// Whether the two hexadecimal digits after the last "*" equal the XOR of the characters
// from the second one up to the first "*". An empty text counts as good; a text without
// "*" or with fewer than two characters after it as bad.
bool nmeaChecksumOk(const QString &sentence);

// Seconds of the day of a time field hhmmss with an optional fraction; false for an empty,
// non-numeric or out-of-range field. cutFraction keeps at most 3 fraction digits.
bool parseNmeaTime(const QString &field, bool cutFraction, double &secondsOfDay);

} // namespace Tvl::Decode
