#pragma once

#include "grid/cells/Cell.h"

namespace Tvl::Grid {

// 24 bytes: sum, sum of squares and a signed count (bytes 20 to 23 unused).
class CellLight : public Cell
{
public:
    static constexpr int32_t Size = 24;

    int32_t attributeMask() const override { return 25; }
    int32_t byteSize() const override { return Size; }
    void clear() override;
    void merge(const Cell &other) override;
    // Without times, modes 5 and 6 overwrite as in the other kinds without times.
    void add(double value, bool accepted, double time, int32_t mode) override;
    double mean() const override;
    float minimum() const override;
    float maximum() const override;
    uint32_t count() const override;
    uint32_t rejectedCount() const override { return 0; }
    double standardDeviation() const override;
    std::shared_ptr<Cell> clone() const override;

private:
    int32_t signedCount() const;
    void set(int32_t n, double sum, double sumOfSquares);
};

} // namespace Tvl::Grid
