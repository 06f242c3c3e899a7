#pragma once

#include "math/leastsquares/ElementList.h"

#include <iosfwd>
#include <string>

namespace Tvl::Math::LeastSquares {

// A column of n doubles, all 0 at construction.
class Vector : public ElementList
{
public:
    explicit Vector(int n);
    ~Vector() override;

    void print(std::ostream &out, const std::string &name) const { write(out, &name); }
    friend std::ostream &operator<<(std::ostream &out, const Vector &vector);

private:
    void write(std::ostream &out, const std::string *name) const;
};

} // namespace Tvl::Math::LeastSquares
