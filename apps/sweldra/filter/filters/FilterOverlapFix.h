#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Overlap Fixer": keeps its settings; its work on soundings is not there yet.
class FilterOverlapFix : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 20;

    FilterOverlapFix();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool needsBeamAngles() const override;
    bool needsMultipleFiles() const override;
};

} // namespace Tvl::Filter
