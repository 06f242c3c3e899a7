#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Smooth Area": keeps its settings; its work on soundings is not there yet.
class FilterSmoothArea : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 34;

    FilterSmoothArea();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
