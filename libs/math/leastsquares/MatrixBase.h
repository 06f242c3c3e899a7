#pragma once

#include <iosfwd>
#include <string>

namespace Tvl::Math::LeastSquares {

// Dimensions shared by the matrix classes of the adjustments. Objects own their storage and are
// not copied; indices count from 0 and are not checked.
class MatrixBase
{
public:
    MatrixBase(int rows, int columns);
    virtual ~MatrixBase();

    MatrixBase(const MatrixBase &) = delete;
    MatrixBase &operator=(const MatrixBase &) = delete;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

protected:
    // "name", 2 rows, 1 column (kind)\n; without a name from the row count on.
    void printHeader(std::ostream &out, const std::string *name, const char *kind) const;

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_reserved = 0;
};

} // namespace Tvl::Math::LeastSquares
