#include "math/leastsquares/TestStatistics.h"

#include <cmath>

namespace Tvl::Math::LeastSquares {

namespace {

// The largest single-precision value stands for an infinite quantile.
constexpr double Unbounded = 3.4028234663852886e38;

double wilsonHilfertyH(int k, double lambda)
{
    const double sum = k + lambda;
    return 2.0 * (k + 2.0 * lambda) / (9.0 * sum * sum);
}

} // namespace

double normalCdf(double x)
{
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double y = 1.0
        - 0.3989423 * std::exp(-x * x / 2.0) * t
            * (0.3193815 + t * (-0.3565638 + t * (1.781478 + t * (-1.821256 + t * 1.330274))));
    return x >= 0.0 ? y : 1.0 - y;
}

double normalQuantile(double probability)
{
    if (probability == 1.0)
        return Unbounded;
    if (probability == 0.0)
        return -Unbounded;
    const double a = probability > 0.5 ? 1.0 - probability : probability;
    const double b = std::log(1.0 / (a * a));
    const double c = std::sqrt(b);
    const double x = c
        - (2.515517 + 0.802853 * c + 0.010328 * b)
            / (1.0 + 1.432788 * c + 0.189269 * b + 0.001308 * c * b);
    return probability < 0.5 ? -x : x;
}

double noncentralChiSquareCdf(double ratio, int k, double lambda)
{
    if (k + lambda == 0.0)
        return normalCdf(Unbounded);
    const double f = std::pow(k * ratio / (k + lambda), 1.0 / 3.0);
    const double h = wilsonHilfertyH(k, lambda);
    return normalCdf((f - (1.0 - h)) / std::sqrt(h));
}

double noncentralChiSquareQuantile(double probability, int k, double lambda)
{
    if (k == 0)
        return Unbounded;
    const double z = normalQuantile(probability);
    const double h = wilsonHilfertyH(k, lambda);
    const double a = z * std::sqrt(h) + 1.0 - h;
    return a * a * a * (k + lambda) / k;
}

double wTestParameters(double alpha, double beta, double &criticalValue, double &delta0)
{
    criticalValue = normalQuantile(1.0 - alpha / 2.0);
    const double powerQuantile = normalQuantile(1.0 - beta);
    delta0 = criticalValue - powerQuantile;
    return powerQuantile;
}

void globalTestParameters(
    int k, double beta, double delta0, double &criticalValue, double &significance)
{
    if (k < 1) {
        criticalValue = 0.0;
        significance = 0.0;
        return;
    }
    criticalValue = noncentralChiSquareQuantile(1.0 - beta, k, delta0 * delta0);
    significance = 1.0 - noncentralChiSquareCdf(criticalValue, k, 0.0);
}

void bMethodParameters(int k, double alpha, double beta, double &criticalValue,
    double &globalCriticalValue, double &globalSignificance, double &lambda0)
{
    double delta0 = 0.0;
    wTestParameters(alpha, beta, criticalValue, delta0);
    lambda0 = delta0 * delta0;
    globalTestParameters(k, beta, delta0, globalCriticalValue, globalSignificance);
}

} // namespace Tvl::Math::LeastSquares
