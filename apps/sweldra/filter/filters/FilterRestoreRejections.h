#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Reject Restored": keeps its settings; its work on soundings is not there yet.
class FilterRestoreRejections : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 16;

    FilterRestoreRejections();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
};

} // namespace Tvl::Filter
