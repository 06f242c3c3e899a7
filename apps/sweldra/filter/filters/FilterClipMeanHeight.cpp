#include "filter/filters/FilterClipMeanHeight.h"

namespace Tvl::Filter {

FilterClipMeanHeight::FilterClipMeanHeight()
    : SettingsOnlyFilter(
        { { QStringLiteral("ThresholdMode"), 0 }, { QStringLiteral("Threshold"), 1.0 },
            { QStringLiteral("Multiplier"), 1.0 }, { QStringLiteral("NeighborCount"), 0 } })
{ }

std::unique_ptr<FilterBase> FilterClipMeanHeight::clone() const
{
    return std::make_unique<FilterClipMeanHeight>(*this);
}

int FilterClipMeanHeight::getTypeId() const
{
    return typeId;
}

int FilterClipMeanHeight::getExecutionKind() const
{
    return CellOnly;
}

int FilterClipMeanHeight::getBorderCells() const
{
    const int count = m_settings.value(QStringLiteral("NeighborCount")).toInt();
    // The local mean reaches half a cell into the neighbours even without rings of its own.
    return count == 0 ? 1 : count;
}

} // namespace Tvl::Filter
