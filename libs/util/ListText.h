#pragma once

#include <QString>

#include <cstdint>
#include <set>

// Sets of integers as short texts such as "1,3-5,7".
namespace Tvl::Util {

// Ascending values, each run of consecutive values as first-last, joined by ",".
QString intListToText(const std::set<int32_t> &values);

// Splits at ",", blanks and "'"; a part "a-b" adds a to b inclusive. Parts
// that do not parse are ignored.
std::set<int32_t> textToIntList(const QString &text);

} // namespace Tvl::Util
