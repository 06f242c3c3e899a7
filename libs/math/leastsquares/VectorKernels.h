#pragma once

// Kernels on strided arrays of doubles; strides count elements. A count of 0 or less does
// nothing and gives 0 (or -1 for an index).
namespace Tvl::Math::LeastSquares {

// Sum of x[i]·y[i] in index order.
double dot(int n, const double *x, int xStride, const double *y, int yStride);
// y[i] := x[i].
void copy(int n, const double *x, int xStride, double *y, int yStride);
// y[i] := y[i]·x[i].
void multiplyElements(int n, const double *x, int xStride, double *y, int yStride);
// y[i] := a·x[i] + y[i].
void axpy(int n, double a, const double *x, int xStride, double *y, int yStride);
// x[i] := a·x[i].
void scale(int n, double a, double *x, int stride);
// The first index of the largest magnitude.
int indexOfMaxAbs(int n, const double *x, int stride);

} // namespace Tvl::Math::LeastSquares
