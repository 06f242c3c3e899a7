#pragma once

namespace Tvl::MbeCalc {

// Confidence levels of uncertainties: 1 = 68 %, 2 = 95 %, 3 = 99.7 %; any
// other level stands for the one-sigma value itself.

// The probability of the level; 1.0 for any other level.
double confidenceOf(int level);
// A one-sigma value of one dimension (depth) at the level: times the
// two-sided quantile of the normal distribution.
double scaleUncertainty1D(double sigma, int level);
// A horizontal value given as the root sum of the two axis variances, at the
// level: times sqrt(-ln(1 - p)).
double scaleUncertainty(double sigma, int level);

} // namespace Tvl::MbeCalc
