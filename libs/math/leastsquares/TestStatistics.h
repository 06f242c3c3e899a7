#pragma once

// Distribution functions of the w-test and the global test of an adjustment, by the classical
// approximations (polynomial normal distribution, Wilson-Hilferty for the non-central
// chi-square). Probabilities are fractions, not percentages.
namespace Tvl::Math::LeastSquares {

double normalCdf(double x);
double normalQuantile(double probability);
// Probability that a non-central chi-square variable of k degrees and non-centrality lambda
// stays below k·ratio.
double noncentralChiSquareCdf(double ratio, int k, double lambda);
// The ratio at which noncentralChiSquareCdf reaches the probability.
double noncentralChiSquareQuantile(double probability, int k, double lambda);

// Critical value of the w-test at significance alpha and delta0 for power beta; returns the
// normal quantile of 1 - beta.
double wTestParameters(double alpha, double beta, double &criticalValue, double &delta0);
// Critical value (a limit of the variance factor) and significance of the global test with k
// degrees of freedom tuned to the w-test; both 0 for k < 1.
void globalTestParameters(
    int k, double beta, double delta0, double &criticalValue, double &significance);
void bMethodParameters(int k, double alpha, double beta, double &criticalValue,
    double &globalCriticalValue, double &globalSignificance, double &lambda0);

} // namespace Tvl::Math::LeastSquares
