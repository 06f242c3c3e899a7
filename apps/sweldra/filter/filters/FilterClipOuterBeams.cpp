#include "filter/filters/FilterClipOuterBeams.h"

namespace Tvl::Filter {

FilterClipOuterBeams::FilterClipOuterBeams()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterClipOuterBeams::clone() const
{
    return std::make_unique<FilterClipOuterBeams>(*this);
}

int FilterClipOuterBeams::getTypeId() const
{
    return typeId;
}

int FilterClipOuterBeams::getExecutionKind() const
{
    return PingOnly;
}

bool FilterClipOuterBeams::needsBeamAngles() const
{
    return true;
}

} // namespace Tvl::Filter
