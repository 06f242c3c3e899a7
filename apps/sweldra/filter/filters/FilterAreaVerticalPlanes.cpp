/*
 * Defines a cell-only filter whose settings pair a remove switch with a classify switch and a
 * class id, once for behind the plane and once for inside it. By default both remove switches are
 * on and both classify switches are off.
 */
#include "filter/filters/FilterAreaVerticalPlanes.h"

namespace Tvl::Filter {

FilterAreaVerticalPlanes::FilterAreaVerticalPlanes()
    : SettingsOnlyFilter({ { QStringLiteral("VerticalAngle"), 10.0 },
        { QStringLiteral("PlaneThickness"), 0.15 }, { QStringLiteral("MinimumHeight"), 1.0 },
        { QStringLiteral("RemoveBehindPlane"), true },
        { QStringLiteral("ClassifyBehindPlane"), false },
        { QStringLiteral("ClassIDBehindPlane"), 0 }, { QStringLiteral("RemoveInsidePlane"), true },
        { QStringLiteral("ClassifyInsidePlane"), false },
        { QStringLiteral("ClassIDInsidePlane"), 0 } })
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
    // Holds for every combination of settings, as none of them is consulted here.
    return true;
}

} // namespace Tvl::Filter
