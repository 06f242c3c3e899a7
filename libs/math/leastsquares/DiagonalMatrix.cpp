#include "math/leastsquares/DiagonalMatrix.h"

#include <ostream>

namespace Tvl::Math::LeastSquares {

DiagonalMatrix::DiagonalMatrix(int n)
    : ElementList(n, n)
{ }

DiagonalMatrix::~DiagonalMatrix() = default;

int DiagonalMatrix::invert()
{
    const int n = rows();
    for (int i = 0; i < n; ++i) {
        if (get(i) == 0.0)
            return i + 1;
    }
    for (int i = 0; i < n; ++i)
        set(i, 1.0 / get(i));
    return 0;
}

void DiagonalMatrix::write(std::ostream &out, const std::string *name) const
{
    printHeader(out, name, "diagonal matrix");
    writeElements(out);
}

std::ostream &operator<<(std::ostream &out, const DiagonalMatrix &matrix)
{
    matrix.write(out, nullptr);
    return out;
}

} // namespace Tvl::Math::LeastSquares
