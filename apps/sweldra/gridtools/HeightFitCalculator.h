#pragma once

#include "grid/fit/HeightFitCalculatorBase.h"

class SpatialAccessor;

// "Auto Fit": the files of the open project fitted to each other. The accessor is not owned
// and must outlive the calculator.
class HeightFitCalculator : public Tvl::Grid::HeightFitCalculatorBase
{
public:
    explicit HeightFitCalculator(SpatialAccessor &accessor);

    OverlapList overlappingFiles() override;
    bool gridFile(Tvl::Grid::GridUpdater &tool, int32_t fileId, Tvl::Util::IProgress *progress) override;

    // The lattice of the accessor's grid: (0, 0) for a grid without extent.
    static void projectLattice(SpatialAccessor &accessor, double &cellSize, double &x, double &y);

protected:
    SpatialAccessor &m_accessor;
};
