#pragma once

#include "geodesy/GdalDatasetPtr.h"
#include "grid/export/contours/ContourExportOptions.h"
#include "math/CRSDef.h"
#include "math/PointInPolygon.h"

#include <cstdint>
#include <vector>

class GDALDriver;

namespace Tvl::Math {
class PolyLine3D;
}
namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {
class Grid;
}

namespace Tvl::Grid::Contouring {

// Traces one cell attribute of a grid into contour lines: the cells go into an in-memory raster
// (row 0 at the north, 999999 where there is no value), GDAL's contour generator traces lines
// into an in-memory layer, and the lines are written to a vector file of the chosen driver.
class GridExporterContours
{
public:
    GridExporterContours();
    virtual ~GridExporterContours();
    GridExporterContours(const GridExporterContours &) = delete;
    GridExporterContours &operator=(const GridExporterContours &) = delete;

    // False when GDAL has no "MEM" driver.
    bool init(const ContourExportOptions &options, const Math::CRSDef &crs);
    // True when the file was written; false on a cancel or any failure.
    bool run(Grid &grid, const Math::PolyLine3D &area, Util::IProgress *progress);
    // Why the last run's file was not written (the writer's reason, naming the file); empty
    // where it gave none.
    QString errorText() const { return m_errorText; }
    // The in-memory contours (a "Memory" data set with the layer "contours"), every vertex at
    // its line's level; null on failure.
    GDALWrapper::GdalDatasetPtr createContours(
        Grid &grid, const Math::PolyLine3D &area, Util::IProgress *progress);

    static constexpr float NoValue = 999999.0f;

    // The raster window of the last collection (tests).
    int32_t firstColumn() const { return m_firstColumn; }
    int32_t firstRow() const { return m_firstRow; }
    int32_t columns() const { return m_columns; }
    int32_t rows() const { return m_rows; }

private:
    GDALWrapper::GdalDatasetPtr collectCells(
        Grid &grid, const Math::PolyLine3D &area, Util::IProgress &progress);
    GDALWrapper::GdalDatasetPtr contourData(
        Grid &grid, const Math::PolyLine3D &area, Util::IProgress &progress, bool withLevels);
    GDALWrapper::GdalDatasetPtr calculate(
        GDALDataset &raster, Util::IProgress &progress, bool withLevels);
    bool save(GDALDataset *contours, Util::IProgress &progress);

    ContourExportOptions m_options;
    Math::CRSDef m_crs;
    GDALDriver *m_driver = nullptr;
    Math::PointInPolygon m_area;
    int32_t m_firstColumn = 0;
    int32_t m_lastColumn = -1;
    int32_t m_firstRow = 0;
    int32_t m_lastRow = -1;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::vector<float> m_values;
    QString m_errorText;
};

} // namespace Tvl::Grid::Contouring
