#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Vertical Plane": keeps its settings; its work on soundings is not there yet.
class FilterAreaVerticalPlanes : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 22;

    FilterAreaVerticalPlanes();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool isInspectionAreaOnly() const override;
};

} // namespace Tvl::Filter
