#pragma once

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"

#include <functional>

namespace Tvl::ViewLayers::Testing {

// Partition (0, 0) of a grid with this origin spans [0, 128) x [0, 128) in 1 m cells.
inline void placeOrigin(Grid::Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

inline Data::PingBeam sounding(double x, double y, double z)
{
    Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    return beam;
}

// One sounding at the centre of every cell of the rectangle [x0, x1) x [y0, y1), its height
// from the cell centre.
inline void fillCells(Grid::Grid &grid, int layer, int x0, int y0, int x1, int y1,
    const std::function<double(double, double)> &height)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            grid.layer(layer)->addValue(sounding(x + 0.5, y + 0.5, height(x + 0.5, y + 0.5)));
    }
}

} // namespace Tvl::ViewLayers::Testing
