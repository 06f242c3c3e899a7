#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Reducer (Voxel Based)": keeps its settings; its work on soundings is not there yet.
class FilterVoxelReducer : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 24;

    FilterVoxelReducer();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
