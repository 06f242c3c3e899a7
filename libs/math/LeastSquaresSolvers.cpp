#include "math/LeastSquaresSolvers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tvl::Math::LeastSquares {

namespace {

inline int rowStart(int r)
{
    return r * (r + 1) / 2;
}

} // namespace

int choleskyPacked(int n, double *packed, double tolerance, double &ratio)
{
    ratio = 1.0;
    for (int i = 0; i < n; ++i) {
        double *rowI = packed + rowStart(i);
        double s = 0.0;
        for (int j = 0; j < i; ++j) {
            const double *rowJ = packed + rowStart(j);
            double sum = rowI[j];
            for (int k = 0; k < j; ++k)
                sum -= rowJ[k] * rowI[k];
            rowI[j] = sum / rowJ[j];
            s += rowI[j] * rowI[j];
        }
        const double diagonal = rowI[i];
        const double c = diagonal - s;
        // Written so that a NaN remainder also stops the factorisation.
        if (!(tolerance * diagonal < c)) {
            ratio = 0.0;
            return i + 1;
        }
        ratio = std::min(ratio, c / diagonal);
        rowI[i] = std::sqrt(c);
    }
    return 0;
}

void forwardSubstitutePacked(int n, const double *packedL, double *b)
{
    for (int i = 0; i < n; ++i) {
        const double *row = packedL + rowStart(i);
        double sum = b[i];
        for (int k = 0; k < i; ++k)
            sum -= row[k] * b[k];
        b[i] = sum / row[i];
    }
}

void backSubstitutePacked(int n, const double *packedL, double *b)
{
    for (int i = n - 1; i >= 0; --i) {
        const double *row = packedL + rowStart(i);
        b[i] /= row[i];
        for (int k = 0; k < i; ++k)
            b[k] -= row[k] * b[i];
    }
}

int solveNormalEquations(int n, int u, const double *design, const double *observations,
    double *solution, double &fitSum)
{
    fitSum = 0.0;
    if (n < u)
        return -1;
    std::vector<double> normal(static_cast<size_t>(rowStart(u)), 0.0);
    std::fill(solution, solution + u, 0.0);
    for (int r = 0; r < n; ++r) {
        const double *a = design + static_cast<size_t>(r) * u;
        for (int k = 0; k < u; ++k) {
            double *row = normal.data() + rowStart(k);
            for (int j = 0; j <= k; ++j)
                row[j] += a[k] * a[j];
            solution[k] += a[k] * observations[r];
        }
    }
    double ratio = 0.0;
    const int status = choleskyPacked(u, normal.data(), 1e-16, ratio);
    if (status == 0) {
        forwardSubstitutePacked(u, normal.data(), solution);
        for (int k = 0; k < u; ++k)
            fitSum += solution[k] * solution[k];
        backSubstitutePacked(u, normal.data(), solution);
    }
    return status;
}

} // namespace Tvl::Math::LeastSquares
