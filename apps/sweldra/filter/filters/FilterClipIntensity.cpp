/*
 * Defines a cell-only filter whose border width follows one of its own settings, so it can change
 * after construction.
 */
#include "filter/filters/FilterClipIntensity.h"

namespace Tvl::Filter {

FilterClipIntensity::FilterClipIntensity()
    : SettingsOnlyFilter({ { QStringLiteral("Mode"), 0 }, { QStringLiteral("AbsMin"), 0.0 },
        { QStringLiteral("AbsMax"), 100.0 }, { QStringLiteral("SDMultiplier"), 2.0 },
        { QStringLiteral("NeighborCount"), 0 } })
{ }

std::unique_ptr<FilterBase> FilterClipIntensity::clone() const
{
    return std::make_unique<FilterClipIntensity>(*this);
}

int FilterClipIntensity::getTypeId() const
{
    return typeId;
}

int FilterClipIntensity::getExecutionKind() const
{
    return CellOnly;
}

int FilterClipIntensity::getBorderCells() const
{
    // Read on each call: the default 0 asks for no border, 2 asks for two cells. A value that
    // cannot be converted also gives 0.
    return m_settings.value(QStringLiteral("NeighborCount")).toInt();
}

} // namespace Tvl::Filter
