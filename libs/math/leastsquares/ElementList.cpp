#include "math/leastsquares/ElementList.h"

#include "math/leastsquares/DoubleArray.h"

#include <algorithm>
#include <ostream>

namespace Tvl::Math::LeastSquares {

ElementList::ElementList(int n, int columns)
    : MatrixBase(n, columns)
    , m_values(zeroedDoubles(n))
{ }

ElementList::~ElementList() = default;

void ElementList::clear()
{
    std::fill(m_values.get(), m_values.get() + count(), 0.0);
}

void ElementList::writeElements(std::ostream &out) const
{
    for (int i = 0; i < count(); ++i)
        out << m_values[i] << "  ";
    out << "\n";
}

} // namespace Tvl::Math::LeastSquares
