#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Abs. Height": keeps its settings; its work on soundings is not there yet.
class FilterClipHeight : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 17;

    FilterClipHeight();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
