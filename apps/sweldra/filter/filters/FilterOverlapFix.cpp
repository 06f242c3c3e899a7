#include "filter/filters/FilterOverlapFix.h"

namespace Tvl::Filter {

FilterOverlapFix::FilterOverlapFix()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterOverlapFix::clone() const
{
    return std::make_unique<FilterOverlapFix>(*this);
}

int FilterOverlapFix::getTypeId() const
{
    return typeId;
}

int FilterOverlapFix::getExecutionKind() const
{
    return CellOnly;
}

bool FilterOverlapFix::needsBeamAngles() const
{
    return true;
}

bool FilterOverlapFix::needsMultipleFiles() const
{
    return true;
}

} // namespace Tvl::Filter
