#include "mbecalc/tpu/ConfidenceLevel.h"

namespace Tvl::MbeCalc {

namespace {

// Two-sided normal quantiles z with erf(z / sqrt 2) = p, for p = 0.68, 0.95,
// 0.997.
constexpr double normalQuantile[] = { 0.9944578832097535, 1.9599639845400536, 2.9677379253417704 };
// sqrt(-ln(1 - p)) for the same p: the circular normal's radius for a sigma
// that is the root sum of both axis variances.
constexpr double circularQuantile[] = { 1.0674428711590915, 1.730818382602285, 2.4102163783183506 };

bool isKnownLevel(int level)
{
    return level >= 1 && level <= 3;
}

} // namespace

double confidenceOf(int level)
{
    switch (level) {
    case 1:
        return 0.68;
    case 2:
        return 0.95;
    case 3:
        return 0.997;
    default:
        return 1.0;
    }
}

double scaleUncertainty1D(double sigma, int level)
{
    return isKnownLevel(level) ? sigma * normalQuantile[level - 1] : sigma;
}

double scaleUncertainty(double sigma, int level)
{
    return isKnownLevel(level) ? sigma * circularQuantile[level - 1] : sigma;
}

} // namespace Tvl::MbeCalc
