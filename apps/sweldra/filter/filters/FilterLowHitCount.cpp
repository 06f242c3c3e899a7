/*
 * Hands the base class a minimum hit count of 10 and a beam angle of 60.0 whose UseBeamAngle
 * switch starts off, and reports the kind CellOnly.
 */
#include "filter/filters/FilterLowHitCount.h"

namespace Tvl::Filter {

FilterLowHitCount::FilterLowHitCount()
    : SettingsOnlyFilter({ { QStringLiteral("MinHitCountPerCell"), 10 },
        { QStringLiteral("UseBeamAngle"), false }, { QStringLiteral("BeamAngle"), 60.0 } })
{ }

std::unique_ptr<FilterBase> FilterLowHitCount::clone() const
{
    return std::make_unique<FilterLowHitCount>(*this);
}

int FilterLowHitCount::getTypeId() const
{
    return typeId;
}

int FilterLowHitCount::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
