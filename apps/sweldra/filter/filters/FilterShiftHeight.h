#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Shift Height": keeps its settings; its work on soundings is not there yet.
class FilterShiftHeight : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 33;

    FilterShiftHeight();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
