/*
 * Hands the base class a minimum count of 50 and separate horizontal and vertical voxel sizes, 0.2
 * and 0.05, and reports the kind CellOnly.
 */
#include "filter/filters/FilterVoxelReducer.h"

namespace Tvl::Filter {

FilterVoxelReducer::FilterVoxelReducer()
    : SettingsOnlyFilter({ { QStringLiteral("MinCellCount"), 50 },
        { QStringLiteral("VoxelSizeH"), 0.2 }, { QStringLiteral("VoxelSizeV"), 0.05 } })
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
