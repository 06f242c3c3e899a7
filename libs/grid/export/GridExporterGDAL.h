#pragma once

#include "grid/export/IGridExporter.h"

#include <QStringList>

#include <memory>

namespace Tvl::Grid::Export {

// Writes one layer as a raster through GDAL, named by a driver short name ("GTiff", "PNG"):
// one Float32 band of values or four Byte bands of the view's colours, georeferenced, built
// in memory and copied to the driver. The file and its side files (world file, statistics)
// appear only when the copy has succeeded.
class GridExporterGDAL : public IGridExporter
{
public:
    GridExporterGDAL();
    ~GridExporterGDAL() override;
    GridExporterGDAL(const GridExporterGDAL &) = delete;
    GridExporterGDAL &operator=(const GridExporterGDAL &) = delete;

    int init(const GridExportSettings &settings, IPingDataProvider *provider) override;
    void setViewProperties(const ViewProperties &properties, const View::ColorMap &map) override;
    bool run(Grid &grid, const QList<Math::PolyLine3D> &polygons, const QString &suffix,
        Util::IProgress *progress) override;
    int stepCount() const override { return 2; }
    QString errorText() const override;
    bool heldNoCells() const override;

    // The creation options the settings' driver is given ("KEY=VALUE"), as GDAL takes them.
    static QStringList creationOptions(const GridExportSettings &settings);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Tvl::Grid::Export
