/*
 * Hands the base class a depth of 0.0, a velocity value of 10.0 and a horizontal correction that
 * starts switched on, and reports the kind CellOnly.
 */
#include "filter/filters/FilterRefraction.h"

namespace Tvl::Filter {

FilterRefraction::FilterRefraction()
    : SettingsOnlyFilter({ { QStringLiteral("RefractorDepth"), 0.0 },
        { QStringLiteral("RefractorSoundVelocity"), 10.0 },
        { QStringLiteral("HorizontalCorrection"), true } })
{ }

std::unique_ptr<FilterBase> FilterRefraction::clone() const
{
    return std::make_unique<FilterRefraction>(*this);
}

int FilterRefraction::getTypeId() const
{
    return typeId;
}

int FilterRefraction::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
