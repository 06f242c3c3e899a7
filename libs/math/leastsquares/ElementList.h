#pragma once

#include "math/leastsquares/MatrixBase.h"

#include <iosfwd>
#include <memory>

namespace Tvl::Math::LeastSquares {

// n doubles in one array, all 0 at construction: the storage of vectors and diagonal matrices.
class ElementList : public MatrixBase
{
public:
    ~ElementList() override;

    void set(int i, double value) { m_values[i] = value; }
    void add(int i, double value) { m_values[i] += value; }
    double get(int i) const { return m_values[i]; }
    double *at(int i) { return m_values.get() + i; }
    const double *at(int i) const { return m_values.get() + i; }
    void clear();

protected:
    ElementList(int n, int columns);
    // The elements on one line, each followed by two spaces.
    void writeElements(std::ostream &out) const;

private:
    int count() const { return rows(); }

    std::unique_ptr<double[]> m_values;
};

} // namespace Tvl::Math::LeastSquares
