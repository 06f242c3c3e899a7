#pragma once

#include <cstdint>

namespace Tvl::OrvixShared {

// The kind of quantity a value of an item is, which decides its display unit and form:
// 0 none, 1 plain number, 2 longitude, 3 latitude, 4 projected coordinate, 5 speed,
// 6 sound speed, 7 distance, 8 angle, 9 date or time, 10 seconds, 11 size, 12 percentage.
// Position X and Y are geographic only when their value is in degrees (unit code 300).
int32_t quantityKindOfItem(int32_t itemId, int32_t unitCode);

namespace ItFmt {

// The variant type number of an item's values: 2 integer, 6 double, 10 text, 14 date,
// 15 time, 0 none.
int32_t valueTypeOfItem(int32_t itemId);

} // namespace ItFmt

} // namespace Tvl::OrvixShared
