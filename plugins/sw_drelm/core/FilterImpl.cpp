#include "FilterImpl.h"

#include "math/ScalarMath.h"

#include <set>

namespace Tvl::Drelm {

FilterImpl::~FilterImpl() = default;

void FilterImpl::interpolateRejected(
    FilterResult &result, const std::vector<double> &xValues, const std::vector<double> &heights)
{
    const int n = static_cast<int>(xValues.size());
    const std::set<int> rejected(result.indices.begin(), result.indices.end());
    result.indices.clear();
    result.heightChanges.clear();
    int a = 0;
    while (a < n) {
        if (rejected.count(a) == 0) {
            ++a;
            continue;
        }
        int b = a;
        while (b < n && rejected.count(b) != 0)
            ++b;
        const bool before = a >= 1;
        const bool after = b < n;
        for (int j = a; j < b && (before || after); ++j) {
            double height = 0.0;
            if (before && after)
                height = Math::interpolateLinear(xValues[size_t(a - 1)], xValues[size_t(b)],
                    heights[size_t(a - 1)], heights[size_t(b)], xValues[size_t(j)], false);
            else
                height = before ? heights[size_t(a - 1)] : heights[size_t(b)];
            result.indices.push_back(j);
            result.heightChanges.push_back(height - heights[size_t(j)]);
        }
        a = b;
    }
}

} // namespace Tvl::Drelm
