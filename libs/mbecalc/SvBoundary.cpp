#include "mbecalc/SvBoundary.h"

#include <cmath>

namespace Tvl::MbeCalc {

SvLayerTerms computeLayerTerms(const SvBoundary &a, const SvBoundary &b)
{
    constexpr double minDifference = 1e-6;
    SvLayerTerms terms;
    terms.thickness = std::fabs(b.depth - a.depth);
    const double dv = b.velocity - a.velocity;
    if (terms.thickness >= minDifference && std::fabs(dv) >= minDifference) {
        terms.hasGradient = true;
        terms.gradient = dv / terms.thickness;
        terms.inverseGradient = 1.0 / terms.gradient;
        // ln(vb / va) without losing the small ratio to rounding.
        terms.timeTerm = std::log1p(dv / a.velocity) * terms.inverseGradient;
    } else {
        terms.timeTerm = terms.thickness / a.velocity;
    }
    return terms;
}

void updateLayerTerms(SvBoundary &upper, SvBoundary &lower)
{
    upper.down = computeLayerTerms(upper, lower);
    lower.up = computeLayerTerms(lower, upper);
}

} // namespace Tvl::MbeCalc
