#include "filter/filters/FilterInvertedCloth.h"

namespace Tvl::Filter {

FilterInvertedCloth::FilterInvertedCloth()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterInvertedCloth::clone() const
{
    return std::make_unique<FilterInvertedCloth>(*this);
}

int FilterInvertedCloth::getTypeId() const
{
    return typeId;
}

int FilterInvertedCloth::getExecutionKind() const
{
    return CellOnly;
}

int FilterInvertedCloth::getBorderCells() const
{
    return 5;
}

} // namespace Tvl::Filter
