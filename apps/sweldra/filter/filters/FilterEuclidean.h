#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Isolated Cluster": keeps its settings; its work on soundings is not there yet.
class FilterEuclidean : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 25;

    FilterEuclidean();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
