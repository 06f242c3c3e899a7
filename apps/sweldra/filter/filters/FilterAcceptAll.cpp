#include "filter/filters/FilterAcceptAll.h"

namespace Tvl::Filter {

FilterAcceptAll::FilterAcceptAll()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterAcceptAll::clone() const
{
    return std::make_unique<FilterAcceptAll>(*this);
}

int FilterAcceptAll::getTypeId() const
{
    return typeId;
}

int FilterAcceptAll::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
