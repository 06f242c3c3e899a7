/*
 * Defines a filter for pings or cells with four pairs of limits, for depth, range, sector and
 * across. Each pair has its own switch, and all four start off, so the default limits come with no
 * clipping selected.
 */
#include "filter/filters/FilterClipPing.h"

namespace Tvl::Filter {

FilterClipPing::FilterClipPing()
    : SettingsOnlyFilter(
        { { QStringLiteral("ClipDepth"), false }, { QStringLiteral("MinDepth"), 1.0 },
            { QStringLiteral("MaxDepth"), 100.0 }, { QStringLiteral("ClipRange"), false },
            { QStringLiteral("MinRange"), 1.0 }, { QStringLiteral("MaxRange"), 200.0 },
            { QStringLiteral("ClipSector"), false }, { QStringLiteral("MinSector"), -60.0 },
            { QStringLiteral("MaxSector"), 60.0 }, { QStringLiteral("ClipAcross"), false },
            { QStringLiteral("MinAcross"), -100.0 }, { QStringLiteral("MaxAcross"), 100.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipPing::clone() const
{
    return std::make_unique<FilterClipPing>(*this);
}

int FilterClipPing::getTypeId() const
{
    return typeId;
}

int FilterClipPing::getExecutionKind() const
{
    return PingOrCell;
}

bool FilterClipPing::needsBeamAngles() const
{
    // Does not depend on ClipSector, so the angles are requested even while that switch is off.
    return true;
}

} // namespace Tvl::Filter
