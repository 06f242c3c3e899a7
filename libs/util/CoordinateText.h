#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace Tvl::Util {

// The coordinate text forms, as stored and passed (signed 32-bit).
enum CoordinateFormat : qint32
{
    DecimalDegrees = 1, // signed degrees with 10 decimals and the degree sign
    DegreesDecimalMinutes = 2, // whole degrees, minutes with 7 decimals, hemisphere letter
    DegreesMinutesSeconds = 3, // whole degrees and minutes, seconds with 6 decimals, letter
    PlainDecimal = 4 // signed number with 4 decimals and an optional unit text
};

// Writes an angle in degrees (or a plain number) in one of the coordinate text forms:
// 1 decimal degrees, 2 degrees and decimal minutes, 3 degrees, minutes and seconds,
// 4 a number with four decimals followed by the unit text; any other type gives "".
// The last printed part is rounded first and a rounded 60 is carried, so minutes and
// seconds never read 60.
QString latLonText(double value, int formatType, bool isLatitude, QChar decimalPoint,
    const QString &unitText = QString());

// Reads such a text back. Forms 1 and 4 keep only digits, the decimal point and signs,
// so hemisphere letters are ignored. Forms 2 and 3 take whole degrees (and whole minutes
// for 3) and are negative when the text holds "S" or "W"; a "-" is not read there. Parts
// that are missing count as 0; any other form gives 0.
double parseNumber(const QString &text, int formatType, QChar decimalPoint);

} // namespace Tvl::Util
