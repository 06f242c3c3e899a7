#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Slope Filter": keeps its settings; its work on soundings is not there yet.
class FilterNearestNeighbor : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 19;

    FilterNearestNeighbor();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
