#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Reducer (Ping Based)": keeps its settings; its work on soundings is not there yet.
class FilterReducePing : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 38;

    FilterReducePing();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool needsBeamAngles() const override;
};

} // namespace Tvl::Filter
