#include "filter/filters/FilterStandardDeviation.h"

namespace Tvl::Filter {

FilterStandardDeviation::FilterStandardDeviation()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterStandardDeviation::clone() const
{
    return std::make_unique<FilterStandardDeviation>(*this);
}

int FilterStandardDeviation::getTypeId() const
{
    return typeId;
}

int FilterStandardDeviation::getExecutionKind() const
{
    return CellOnly;
}

} // namespace Tvl::Filter
