#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Outerbeams": keeps its settings; its work on soundings is not there yet.
class FilterClipOuterBeams : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 37;

    FilterClipOuterBeams();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool needsBeamAngles() const override;
};

} // namespace Tvl::Filter
