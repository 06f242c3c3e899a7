#pragma once

// Normal equations of small least-squares adjustments. A symmetric matrix is packed as its lower
// triangle row by row: element (r, c) with c <= r at r(r+1)/2 + c. Indices count from 0.
namespace Tvl::Math::LeastSquares {

class Matrix;
class DiagonalMatrix;
class SymmetricMatrix;
class Vector;

// Cholesky factorisation N = L·Lᵀ in place. Returns 0, or the 1-based row at
// which the remaining diagonal would fall to tolerance·a(i,i) or below (ratio
// then 0). ratio is the smallest remaining fraction of a diagonal element.
int choleskyPacked(int n, double *packed, double tolerance, double &ratio);
// Solves L·y = b in place.
void forwardSubstitutePacked(int n, const double *packedL, double *b);
// The same for the rows from firstRow on; the entries before it count as solved.
void forwardSubstitutePackedFrom(int n, const double *packedL, int firstRow, double *b);
// Solves Lᵀ·x = y in place.
void backSubstitutePacked(int n, const double *packedL, double *b);

// Solves AᵀA·x = Aᵀl for n observations and u parameters; the design matrix
// holds n rows of u values. fitSum is lᵀA·(AᵀA)⁻¹·Aᵀl. Returns 0, -1 when
// n < u, or the failing row of the factorisation (solution then holds Aᵀl).
int solveNormalEquations(int n, int u, const double *design, const double *observations,
    double *solution, double &fitSum);

// The weighted form: normal is AᵀPA, factorised on return when the result is 0. Only mode 2
// substitutes (solution x and fitSum); any other mode leaves AᵀPl in solution.
int solveWeighted(int mode, const Matrix &design, const DiagonalMatrix &weights,
    const Vector &observations, SymmetricMatrix &normal, Vector &solution, double &fitSum);

// The diagonal of N⁻¹ from the factor of N, and its largest element. Returns 0.
int cofactorDiagonal(const SymmetricMatrix &factor, Vector &diagonal, double &maximum);

// Σ v²·p over the redundancy rows - columns of the design; 0 without redundancy. True when
// the variance factor is 0 (always so without redundancy).
bool varianceFactor(
    const Matrix &design, const Vector &residuals, const DiagonalMatrix &weights, double &factor);

} // namespace Tvl::Math::LeastSquares
