#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Reset Modifications": keeps its settings; its work on soundings is not there yet.
class FilterAcceptAll : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 13;

    FilterAcceptAll();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
