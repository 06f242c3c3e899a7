/*
 * Defines a filter that runs on pings only and asks for beam angles. Both sides are switched on by
 * default, with relative range selected.
 */
#include "filter/filters/FilterClipOuterBeams.h"

namespace Tvl::Filter {

FilterClipOuterBeams::FilterClipOuterBeams()
    : SettingsOnlyFilter({ { QStringLiteral("ClipPort"), true },
        { QStringLiteral("ClipStarboard"), true }, { QStringLiteral("UseRelativeRange"), true },
        { QStringLiteral("ClipPercentage"), 5 }, { QStringLiteral("ClipDistance"), 2.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipOuterBeams::clone() const
{
    return std::make_unique<FilterClipOuterBeams>(*this);
}

int FilterClipOuterBeams::getTypeId() const
{
    return typeId;
}

int FilterClipOuterBeams::getExecutionKind() const
{
    return PingOnly;
}

bool FilterClipOuterBeams::needsBeamAngles() const
{
    // Asked for whatever the settings are, even with UseRelativeRange on or both sides switched
    // off.
    return true;
}

} // namespace Tvl::Filter
