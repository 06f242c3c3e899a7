#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace Tvl::Grid::Contouring {

// What the contour export traces and where it writes.
struct ContourExportOptions
{
    int32_t CellAttribute = 1;
    // The contouring's cell size (the export sets the grid's; the exporter does not read it).
    double CellSize = 10.0;
    double Base = 0.0;
    double FixedInterval = 1.0;
    // Contours whose bounding rectangle is narrower or lower than this are dropped.
    double MinContourDimension = 25.0;
    bool IgnoreSmallContours = true;
    // Used instead of the interval when not empty.
    std::vector<double> Levels;
    QString driverName;
    QString outputPath;
};

} // namespace Tvl::Grid::Contouring
