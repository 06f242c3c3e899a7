#include "math/leastsquares/VectorKernels.h"

#include <cmath>

namespace Tvl::Math::LeastSquares {

double dot(int n, const double *x, int xStride, const double *y, int yStride)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += x[i * xStride] * y[i * yStride];
    return sum;
}

void copy(int n, const double *x, int xStride, double *y, int yStride)
{
    for (int i = 0; i < n; ++i)
        y[i * yStride] = x[i * xStride];
}

void multiplyElements(int n, const double *x, int xStride, double *y, int yStride)
{
    for (int i = 0; i < n; ++i)
        y[i * yStride] *= x[i * xStride];
}

void axpy(int n, double a, const double *x, int xStride, double *y, int yStride)
{
    for (int i = 0; i < n; ++i)
        y[i * yStride] = a * x[i * xStride] + y[i * yStride];
}

void scale(int n, double a, double *x, int stride)
{
    for (int i = 0; i < n; ++i)
        x[i * stride] = a * x[i * stride];
}

int indexOfMaxAbs(int n, const double *x, int stride)
{
    if (n <= 0)
        return -1;
    int best = 0;
    double bestMagnitude = std::fabs(x[0]);
    for (int i = 1; i < n; ++i) {
        const double magnitude = std::fabs(x[i * stride]);
        if (magnitude > bestMagnitude) {
            best = i;
            bestMagnitude = magnitude;
        }
    }
    return best;
}

} // namespace Tvl::Math::LeastSquares
