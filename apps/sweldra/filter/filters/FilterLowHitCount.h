#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Low Hit Count": keeps its settings; its work on soundings is not there yet.
class FilterLowHitCount : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 11;

    FilterLowHitCount();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
