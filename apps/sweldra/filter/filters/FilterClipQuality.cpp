#include "filter/filters/FilterClipQuality.h"

namespace Tvl::Filter {

FilterClipQuality::FilterClipQuality()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterClipQuality::clone() const
{
    return std::make_unique<FilterClipQuality>(*this);
}

int FilterClipQuality::getTypeId() const
{
    return typeId;
}

int FilterClipQuality::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter
