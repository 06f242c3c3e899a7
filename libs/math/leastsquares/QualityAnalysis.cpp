#include "math/leastsquares/QualityAnalysis.h"

#include "math/LeastSquaresSolvers.h"
#include "math/leastsquares/DiagonalMatrix.h"
#include "math/leastsquares/Matrix.h"
#include "math/leastsquares/SymmetricMatrix.h"
#include "math/leastsquares/TestStatistics.h"
#include "math/leastsquares/Vector.h"
#include "math/leastsquares/VectorKernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tvl::Math::LeastSquares {

namespace {

using Values = std::vector<double>;

// Redundancy parts and similar figures this small count as 0.
constexpr double Negligible = 1e-6;

double chop(double value)
{
    return std::fabs(value) < Negligible ? 0.0 : value;
}

double dotOf(const Values &x, const Values &y)
{
    return dot(static_cast<int>(x.size()), x.data(), 1, y.data(), 1);
}

// L⁻¹(factor · row) for a row of the design.
Values forwardOfRow(const SymmetricMatrix &normal, const double *row, double factor)
{
    const int u = normal.rows();
    Values g(row, row + u);
    scale(u, factor, g.data(), 1);
    normal.forwardSubstitute(g.data());
    return g;
}

int packedIndex(int r, int c)
{
    return r * (r + 1) / 2 + c;
}

// The working state of data snooping: the rejected observations with their L⁻¹(p·a), their
// columns of P·Qvv·P, the factor of the bias matrix and the bias estimates.
struct Snooping
{
    std::vector<int> rejected;
    std::vector<Values> g;
    std::vector<Values> columns;
    Values biasFactor;
    Values biases;

