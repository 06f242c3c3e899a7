#include "math/leastsquares/Matrix.h"

#include "math/leastsquares/DoubleArray.h"
#include "math/leastsquares/Vector.h"

#include <ios>
#include <ostream>

namespace Tvl::Math::LeastSquares {

Matrix::Matrix(int rows, int columns)
    : MatrixBase(rows, columns)
{
    if (rows < 0)
        throw std::bad_array_new_length();
    m_rows.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        m_rows.push_back(zeroedDoubles(columns));
}

Matrix::~Matrix() = default;

void Matrix::luDecompose()
{
    const int n = rows();
    const int width = columns();
    for (int i = 0; i < n; ++i) {
        const double *pivotRow = m_rows[i].get();
        for (int j = i + 1; j < n; ++j) {
            double *rowJ = m_rows[j].get();
            const double m = rowJ[i] / pivotRow[i];
            for (int c = i + 1; c < width; ++c)
                rowJ[c] -= m * pivotRow[c];
            rowJ[i] = m;
        }
    }
}

void Matrix::luSolve(Vector &b) const
{
    const int n = rows();
    for (int i = 0; i < n; ++i) {
        const double *a = m_rows[i].get();
        double sum = b.get(i);
        for (int k = 0; k < i; ++k)
            sum -= a[k] * b.get(k);
        b.set(i, sum);
    }
    for (int i = n - 1; i >= 0; --i) {
        const double *a = m_rows[i].get();
        double sum = b.get(i);
        for (int k = i + 1; k < n; ++k)
            sum -= a[k] * b.get(k);
        b.set(i, sum / a[i]);
    }
}

void Matrix::write(std::ostream &out, const std::string *name) const
{
    printHeader(out, name, "full matrix");
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c)
            out << m_rows[r][c] << "  ";
        out << "\n";
    }
}

void Matrix::printFixed(std::ostream &out) const
{
    const std::streamsize previousWidth = out.width(0);
    out << "full matrix of " << rows() << " x " << columns() << " elements\n";
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(3);
    // The stream drops the width after the first number, so only that one is padded.
    out.width(7);
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            if (c > 0)
                out << " ";
            out << m_rows[r][c];
        }
        out << "\n";
    }
    out.width(previousWidth);
}

std::ostream &operator<<(std::ostream &out, const Matrix &matrix)
{
    matrix.write(out, nullptr);
    return out;
}

} // namespace Tvl::Math::LeastSquares
