#pragma once

// Operations on the nine values of a 3×3 matrix held row by row: element
// (r, c) at position 3r + c. Every operation reads its operands completely
// before writing, so a result may share storage with an operand.
namespace Tvl::Math {

void identity3x3(double *m);
void zero3x3(double *m);
// Every value 1.0.
void fill3x3(double *m);
// Rows (0, 1, 0), (1, 0, 0), (0, 0, -1): x and y exchanged, z reversed.
void swapAxes3x3(double *m);
void copy3x3(double *destination, const double *source);
void scale3x3(double *m, double factor);

// result := p·q
void multiply3x3(double *result, const double *p, const double *q);
// m := m·q
void postMultiply3x3(double *m, const double *q);
// m := p·m
void preMultiply3x3(double *m, const double *p);
// m := m·dᵀ
void postMultiplyTransposed3x3(double *m, const double *d);
// m := vᵀ·m
void preMultiplyTransposed3x3(double *m, const double *v);

void transpose3x3(double *m);
void transposed3x3(double *destination, const double *source);
// True when no pair of elements differs by more than 1e-12.
bool equal3x3(const double *a, const double *b);

} // namespace Tvl::Math
