/*
 * Hands the base class an overlap mode and two beam-angle settings, and reports CellOnly with two
 * extra needs: beam angles and more than one file.
 */
#include "filter/filters/FilterOverlapFix.h"

namespace Tvl::Filter {

// WeightingBeamAngle starts as an integer, MinimumBeamAngle as a double.
FilterOverlapFix::FilterOverlapFix()
    : SettingsOnlyFilter({ { QStringLiteral("OverlapMode"), 1 },
        { QStringLiteral("WeightingBeamAngle"), 5 }, { QStringLiteral("MinimumBeamAngle"), 45.0 } })
{ }

std::unique_ptr<FilterBase> FilterOverlapFix::clone() const
{
    return std::make_unique<FilterOverlapFix>(*this);
}

int FilterOverlapFix::getTypeId() const
{
    return typeId;
}

int FilterOverlapFix::getExecutionKind() const
{
    return CellOnly;
}

bool FilterOverlapFix::needsBeamAngles() const
{
    return true;
}

bool FilterOverlapFix::needsMultipleFiles() const
{
    return true;
}

} // namespace Tvl::Filter
