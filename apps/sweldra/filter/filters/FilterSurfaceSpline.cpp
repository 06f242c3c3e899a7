#include "filter/filters/FilterSurfaceSpline.h"

namespace Tvl::Filter {

FilterSurfaceSpline::FilterSurfaceSpline()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterSurfaceSpline::clone() const
{
    return std::make_unique<FilterSurfaceSpline>(*this);
}

int FilterSurfaceSpline::getTypeId() const
{
    return typeId;
}

int FilterSurfaceSpline::getExecutionKind() const
{
    return CellOnly;
}

int FilterSurfaceSpline::getBorderCells() const
{
    return 2;
}

} // namespace Tvl::Filter
