#include "math/leastsquares/MatrixBase.h"

#include <ostream>

namespace Tvl::Math::LeastSquares {

MatrixBase::MatrixBase(int rows, int columns)
    : m_rows(rows)
    , m_columns(columns)
{ }

MatrixBase::~MatrixBase()
{
    m_rows = 0;
    m_columns = 0;
    m_reserved = 0;
}

void MatrixBase::printHeader(std::ostream &out, const std::string *name, const char *kind) const
{
    if (name != nullptr)
        out << '"' << *name << "\", ";
    out << m_rows << " row" << (m_rows >= 2 ? "s" : "") << ", " << m_columns << " column"
        << (m_columns >= 2 ? "s" : "") << " (" << kind << ")\n";
}

} // namespace Tvl::Math::LeastSquares
