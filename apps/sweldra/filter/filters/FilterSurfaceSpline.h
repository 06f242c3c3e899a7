#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Surface Spline": keeps its settings; its work on soundings is not there yet.
class FilterSurfaceSpline : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 23;

    FilterSurfaceSpline();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
