#include "math/Matrix3Ops.h"

#include <cmath>
#include <cstring>

namespace Tvl::Math {

namespace {

// Operands are copied first so that callers may pass the same storage twice.
void product(
    double *result, const double *pIn, const double *qIn, bool pTransposed, bool qTransposed)
{
    double p[9];
    double q[9];
    std::memcpy(p, pIn, sizeof p);
    std::memcpy(q, qIn, sizeof q);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double a = pTransposed ? p[3 * k + r] : p[3 * r + k];
                const double b = qTransposed ? q[3 * c + k] : q[3 * k + c];
                sum += a * b;
            }
            result[3 * r + c] = sum;
        }
    }
}

} // namespace

void identity3x3(double *m)
{
    for (int i = 0; i < 9; ++i)
        m[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

void zero3x3(double *m)
{
    for (int i = 0; i < 9; ++i)
        m[i] = 0.0;
}

void fill3x3(double *m)
{
    for (int i = 0; i < 9; ++i)
        m[i] = 1.0;
}

void swapAxes3x3(double *m)
{
    zero3x3(m);
    m[1] = 1.0;
    m[3] = 1.0;
    m[8] = -1.0;
}

void copy3x3(double *destination, const double *source)
{
    if (destination != source)
        std::memmove(destination, source, 9 * sizeof(double));
}

void scale3x3(double *m, double factor)
{
    for (int i = 0; i < 9; ++i)
        m[i] *= factor;
}

void multiply3x3(double *result, const double *p, const double *q)
{
    product(result, p, q, false, false);
}

void postMultiply3x3(double *m, const double *q)
{
    product(m, m, q, false, false);
}

void preMultiply3x3(double *m, const double *p)
{
    product(m, p, m, false, false);
}

void postMultiplyTransposed3x3(double *m, const double *d)
{
    product(m, m, d, false, true);
}

void preMultiplyTransposed3x3(double *m, const double *v)
{
    product(m, v, m, true, false);
}

void transpose3x3(double *m)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = r + 1; c < 3; ++c) {
            const double t = m[3 * r + c];
            m[3 * r + c] = m[3 * c + r];
            m[3 * c + r] = t;
        }
    }
}

void transposed3x3(double *destination, const double *source)
{
    double s[9];
    std::memcpy(s, source, sizeof s);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            destination[3 * r + c] = s[3 * c + r];
    }
}

bool equal3x3(const double *a, const double *b)
{
    for (int i = 0; i < 9; ++i) {
        if (!(std::fabs(a[i] - b[i]) <= 1e-12))
            return false;
    }
    return true;
}

} // namespace Tvl::Math
