#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Basic Ping Blocking": keeps its settings; its work on soundings is not there yet.
class FilterClipPing : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 14;

    FilterClipPing();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    bool needsBeamAngles() const override;
};

} // namespace Tvl::Filter
