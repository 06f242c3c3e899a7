#pragma once

#include <memory>
#include <new>

namespace Tvl::Math::LeastSquares {

// Zeroed storage of n doubles; a negative count fails like any impossible allocation.
inline std::unique_ptr<double[]> zeroedDoubles(int n)
{
    if (n < 0)
        throw std::bad_array_new_length();
    return std::make_unique<double[]>(static_cast<size_t>(n));
}

} // namespace Tvl::Math::LeastSquares
