#pragma once

#include <QString>
#include <QVector>

#include <cstdint>
#include <set>

// Sets and lists of numbers as comma-separated texts, with runs such as "1,3-5,7".
namespace Tvl::Util {

// The members in ascending order joined by ",".
QString intSetToText(const std::set<int32_t> &values);
// Every part between commas that reads as a decimal integer; other parts are skipped.
std::set<int32_t> textToIntSet(const QString &text);

// Each value as numberText(value, decimals), joined by ",".
QString doubleListToText(const QVector<double> &values, int decimals);
// Every part between commas that reads as a number; other parts are skipped.
QVector<double> textToDoubleList(const QString &text);

// Ascending values, each run of consecutive values as first-last, joined by ",".
QString intSetToRangeText(const std::set<int32_t> &values);
// Splits at ",", blanks and "'"; a part "a-b" adds a to b inclusive. Parts
// that do not read are ignored, so negative numbers cannot be given.
std::set<int32_t> rangeTextToIntSet(const QString &text);

} // namespace Tvl::Util
