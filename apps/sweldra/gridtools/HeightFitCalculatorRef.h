#pragma once

#include "grid/fit/HeightFitCalculatorBase.h"

class SpatialAccessor;

// "Auto Fit to Reference": per file the mean difference between its accepted soundings and the
// reference layer's cells under them, negated.
class HeightFitCalculatorRef : public Tvl::Grid::HeightFitCalculatorBase
{
public:
    explicit HeightFitCalculatorRef(SpatialAccessor &accessor);

    // One entry per enabled file (0 without reference cells under it); empty when cancelled.
    ShiftMap calculate(Tvl::Util::IProgress *progress) override;
    OverlapList overlappingFiles() override { return {}; }
    bool gridFile(Tvl::Grid::GridUpdater &, int32_t, Tvl::Util::IProgress *) override { return true; }

private:
    SpatialAccessor &m_accessor;
};
