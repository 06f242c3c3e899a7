#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Edit Classification": keeps its settings; its work on soundings is not there yet.
class FilterEditClassification : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 29;

    FilterEditClassification();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
