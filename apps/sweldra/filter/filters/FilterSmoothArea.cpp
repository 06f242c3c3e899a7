/*
 * Hands the base class two defaults and derives its border from the live SearchCellCount setting
 * instead of a constant.
 */
#include "filter/filters/FilterSmoothArea.h"

#include <cmath>

namespace Tvl::Filter {

FilterSmoothArea::FilterSmoothArea()
    : SettingsOnlyFilter({ { QStringLiteral("SearchCellCount"), 1.0 },
        { QStringLiteral("SmoothIntensity"), false } })
{ }

std::unique_ptr<FilterBase> FilterSmoothArea::clone() const
{
    return std::make_unique<FilterSmoothArea>(*this);
}

int FilterSmoothArea::getTypeId() const
{
    return typeId;
}

int FilterSmoothArea::getExecutionKind() const
{
    return CellOnly;
}

// Rounds up so that a partly covered cell counts in full: 1.0 gives 1, 1.2 gives 2.
int FilterSmoothArea::getBorderCells() const
{
    return int(std::ceil(m_settings.value(QStringLiteral("SearchCellCount")).toDouble()));
}

} // namespace Tvl::Filter
