#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Mean Height": keeps its settings; its work on soundings is not there yet.
class FilterClipMeanHeight : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 18;

    FilterClipMeanHeight();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
