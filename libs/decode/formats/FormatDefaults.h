#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::Decode::Fmt {

class FieldDef;

// The format string a field of that data type and item id starts with.
QString defaultFormatString(int32_t dataType, int32_t itemId);
// The data type of an item id's values: 2 integer, 6 floating point, 10 text, 14 date,
// 15 time, 0 unknown.
int32_t dataTypeOf(int32_t itemId);
QString fieldTypeName(int32_t itemId);
FieldDef makeFieldWithDefaultFormat(int32_t itemId);

// The grid values that need a reference surface.
bool needsReferenceSurface(int32_t itemId);
bool isGeoLocatorKind(int32_t kind);
bool isCommentField(int32_t itemId);

} // namespace Tvl::Decode::Fmt
