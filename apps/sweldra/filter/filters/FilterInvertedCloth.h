#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Inverted Cloth(Vegetation)": keeps its settings; its work on soundings is not there yet.
class FilterInvertedCloth : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 36;

    FilterInvertedCloth();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
