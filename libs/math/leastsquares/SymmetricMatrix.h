#pragma once

#include "math/leastsquares/MatrixBase.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace Tvl::Math::LeastSquares {

class Vector;

// A symmetric n × n matrix stored as its lower triangle packed row by row: (r, c) with c <= r
// at r(r+1)/2 + c. After choleskyDecompose the storage holds the factor L of N = L·Lᵀ.
class SymmetricMatrix : public MatrixBase
{
public:
    explicit SymmetricMatrix(int n);
    ~SymmetricMatrix() override;

    void set(int r, int c, double value) { m_packed[index(r, c)] = value; }
    void add(int r, int c, double value) { m_packed[index(r, c)] += value; }
    double get(int r, int c) const { return m_packed[index(r, c)]; }
    double *packed() { return m_packed.get(); }
    const double *packed() const { return m_packed.get(); }
    void clear();

    // 0, or the 1-based row at which the factorisation stopped (ratio then 0).
    int choleskyDecompose(double tolerance, double &ratio);
    // L·y = b and Lᵀ·x = y in place, with the factor of choleskyDecompose.
    void forwardSubstitute(Vector &b) const;
    void forwardSubstitute(double *b) const;
    void backSubstitute(Vector &b) const;
    void backSubstitute(double *b) const;

    void print(std::ostream &out, const std::string &name) const { write(out, &name); }
    friend std::ostream &operator<<(std::ostream &out, const SymmetricMatrix &matrix);

private:
    static int index(int r, int c) { return r * (r + 1) / 2 + c; }
    void write(std::ostream &out, const std::string *name) const;

    std::unique_ptr<double[]> m_packed;
};

} // namespace Tvl::Math::LeastSquares
