#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Clip Bad Ping": keeps its settings; its work on soundings is not there yet.
class FilterClipBadPing : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 32;

    FilterClipBadPing();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
