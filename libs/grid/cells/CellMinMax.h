#pragma once

#include "grid/cells/Cell.h"

namespace Tvl::Grid {

// 12 bytes: count, minimum and maximum as float32; no mean.
class CellMinMax : public Cell
{
public:
    static constexpr int32_t Size = 12;

    int32_t attributeMask() const override { return 22; }
    int32_t byteSize() const override { return Size; }
    void clear() override;
    void merge(const Cell &other) override;
    void add(double value, bool accepted, double time, int32_t mode) override;
    double mean() const override { return 0.0; }
    float minimum() const override;
    float maximum() const override;
    uint32_t count() const override;
    uint32_t rejectedCount() const override { return 0; }
    double standardDeviation() const override { return 0.0; }
    std::shared_ptr<Cell> clone() const override;

private:
    void set(uint32_t n, float minimum, float maximum);
    // x replaces the minimum when smaller, else the maximum when larger.
    void widen(uint32_t n, float x);
};

} // namespace Tvl::Grid
