/*
 * Hands the base class a point count of 25 and a multiplier of 1.0, and reports CellOnly with a
 * border of two cells.
 */
#include "filter/filters/FilterNearestNeighbor.h"

namespace Tvl::Filter {

FilterNearestNeighbor::FilterNearestNeighbor()
    : SettingsOnlyFilter(
        { { QStringLiteral("NumPoints"), 25 }, { QStringLiteral("Multiplier"), 1.0 } })
{ }

std::unique_ptr<FilterBase> FilterNearestNeighbor::clone() const
{
    return std::make_unique<FilterNearestNeighbor>(*this);
}

int FilterNearestNeighbor::getTypeId() const
{
    return typeId;
}

int FilterNearestNeighbor::getExecutionKind() const
{
    return CellOnly;
}

// A constant, so raising NumPoints does not widen the border.
int FilterNearestNeighbor::getBorderCells() const
{
    return 2;
}

} // namespace Tvl::Filter
