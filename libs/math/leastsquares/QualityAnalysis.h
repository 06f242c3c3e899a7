#pragma once

namespace Tvl::Math::LeastSquares {

class Matrix;
class DiagonalMatrix;
class SymmetricMatrix;
class Vector;

// One cofactor request: the parameters and room for c(c+1)/2 results, the lower triangle of
// their cofactor matrix row by row.
struct CofactorBlock
{
    unsigned int count = 0;
    const int *indices = nullptr;
    double *output = nullptr;
};

// Parameters whose joint change measures the external reliability; with a direction, the
// change along it is left out.
struct ReliabilityGroup
{
    unsigned int id = 0;
    int count = 0;
    const int *indices = nullptr;
    const double *direction = nullptr;
};

// The group most affected by a bias of the size of an observation's minimal detectable bias.
struct ReliabilityResult
{
    int groupId = 0;
    double value = 0.0;
};

// Positions in the test parameter array of qualityAnalysis.
enum TestParameter
{
    WTestSignificance = 0,
    Power = 1,
    WTestCriticalValue = 2,
    Delta0 = 3,
    GlobalTestSignificance = 4,
    PowerUsed = 5,
    GlobalTestCriticalValue = 6,
    Delta0Used = 7,
    TestParameterCount = 8
};

enum QualityMode
{
    NoRejection = 1,
    ComputeWTests = 2
};

// Tests the observations of a weighted adjustment (w-tests with data snooping), gives their
// minimal detectable biases and external reliability, the cofactors of requested parameters in
// the model extended by the rejected observations' biases, and the global test. normal holds
// the Cholesky factor of AᵀPA. Returns -1 when nothing was rejected, else the status of the
// last factorisation of the bias matrix (0 = success). Rejected observations get the minimal
// detectable bias -2, those without redundancy -1. Cofactors and external reliability are
// computed only when at least one block is requested.
int qualityAnalysis(int mode, int maxRejections, const Matrix &design, Vector &residuals,
    const DiagonalMatrix &weights, const SymmetricMatrix &normal, Vector &minimalBiases,
    Vector &wTests, Vector &biasEffect, double *varianceFactor, int blockCount,
    const CofactorBlock *blocks, int groupCount, const ReliabilityGroup *const *groups,
    ReliabilityResult *reliability, double *testParameters);

// Index of the largest |x| (first on ties); within tolerance of the best, a larger |s| wins.
int indexOfMaxAbsWithTie(
    int n, const double *x, int xStride, const double *s, int sStride, double tolerance);

} // namespace Tvl::Math::LeastSquares
