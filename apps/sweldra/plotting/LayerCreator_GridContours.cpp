#include "plotting/LayerCreator_GridContours.h"

#include "geodesy/cad/CadFileReader.h"
#include "grid/export/contours/GridExporterContours.h"
#include "util/ProgressDummy.h"
#include "util/areas/CadObjectCollection.h"
#include "viewlayers/ContouringOptions.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace Tvl::Plotting {

namespace {

ViewLayers::ContouringOptions contouringOptions(const QVariantMap &properties)
{
    ViewLayers::ContouringOptions options;
    ViewLayers::readContouringOptions(options, properties);
    return options;
}

} // namespace

GridRequest LayerCreator_GridContours::gridRequest() const
{
    const ViewLayers::ContouringOptions options = contouringOptions(layerSettings.properties);
    GridRequest request;
    request.cellSize = options.cellSize;
    request.attribute = options.cellAttribute;
    request.wantsGrid = true;
    return request;
}

bool LayerCreator_GridContours::draw(
    QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid, Util::IProgress *)
{
    if (!grid)
        return false;
    m_grid = grid;
    const ViewLayers::ContouringOptions read = contouringOptions(layerSettings.properties);
    Grid::Contouring::ContourExportOptions options;
    options.CellAttribute = read.cellAttribute;
    options.CellSize = read.cellSize;
    options.Base = read.base;
    options.FixedInterval = read.fixedInterval;
    options.MinContourDimension = read.minContourDimension;
    options.IgnoreSmallContours = read.ignoreSmallContours;
    options.Levels.assign(read.levels.begin(), read.levels.end());
    // "MEM" is raster-only: the contour lines need the in-memory vector driver.
    options.driverName = QStringLiteral("Memory");
    options.outputPath = QStringLiteral("PlotContours");

    Grid::Contouring::GridExporterContours exporter;
    if (!exporter.init(options, Math::CRSDef()))
        return false;
    Util::ProgressDummy quiet;
    GDALWrapper::GdalDatasetPtr contours
        = exporter.createContours(*m_grid, plotDef.boundary.toPolyLine(), &quiet);
    if (!contours)
        return false;
    Util::CadObjectCollection lines;
    // Pieces of two vertices are the slivers the tracer leaves at cell corners.
    const bool linesRead = GDALWrapper::CadFileReader(contours.get(), &lines, 3, false).read();
    contours.reset();
    if (!linesRead)
        return false;

    QPen pen(layerSettings.properties.value(QStringLiteral("PenColor"), QColor(Qt::black)).value<QColor>());
    pen.setWidth(std::max(1, layerSettings.properties.value(QStringLiteral("PenWidth"), 1).toInt()));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    pen.setCosmetic(true);
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setWorldTransform(plotDef.viewPort().worldToScreen());
    for (const Util::CadObject &object : lines.objects) {
        for (const Math::PolyLine3D &line : object.lines) {
            QPolygonF points;
            points.reserve(int(line.count()));
            for (uint32_t i = 0; i < line.count(); ++i)
                points.append(QPointF(line[i].x, line[i].y));
            painter.drawPolyline(points);
        }
    }
    painter.end();
    return true;
}

} // namespace Tvl::Plotting
