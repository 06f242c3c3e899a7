#include "filter/filters/FilterVoxelReducer.h"

namespace Tvl::Filter {

FilterVoxelReducer::FilterVoxelReducer()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterVoxelReducer::clone() const
{
    return std::make_unique<FilterVoxelReducer>(*this);
}

int FilterVoxelReducer::getTypeId() const
{
    return typeId;
}

int FilterVoxelReducer::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
