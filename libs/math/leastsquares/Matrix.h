#pragma once

#include "math/leastsquares/MatrixBase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Tvl::Math::LeastSquares {

class Vector;

// A full rows × columns matrix, one allocation per row; all 0 at construction.
class Matrix : public MatrixBase
{
public:
    Matrix(int rows, int columns);
    ~Matrix() override;

    void set(int r, int c, double value) { m_rows[r][c] = value; }
    void add(int r, int c, double value) { m_rows[r][c] += value; }
    double *row(int r) { return m_rows[r].get(); }
    const double *row(int r) const { return m_rows[r].get(); }

    // LU factorisation in place without pivoting; a zero pivot is not caught (the results
    // become infinite or not a number).
    void luDecompose();
    // Solves with the factors of luDecompose, b in place.
    void luSolve(Vector &b) const;

    void print(std::ostream &out, const std::string &name) const { write(out, &name); }
    // Fixed notation with 3 decimals, elements separated by one space; leaves fixed notation
    // and precision 3 on the stream.
    void printFixed(std::ostream &out) const;
    friend std::ostream &operator<<(std::ostream &out, const Matrix &matrix);

private:
    void write(std::ostream &out, const std::string *name) const;

    std::vector<std::unique_ptr<double[]>> m_rows;
};

} // namespace Tvl::Math::LeastSquares
