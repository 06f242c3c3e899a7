/*
 * Declares the smallest cell kind, whose getters answer 0 or the mean for whatever its record
 * cannot hold.
 */
#pragma once

#include "grid/cells/Cell.h"

namespace Tvl::Grid {

// 8 bytes: count and a float32 sum; no spread, no extremes.
class CellBasic : public Cell
{
public:
    static constexpr int32_t Size = 8;

    int32_t attributeMask() const override { return 17; }
    int32_t byteSize() const override { return Size; }
    void clear() override;
    void merge(const Cell &other) override;
    void add(double value, bool accepted, double time, int32_t mode) override;
    double mean() const override;
    float minimum() const override;
    float maximum() const override;
    uint32_t count() const override;
    // Rejected soundings leave no trace in this kind, so the answer is constant.
    uint32_t rejectedCount() const override { return 0; }
    double standardDeviation() const override { return 0.0; }
    std::shared_ptr<Cell> clone() const override;

private:
    // Writes both fields together, so callers must compute the new sum from the old record before
    // the call.
    void set(uint32_t n, float sum);
};

} // namespace Tvl::Grid
