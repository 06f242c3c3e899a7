#pragma once

#include "math/leastsquares/ElementList.h"

#include <iosfwd>
#include <string>

namespace Tvl::Math::LeastSquares {

// An n × n diagonal matrix, typically the weights of n observations; all 0 at construction.
class DiagonalMatrix : public ElementList
{
public:
    explicit DiagonalMatrix(int n);
    ~DiagonalMatrix() override;

    // Reciprocal of every element and 0; with an element exactly 0 nothing changes and the
    // result is the 1-based position of the first zero.
    int invert();

    void print(std::ostream &out, const std::string &name) const { write(out, &name); }
    friend std::ostream &operator<<(std::ostream &out, const DiagonalMatrix &matrix);

private:
    void write(std::ostream &out, const std::string *name) const;
};

} // namespace Tvl::Math::LeastSquares
