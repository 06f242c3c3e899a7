#include "filter/filters/FilterEditClassification.h"

namespace Tvl::Filter {

FilterEditClassification::FilterEditClassification()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterEditClassification::clone() const
{
    return std::make_unique<FilterEditClassification>(*this);
}

int FilterEditClassification::getTypeId() const
{
    return typeId;
}

int FilterEditClassification::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
