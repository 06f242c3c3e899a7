/*
 * Hands the base class a distance and an optional Z scale, which starts switched off, and reports
 * CellOnly with a border of five cells.
 */
#include "filter/filters/FilterEuclidean.h"

namespace Tvl::Filter {

FilterEuclidean::FilterEuclidean()
    : SettingsOnlyFilter({ { QStringLiteral("Distance"), 1.0 },
        { QStringLiteral("UseZScale"), false }, { QStringLiteral("ZScale"), 1.0 } })
{ }

std::unique_ptr<FilterBase> FilterEuclidean::clone() const
{
    return std::make_unique<FilterEuclidean>(*this);
}

int FilterEuclidean::getTypeId() const
{
    return typeId;
}

int FilterEuclidean::getExecutionKind() const
{
    return CellOnly;
}

// The border is constant; it does not follow the Distance setting.
int FilterEuclidean::getBorderCells() const
{
    return 5;
}

} // namespace Tvl::Filter
