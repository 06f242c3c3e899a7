#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Time": keeps its settings; its work on soundings is not there yet.
class FilterClipTime : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 31;

    FilterClipTime();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