    int count() const { return static_cast<int>(rejected.size()); }
};

// Adds the observation j to the rejected ones and re-estimates all biases. Returns the status
// of the bias matrix factorisation; on failure j stays rejected with bias 0 and the previous
// estimates stand.
int rejectObservation(int j, const Matrix &design, const DiagonalMatrix &weights,
    const SymmetricMatrix &normal, const Values &pv, const Values &s, Snooping &snooping,
    Values &pvNew, Values &sNew, Values &wSelect, Vector &wTests)
{
    const int n = design.rows();
    const int u = design.columns();
    const double pj = weights.get(j);
    snooping.rejected.push_back(j);
    snooping.g.push_back(forwardOfRow(normal, design.row(j), pj));
    Values h = snooping.g.back();
    normal.backSubstitute(h.data());

    Values column(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        column[i] = -weights.get(i) * dot(u, design.row(i), 1, h.data(), 1);
    column[j] += pj;
    snooping.columns.push_back(std::move(column));

    const int k = snooping.count();
    Values factor(static_cast<size_t>(packedIndex(k, 0)));
    for (int a = 0; a < k; ++a) {
        for (int b = 0; b <= a; ++b)
            factor[packedIndex(a, b)] = snooping.columns[a][snooping.rejected[b]];
    }
    double ratio = 0.0;
    const int status = choleskyPacked(k, factor.data(), 1e-16, ratio);
    if (status != 0) {
        snooping.biases.push_back(0.0);
        return status;
    }
    snooping.biasFactor = std::move(factor);

    Values biases(static_cast<size_t>(k));
    for (int a = 0; a < k; ++a)
        biases[a] = -pv[snooping.rejected[a]];
    forwardSubstitutePacked(k, snooping.biasFactor.data(), biases.data());
    backSubstitutePacked(k, snooping.biasFactor.data(), biases.data());
    snooping.biases = biases;

    pvNew = pv;
    for (int a = 0; a < k; ++a)
        axpy(n, biases[a], snooping.columns[a].data(), 1, pvNew.data(), 1);
    Values entries(static_cast<size_t>(k));
    for (int i = 0; i < n; ++i) {
        for (int a = 0; a < k; ++a)
            entries[a] = snooping.columns[a][i];
        forwardSubstitutePacked(k, snooping.biasFactor.data(), entries.data());
        sNew[i] = chop(s[i] - dotOf(entries, entries));
        if (sNew[i] > 0.0) {
            wSelect[i] = pvNew[i] / std::sqrt(sNew[i]);
            wTests.set(i, wSelect[i]);
        } else {
            wSelect[i] = 0.0;
        }
    }
    for (int a = 0; a < k; ++a)
        pvNew[snooping.rejected[a]] = biases[a];
    return status;
}

// The factor of the bias block of the extended normal matrix; empty when it is not valid.
Values extendedFactor(const DiagonalMatrix &weights, const Snooping &snooping, int &status)
{
    const int k = snooping.count();
    Values factor(static_cast<size_t>(packedIndex(k, 0)));
    for (int a = 0; a < k; ++a) {
        for (int b = 0; b < a; ++b)
            factor[packedIndex(a, b)] = -dotOf(snooping.g[a], snooping.g[b]);
        factor[packedIndex(a, a)]
            = weights.get(snooping.rejected[a]) - dotOf(snooping.g[a], snooping.g[a]);
    }
    double ratio = 0.0;
    status = choleskyPacked(k, factor.data(), 1e-16, ratio);
    if (status != 0)
        factor.clear();
    return factor;
}

void cofactorBlocks(int blockCount, const CofactorBlock *blocks, const SymmetricMatrix &normal,
    const Snooping &snooping, const Values &extended)
{
    const int u = normal.rows();
    const int k = extended.empty() ? 0 : snooping.count();
    for (int blockIndex = 0; blockIndex < blockCount; ++blockIndex) {
        const CofactorBlock &block = blocks[blockIndex];
        std::vector<Values> z(block.count, Values(static_cast<size_t>(u + k)));
        for (unsigned int a = 0; a < block.count; ++a) {
            Values &za = z[a];
            const int index = block.indices[a];
            if (index < 0 || index >= u)
                continue;
            za[index] = 1.0;
            forwardSubstitutePackedFrom(u, normal.packed(), index, za.data());
            for (int r = 0; r < k; ++r)
                za[u + r] = -dot(u, snooping.g[r].data(), 1, za.data(), 1);
            if (k > 0)
                forwardSubstitutePacked(k, extended.data(), za.data() + u);
        }
        for (unsigned int a = 0; a < block.count; ++a) {
            for (unsigned int b = 0; b <= a; ++b)
                block.output[a * (a + 1) / 2 + b] = dotOf(z[a], z[b]);
        }
    }
}

ReliabilityResult externalReliability(int i, double minimalBias, const Matrix &design,
    const DiagonalMatrix &weights, const SymmetricMatrix &normal, const Snooping &snooping,
    const Values &extended, int groupCount, const ReliabilityGroup *const *groups)
{
    const int u = normal.rows();
    Values t = forwardOfRow(normal, design.row(i), weights.get(i) * minimalBias);
    if (!extended.empty()) {
        const int k = snooping.count();
        Values y(static_cast<size_t>(k));
        for (int r = 0; r < k; ++r)
            y[r] = dotOf(snooping.g[r], t);
        forwardSubstitutePacked(k, extended.data(), y.data());
        backSubstitutePacked(k, extended.data(), y.data());
        for (int r = 0; r < k; ++r)
            axpy(u, y[r], snooping.g[r].data(), 1, t.data(), 1);
    }
    normal.backSubstitute(t.data());

    ReliabilityResult best;
    double bestValue = 0.0;
    for (int m = 0; m < groupCount; ++m) {
        const ReliabilityGroup &group = *groups[m];
        double value = 0.0;
        double along = 0.0;
        for (int q = 0; q < group.count; ++q) {
            const int index = group.indices[q];
            const double change = index >= 0 && index < u ? t[index] : 0.0;
            value += change * change;
            if (group.direction != nullptr)
                along += group.direction[q] * change;
        }
        if (group.direction != nullptr)
            value -= along * along;
        if (value > bestValue) {
            bestValue = value;
            best.groupId = static_cast<int>(group.id);
        }
    }
    best.value = std::sqrt(bestValue);
    return best;
}

} // namespace

int indexOfMaxAbsWithTie(
    int n, const double *x, int xStride, const double *s, int sStride, double tolerance)
{
    if (n <= 0)
        return -1;
    int best = 0;
    double bestX = 0.0;
    double bestS = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(x[i * xStride]);
        const double b = std::fabs(s[i * sStride]);
        const bool larger = a - bestX > tolerance;
        const bool tieWonBySecondary = std::fabs(a - bestX) < tolerance && b - bestS > tolerance;
        if (larger || tieWonBySecondary) {
            best = i;
            bestX = a;
            bestS = b;
        }
    }
    return best;
}

