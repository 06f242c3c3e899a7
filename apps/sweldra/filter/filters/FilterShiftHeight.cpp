/*
 * Hands the base class one default, a Shift of 1.0, and reports its own type id with the kind
 * CellOnly.
 */
#include "filter/filters/FilterShiftHeight.h"

namespace Tvl::Filter {

FilterShiftHeight::FilterShiftHeight()
    : SettingsOnlyFilter({ { QStringLiteral("Shift"), 1.0 } })
{ }

std::unique_ptr<FilterBase> FilterShiftHeight::clone() const
{
    return std::make_unique<FilterShiftHeight>(*this);
}

int FilterShiftHeight::getTypeId() const
{
    return typeId;
}

int FilterShiftHeight::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
