#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace Tvl::Decode {

// A value from the wire truncated to an int32; 0 when it is not finite or does not fit.
inline qint32 truncatedToInt32(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(value);
}

} // namespace Tvl::Decode
