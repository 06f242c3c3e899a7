/*
 * Hands the base class five defaults, among them a MaxZOffset of 0.25 and a Smoothing of 40, and
 * reports CellOnly with a border of two cells.
 */
#include "filter/filters/FilterSurfaceSpline.h"

namespace Tvl::Filter {

FilterSurfaceSpline::FilterSurfaceSpline()
    : SettingsOnlyFilter({ { QStringLiteral("UseOnlyCellCenters"), true },
        { QStringLiteral("Mode"), 1 }, { QStringLiteral("Standard"), 1 },
        { QStringLiteral("MaxZOffset"), 0.25 }, { QStringLiteral("Smoothing"), 40 } })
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

// The border is the same for every Mode and Smoothing value.
int FilterSurfaceSpline::getBorderCells() const
{
    return 2;
}

} // namespace Tvl::Filter
