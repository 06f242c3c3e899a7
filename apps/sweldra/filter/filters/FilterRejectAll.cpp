/*
 * Has no settings of its own, so the base class gets no defaults; reports the kind PingOnly.
 */
#include "filter/filters/FilterRejectAll.h"

namespace Tvl::Filter {

FilterRejectAll::FilterRejectAll()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterRejectAll::clone() const
{
    return std::make_unique<FilterRejectAll>(*this);
}

int FilterRejectAll::getTypeId() const
{
    return typeId;
}

int FilterRejectAll::getExecutionKind() const
{
    return PingOnly;
}

} // namespace Tvl::Filter
