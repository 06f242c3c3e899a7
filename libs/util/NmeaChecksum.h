#pragma once

#include <QString>
#include <QtGlobal>

// The NMEA 0183 checksum: the XOR of the characters between the leading "$" or "!"
// and the first "*" (or the first carriage return, or the end).
namespace Tvl::Util {

// Characters above U+00FF count as 0; texts shorter than 2 characters give 0.
quint8 nmeaChecksum(const QString &sentence);

// Appends "*" and two upper-case hexadecimal digits, before a CR LF when the
// sentence has one (text after the first line end is dropped). A sentence that
// already holds "*" is left as it is.
void appendNmeaChecksum(QString &sentence);

// Whether the two hexadecimal digits after the last "*" equal the checksum. An
// empty text counts as good; a text without "*" or with fewer than two
// characters after it as bad.
bool nmeaChecksumOk(const QString &sentence);

} // namespace Tvl::Util
