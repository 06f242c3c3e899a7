#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Area Outlier": keeps its settings; its work on soundings is not there yet.
class FilterAreaStatOutlierReject : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 21;

    FilterAreaStatOutlierReject();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
