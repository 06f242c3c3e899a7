#pragma once

// Normal equations of small least-squares adjustments on plain arrays. A
// symmetric matrix is packed as its lower triangle row by row: element (r, c)
// with c <= r at r(r+1)/2 + c. Indices count from 0.
namespace Tvl::Math::LeastSquares {

// Cholesky factorisation N = L·Lᵀ in place. Returns 0, or the 1-based row at
// which the remaining diagonal would fall to tolerance·a(i,i) or below (ratio
// then 0). ratio is the smallest remaining fraction of a diagonal element.
int choleskyPacked(int n, double *packed, double tolerance, double &ratio);
// Solves L·y = b in place.
void forwardSubstitutePacked(int n, const double *packedL, double *b);
// Solves Lᵀ·x = y in place.
void backSubstitutePacked(int n, const double *packedL, double *b);

// Solves AᵀA·x = Aᵀl for n observations and u parameters; the design matrix
// holds n rows of u values. fitSum is lᵀA·(AᵀA)⁻¹·Aᵀl. Returns 0, -1 when
// n < u, or the failing row of the factorisation (solution then holds Aᵀl).
int solveNormalEquations(int n, int u, const double *design, const double *observations,
    double *solution, double &fitSum);

} // namespace Tvl::Math::LeastSquares
