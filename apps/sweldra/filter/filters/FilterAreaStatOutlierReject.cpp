/*
 * Defines a cell-only filter with a point count and a multiplier as settings, and a fixed border.
 */
#include "filter/filters/FilterAreaStatOutlierReject.h"

namespace Tvl::Filter {

FilterAreaStatOutlierReject::FilterAreaStatOutlierReject()
    : SettingsOnlyFilter(
        { { QStringLiteral("NumPoints"), 25 }, { QStringLiteral("Multiplier"), 1.0 } })
{ }

std::unique_ptr<FilterBase> FilterAreaStatOutlierReject::clone() const
{
    return std::make_unique<FilterAreaStatOutlierReject>(*this);
}

int FilterAreaStatOutlierReject::getTypeId() const
{
    return typeId;
}

int FilterAreaStatOutlierReject::getExecutionKind() const
{
    return CellOnly;
}

int FilterAreaStatOutlierReject::getBorderCells() const
{
    // Constant, so changing NumPoints or Multiplier does not alter how many border cells are
    // reported.
    return 2;
}

} // namespace Tvl::Filter
