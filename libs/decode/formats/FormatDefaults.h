#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::Decode::Fmt {

// The format string a field of that data type and item id starts with.
QString defaultFormatString(int32_t dataType, int32_t itemId);

} // namespace Tvl::Decode::Fmt
