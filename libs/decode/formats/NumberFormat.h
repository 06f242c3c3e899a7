#pragma once

#include <QString>

// printf-style number patterns of user formats. Every number text of the formats goes through
// the C library's snprintf, so that halves round the same way everywhere.
namespace Tvl::Decode::Fmt {

// Whether the pattern is literal text and "%%" around exactly one conversion of a double
// (flags, a width and a precision of at most two digits each, then f, F, e, E, g, G, a or A).
bool isNumberPattern(const QString &pattern);

// The value written with such a pattern (taken as Latin-1); empty text for any other pattern.
QString formatNumberPattern(const QString &pattern, double value);

// Fixed notation with that many decimals (0 to 99), "." as point and no grouping.
QString fixedText(double value, int decimals);

} // namespace Tvl::Decode::Fmt
