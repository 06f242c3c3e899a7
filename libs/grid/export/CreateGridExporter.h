#pragma once

#include <QString>

#include <memory>

namespace Tvl::Grid::Export {

class IGridExporter;

// The exporter of a format name: an own format ("TARVELIN - XYZ", ...), or for a name without
// "TARVELIN" the GDAL raster exporter with that driver. None for other names with "TARVELIN".
std::unique_ptr<IGridExporter> createGridExporter(const QString &format);

} // namespace Tvl::Grid::Export
