#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Intensity": keeps its settings; its work on soundings is not there yet.
class FilterClipIntensity : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 30;

    FilterClipIntensity();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