int qualityAnalysis(int mode, int maxRejections, const Matrix &design, Vector &residuals,
    const DiagonalMatrix &weights, const SymmetricMatrix &normal, Vector &minimalBiases,
    Vector &wTests, Vector &biasEffect, double *varianceFactor, int blockCount,
    const CofactorBlock *blocks, int groupCount, const ReliabilityGroup *const *groups,
    ReliabilityResult *reliability, double *testParameters)
{
    const int n = design.rows();
    const int u = design.columns();
    int redundancy = n - u;
    double *tp = testParameters;

    Values pv(static_cast<size_t>(n));
    Values s(static_cast<size_t>(n), 0.0);
    Values secondary(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        pv[i] = weights.get(i) * residuals.get(i);
    const int rejectionLimit
        = mode == NoRejection ? 0 : std::max(0, std::min(maxRejections, redundancy));
    if (tp[WTestSignificance] == 0.0)
        tp[WTestSignificance] = 0.01;
    if (tp[Power] == 0.0)
        tp[Power] = 0.8;
    wTestParameters(tp[WTestSignificance], tp[Power], tp[WTestCriticalValue], tp[Delta0]);
    const double criticalValue = tp[WTestCriticalValue];
    const double delta0 = tp[Delta0];
    for (int q = 0; q < u; ++q)
        biasEffect.set(q, 0.0);

    if (redundancy > 0) {
        for (int i = 0; i < n; ++i) {
            const double p = weights.get(i);
            const Values g = forwardOfRow(normal, design.row(i), p);
            s[i] = chop(p - dotOf(g, g));
            if (mode == ComputeWTests) {
                if (s[i] > 0.0)
                    wTests.set(i, pv[i] / std::sqrt(s[i]));
                secondary[i] = std::fabs(p) > Negligible ? 1.0 / p : 0.0;
            }
        }
    }

    Snooping snooping;
    Values pvNew = pv;
    Values sNew = s;
    Values wSelect(wTests.at(0), wTests.at(0) + n);
    int status = -1;
    while (snooping.count() < rejectionLimit) {
        const int j = indexOfMaxAbsWithTie(n, wSelect.data(), 1, secondary.data(), 1, 0.001);
        if (!(std::fabs(wSelect[j]) > criticalValue))
            break;
        status = rejectObservation(
            j, design, weights, normal, pv, s, snooping, pvNew, sNew, wSelect, wTests);
        if (status != 0)
            break;
    }

    const int k = snooping.count();
    if (k > 0) {
        redundancy -= k;
        Values effect(static_cast<size_t>(u), 0.0);
        for (int a = 0; a < k; ++a) {
            const int r = snooping.rejected[a];
            axpy(u, weights.get(r) * snooping.biases[a], design.row(r), 1, effect.data(), 1);
        }
        normal.forwardSubstitute(effect.data());
        normal.backSubstitute(effect.data());
        for (int q = 0; q < u; ++q)
            biasEffect.set(q, effect[q]);
        for (int r : snooping.rejected)
            sNew[r] = 0.0;
        s = sNew;
        pv = pvNew;
        for (int i = 0; i < n; ++i) {
            // A weightless observation has no say in Pv: its residual stays as it came.
            if (weights.get(i) != 0.0)
                residuals.set(i, pv[i] / weights.get(i));
        }
        for (int a = 0; a < k; ++a) {
            residuals.set(snooping.rejected[a], snooping.biases[a]);
            pv[snooping.rejected[a]] = 0.0;
        }
    }

    for (int i = 0; i < n; ++i) {
        const bool undetectable = redundancy <= 0 || std::fabs(s[i]) < Negligible || s[i] <= 0.0;
        minimalBiases.set(i, undetectable ? -1.0 : delta0 / std::sqrt(s[i]));
    }

    if (blockCount > 0) {
        Values extended;
        if (k > 0)
            extended = extendedFactor(weights, snooping, status);
        cofactorBlocks(blockCount, blocks, normal, snooping, extended);
        for (int i = 0; reliability != nullptr && i < n; ++i) {
            const double minimalBias = minimalBiases.get(i);
            reliability[i] = minimalBias == -1.0
                ? ReliabilityResult()
                : externalReliability(i, minimalBias, design, weights, normal, snooping, extended,
                    groupCount, groups);
        }
    }

    tp[PowerUsed] = tp[Power];
    tp[Delta0Used] = tp[Delta0];
    globalTestParameters(
        redundancy, tp[Power], tp[Delta0], tp[GlobalTestCriticalValue], tp[GlobalTestSignificance]);

    if (mode == ComputeWTests && varianceFactor != nullptr) {
        *varianceFactor
            = redundancy < 1 ? -9999.0 : dot(n, pv.data(), 1, residuals.at(0), 1) / redundancy;
    }

    for (int r : snooping.rejected)
        minimalBiases.set(r, -2.0);
    return k == 0 ? -1 : status;
}

} // namespace Tvl::Math::LeastSquares
