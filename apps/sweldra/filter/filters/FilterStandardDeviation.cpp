/*
 * Hands the base class a deviation limit, a minimum of 2 hits per cell and a per-file Z shift that
 * starts switched off, and reports the kind CellOnly.
 */
#include "filter/filters/FilterStandardDeviation.h"

namespace Tvl::Filter {

FilterStandardDeviation::FilterStandardDeviation()
    : SettingsOnlyFilter({ { QStringLiteral("MaxStdDev"), 0.25510204081632654 },
        { QStringLiteral("MinHitsPerCell"), 2 }, { QStringLiteral("ShiftZPerFile"), false } })
{ }

std::unique_ptr<FilterBase> FilterStandardDeviation::clone() const
{
    return std::make_unique<FilterStandardDeviation>(*this);
}

int FilterStandardDeviation::getTypeId() const
{
    return typeId;
}

int FilterStandardDeviation::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
