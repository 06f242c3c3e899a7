#pragma once

namespace Tvl::Grid {

class Grid;

// Adds the cells of a grid built over one file (same cell size, partitions on the same lattice)
// to the target grid, layer by layer and cell by cell. A target without origin takes the
// source's geometry first.
class GridMerger
{
public:
    explicit GridMerger(Grid &target);

    // False (and nothing merged) for a source without cells in its first layer and when the
    // geometries differ; the caller must then rebuild the target from the points.
    bool merge(const Grid &source);

private:
    Grid &m_target;
};

} // namespace Tvl::Grid
