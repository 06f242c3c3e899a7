#pragma once

// Numbers read straight from bytes, without a QString per field: the hot loops of the text
// point readers. The rules are QString::toDouble's, so that a file reads as it always did.
namespace Tvl::Util {

// [begin, end) as a double by QString::toDouble's rules: surrounding ASCII white space is
// ignored, a leading '+' is allowed, no group separators, "inf"/"nan" as Qt spells them.
// False, with value untouched, when the text is not wholly one number.
bool scanDouble(const char *begin, const char *end, double &value);

} // namespace Tvl::Util
