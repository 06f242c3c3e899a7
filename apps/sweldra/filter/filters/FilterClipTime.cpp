/*
 * Hands the base class one default, a TimeSpan of 600.0, and reports its own type id with the kind
 * CellOnly.
 */
#include "filter/filters/FilterClipTime.h"

namespace Tvl::Filter {

FilterClipTime::FilterClipTime()
    : SettingsOnlyFilter({ { QStringLiteral("TimeSpan"), 600.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipTime::clone() const
{
    return std::make_unique<FilterClipTime>(*this);
}

int FilterClipTime::getTypeId() const
{
    return typeId;
}

int FilterClipTime::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
