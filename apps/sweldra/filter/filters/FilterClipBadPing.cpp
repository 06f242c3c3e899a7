/*
 * Sets up a filter with a single setting, a reject count of 50 by default, that can run on pings
 * or on cells.
 */
#include "filter/filters/FilterClipBadPing.h"

namespace Tvl::Filter {

FilterClipBadPing::FilterClipBadPing()
    : SettingsOnlyFilter({ { QStringLiteral("MinimumRejectCount"), 50 } })
{ }

std::unique_ptr<FilterBase> FilterClipBadPing::clone() const
{
    return std::make_unique<FilterClipBadPing>(*this);
}

int FilterClipBadPing::getTypeId() const
{
    return typeId;
}

int FilterClipBadPing::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
