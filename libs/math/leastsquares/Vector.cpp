#include "math/leastsquares/Vector.h"

#include <ostream>

namespace Tvl::Math::LeastSquares {

Vector::Vector(int n)
    : ElementList(n, 1)
{ }

Vector::~Vector() = default;

void Vector::write(std::ostream &out, const std::string *name) const
{
    printHeader(out, name, "vector");
    writeElements(out);
}

std::ostream &operator<<(std::ostream &out, const Vector &vector)
{
    vector.write(out, nullptr);
    return out;
}

} // namespace Tvl::Math::LeastSquares
