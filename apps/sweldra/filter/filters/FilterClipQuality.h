#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Quality": keeps its settings; its work on soundings is not there yet.
class FilterClipQuality : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 35;

    FilterClipQuality();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
