#pragma once

#include "math/ScalarMath.h"

#include <QtGlobal>

namespace Tvl::Decode {

// A value from the wire truncated to an int32; 0 when it is not finite or does not fit.
inline qint32 truncatedToInt32(double value)
{
    return Math::checkedInteger<qint32>(value).value_or(0);
}

} // namespace Tvl::Decode
