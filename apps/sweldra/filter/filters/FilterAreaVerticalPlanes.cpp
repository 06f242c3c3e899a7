#include "filter/filters/FilterAreaVerticalPlanes.h"

namespace Tvl::Filter {

FilterAreaVerticalPlanes::FilterAreaVerticalPlanes()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterAreaVerticalPlanes::clone() const
{
    return std::make_unique<FilterAreaVerticalPlanes>(*this);
}

int FilterAreaVerticalPlanes::getTypeId() const
{
    return typeId;
}

int FilterAreaVerticalPlanes::getExecutionKind() const
{
    return CellOnly;
}

bool FilterAreaVerticalPlanes::isInspectionAreaOnly() const
{
    return true;
}

} // namespace Tvl::Filter
