/*
 * Sets up a filter for pings or cells with a mode and two height limits, which by default span
 * -20.0 to 0.0.
 */
#include "filter/filters/FilterClipHeight.h"

namespace Tvl::Filter {

FilterClipHeight::FilterClipHeight()
    : SettingsOnlyFilter({ { QStringLiteral("ClipMode"), 0 }, { QStringLiteral("MaxHeight"), 0.0 },
        { QStringLiteral("MinHeight"), -20.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipHeight::clone() const
{
    return std::make_unique<FilterClipHeight>(*this);
}

int FilterClipHeight::getTypeId() const
{
    return typeId;
}

int FilterClipHeight::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
