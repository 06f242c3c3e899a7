#include "math/LeastSquaresSolvers.h"

#include "math/leastsquares/DiagonalMatrix.h"
#include "math/leastsquares/Matrix.h"
#include "math/leastsquares/SymmetricMatrix.h"
#include "math/leastsquares/Vector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tvl::Math::LeastSquares {

namespace {

inline int rowStart(int r)
{
    return r * (r + 1) / 2;
}

// Builds N = AᵀPA into the cleared packed storage and AᵀPl into the cleared solution, factorises
// N and, when asked and it succeeded, solves for x and the fit sum. Without weights P = I.
template <typename RowOf>
int solvePacked(int n, int u, RowOf rowOf, const double *weights, const double *observations,
    double *normal, double *solution, bool substitute, double &fitSum)
{
    std::fill(normal, normal + rowStart(u), 0.0);
    std::fill(solution, solution + u, 0.0);
    for (int r = 0; r < n; ++r) {
        const double *a = rowOf(r);
        const double p = weights ? weights[r] : 1.0;
        for (int k = 0; k < u; ++k) {
            double *row = normal + rowStart(k);
            const double pa = p * a[k];
            for (int j = 0; j <= k; ++j)
                row[j] += pa * a[j];
            solution[k] += pa * observations[r];
        }
    }
    double ratio = 0.0;
    const int status = choleskyPacked(u, normal, 1e-16, ratio);
    if (status == 0 && substitute) {
        forwardSubstitutePacked(u, normal, solution);
        for (int k = 0; k < u; ++k)
            fitSum += solution[k] * solution[k];
        backSubstitutePacked(u, normal, solution);
    }
    return status;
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
    forwardSubstitutePackedFrom(n, packedL, 0, b);
}

void forwardSubstitutePackedFrom(int n, const double *packedL, int firstRow, double *b)
{
    for (int i = std::max(firstRow, 0); i < n; ++i) {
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
    std::vector<double> normal(static_cast<size_t>(rowStart(u)));
    const auto rowOf = [design, u](int r) { return design + static_cast<size_t>(r) * u; };
    return solvePacked(n, u, rowOf, nullptr, observations, normal.data(), solution, true, fitSum);
}

int solveWeighted(int mode, const Matrix &design, const DiagonalMatrix &weights,
    const Vector &observations, SymmetricMatrix &normal, Vector &solution, double &fitSum)
{
    fitSum = 0.0;
    const int n = design.rows();
    const int u = design.columns();
    if (n < u)
        return -1;
    const auto rowOf = [&design](int r) { return design.row(r); };
    return solvePacked(n, u, rowOf, weights.at(0), observations.at(0), normal.packed(),
        solution.at(0), mode == 2, fitSum);
}

int cofactorDiagonal(const SymmetricMatrix &factor, Vector &diagonal, double &maximum)
{
    maximum = 0.0;
    const int u = factor.rows();
    std::vector<double> unit(static_cast<size_t>(u));
    for (int i = 0; i < u; ++i) {
        std::fill(unit.begin(), unit.end(), 0.0);
        unit[i] = 1.0;
        // The entries before i stay 0.
        forwardSubstitutePackedFrom(u, factor.packed(), i, unit.data());
        double sum = 0.0;
        for (int k = 0; k < u; ++k)
            sum += unit[k] * unit[k];
        diagonal.set(i, sum);
        maximum = std::max(maximum, sum);
    }
    return 0;
}

bool varianceFactor(
    const Matrix &design, const Vector &residuals, const DiagonalMatrix &weights, double &factor)
{
    const int redundancy = design.rows() - design.columns();
    if (redundancy < 1) {
        factor = 0.0;
        return true;
    }
    double sum = 0.0;
    for (int i = 0; i < design.rows(); ++i)
        sum += residuals.get(i) * residuals.get(i) * weights.get(i);
    factor = sum / redundancy;
    return factor == 0.0;
}

} // namespace Tvl::Math::LeastSquares
