#pragma once

#include <QString>

class GridHandling;

namespace Tvl::Grid {
class Grid;
}

// Runs the export job on the online grid to a GeoTIFF at path and checks, through GDAL, that
// the raster covers the cells of layer 0 of the expected grid, holds each cell's mean at its
// place (row 0 the northernmost) and NoData everywhere else.
void expectGeoTiffOfCells(GridHandling &online, Tvl::Grid::Grid &expected, const QString &path);
