#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Reject All": keeps its settings; its work on soundings is not there yet.
class FilterRejectAll : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 15;

    FilterRejectAll();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
