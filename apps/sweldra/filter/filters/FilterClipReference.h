#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Grid Reference": keeps its settings; its work on soundings is not there yet.
class FilterClipReference : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 27;

    FilterClipReference();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool needsGridReference() const override;
};

} // namespace Tvl::Filter
