#pragma once

#include "grid/cells/Cell.h"

namespace Tvl::Grid {

// 32 bytes: accepted and rejected counts, sum and sum of squares, minimum and maximum.
class CellFull : public Cell
{
public:
    static constexpr int32_t Size = 32;

    int32_t attributeMask() const override { return 63; }
    int32_t byteSize() const override { return Size; }
    void clear() override;
    void merge(const Cell &other) override;
    void add(double value, bool accepted, double time, int32_t mode) override;
    void addAt(char *record, double value, bool accepted, double time, int32_t mode) override;
    double mean() const override;
    float minimum() const override;
    float maximum() const override;
    uint32_t count() const override;
    uint32_t rejectedCount() const override;
    double standardDeviation() const override;
    std::shared_ptr<Cell> clone() const override;

protected:
    void addRejected();
    // Mode 1 on the statistics.
    void accumulate(double value);
    // Mode 2: true when the cell took the value.
    bool fillWhenDeeper(double value);
    void becomeOne(double value);
    double sum() const;
    double sumOfSquares() const;
};

} // namespace Tvl::Grid
