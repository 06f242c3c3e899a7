#pragma once

#include "filter/SettingsOnlyFilter.h"

namespace Tvl::Filter {

// "Lonely Cells": keeps its settings; its work on soundings is not there yet.
class FilterLonelyCells : public SettingsOnlyFilter
{
public:
    static constexpr int typeId = 26;

    FilterLonelyCells();

    std::unique_ptr<FilterBase> clone() const override;
    int getTypeId() const override;
    int getExecutionKind() const override;
    int getBorderCells() const override;
};

} // namespace Tvl::Filter
