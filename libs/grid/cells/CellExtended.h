#pragma once

#include "grid/cells/CellFull.h"

namespace Tvl::Grid {

// CellFull followed by the oldest and newest time in whole seconds (40 bytes).
class CellExtended : public CellFull
{
public:
    static constexpr int32_t Size = 40;

    int32_t attributeMask() const override { return 255; }
    int32_t byteSize() const override { return Size; }
    void merge(const Cell &other) override;
    // Times are cut to whole seconds before they are stored or compared, so a value at
    // 1000.5 is not newer than a cell whose newest time is 1000.
    void add(double value, bool accepted, double time, int32_t mode) override;
    void addAt(char *record, double value, bool accepted, double time, int32_t mode) override;
    double oldestTime() const override;
    double newestTime() const override;
    std::shared_ptr<Cell> clone() const override;

private:
    uint32_t oldest() const;
    uint32_t newest() const;
    void setTimes(uint32_t oldestTime, uint32_t newestTime);
};

} // namespace Tvl::Grid
