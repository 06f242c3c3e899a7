#pragma once

#include <QChar>
#include <QString>

namespace Tvl::Util {

// Writes an angle in degrees (or a plain number) in one of the coordinate text forms:
// 1 decimal degrees, 2 degrees and decimal minutes, 3 degrees, minutes and seconds,
// 4 a number with four decimals followed by the unit text; any other type gives "".
// The last printed part is rounded first and a rounded 60 is carried, so minutes and
// seconds never read 60.
QString latLonText(double value, int formatType, bool isLatitude, QChar decimalPoint,
    const QString &unitText = QString());

} // namespace Tvl::Util
