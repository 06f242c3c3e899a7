#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Refraction Correction": keeps its settings; its work on soundings is not there yet.
class FilterRefraction : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 28;

    FilterRefraction();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
