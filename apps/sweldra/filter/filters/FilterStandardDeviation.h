#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "95% Conf. Level": keeps its settings; its work on soundings is not there yet.
class FilterStandardDeviation : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 12;

    FilterStandardDeviation();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
