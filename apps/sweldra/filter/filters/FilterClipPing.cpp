#include "filter/filters/FilterClipPing.h"

namespace Tvl::Filter {

FilterClipPing::FilterClipPing()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterClipPing::clone() const
{
    return std::make_unique<FilterClipPing>(*this);
}

int FilterClipPing::getTypeId() const
{
    return typeId;
}

int FilterClipPing::getExecutionKind() const
{
    return PingOrCell;
}

bool FilterClipPing::needsBeamAngles() const
{
    return true;
}

} // namespace Tvl::Filter
