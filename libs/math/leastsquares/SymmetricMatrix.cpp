#include "math/leastsquares/SymmetricMatrix.h"

#include "math/LeastSquaresSolvers.h"
#include "math/leastsquares/DoubleArray.h"
#include "math/leastsquares/Vector.h"

#include <algorithm>
#include <new>
#include <ostream>

namespace Tvl::Math::LeastSquares {

namespace {

int packedSize(int n)
{
    if (n < 0)
        throw std::bad_array_new_length();
    return n * (n + 1) / 2;
}

} // namespace

SymmetricMatrix::SymmetricMatrix(int n)
    : MatrixBase(n, n)
    , m_packed(zeroedDoubles(packedSize(n)))
{ }

SymmetricMatrix::~SymmetricMatrix() = default;

void SymmetricMatrix::clear()
{
    std::fill(m_packed.get(), m_packed.get() + packedSize(rows()), 0.0);
}

int SymmetricMatrix::choleskyDecompose(double tolerance, double &ratio)
{
    return choleskyPacked(rows(), m_packed.get(), tolerance, ratio);
}

void SymmetricMatrix::forwardSubstitute(Vector &b) const
{
    forwardSubstitutePacked(rows(), m_packed.get(), b.at(0));
}

void SymmetricMatrix::forwardSubstitute(double *b) const
{
    forwardSubstitutePacked(rows(), m_packed.get(), b);
}

void SymmetricMatrix::backSubstitute(Vector &b) const
{
    backSubstitutePacked(rows(), m_packed.get(), b.at(0));
}

void SymmetricMatrix::backSubstitute(double *b) const
{
    backSubstitutePacked(rows(), m_packed.get(), b);
}

void SymmetricMatrix::write(std::ostream &out, const std::string *name) const
{
    printHeader(out, name, "symmetric matrix");
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c <= r; ++c)
            out << m_packed[index(r, c)] << "  ";
        out << "\n";
    }
}

std::ostream &operator<<(std::ostream &out, const SymmetricMatrix &matrix)
{
    matrix.write(out, nullptr);
    return out;
}

} // namespace Tvl::Math::LeastSquares
