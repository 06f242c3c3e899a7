#pragma once

#include "areas/GridFeatureCheck.h"
#include "areas/GridFeatureMarker.h"

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// Walks the grid's cells, tests the enabled conditions, keeps the worst markers of each
// condition and joins touching ones.
class GridFeatureSearch
{
public:
    GridFeatureSearch(Tvl::Grid::Grid &grid, const GridFeatureCheck &check);

    // Fills one list per condition; a cancel keeps what was found so far.
    void run(GridFeatureResult &result, Tvl::Util::IProgress *progress);

private:
    Tvl::Grid::Grid &m_grid;
    GridFeatureCheck m_check;
};
