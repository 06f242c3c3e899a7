/*
 * Sets up a filter for pings or cells with a mode and an absolute minimum and maximum, 0.0 and
 * 100.0 by default.
 */
#include "filter/filters/FilterClipQuality.h"

namespace Tvl::Filter {

FilterClipQuality::FilterClipQuality()
    : SettingsOnlyFilter({ { QStringLiteral("Mode"), 0 }, { QStringLiteral("AbsMin"), 0.0 },
        { QStringLiteral("AbsMax"), 100.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipQuality::clone() const
{
    return std::make_unique<FilterClipQuality>(*this);
}

int FilterClipQuality::getTypeId() const
{
    return typeId;
}

int FilterClipQuality::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
