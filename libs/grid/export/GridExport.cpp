/*
 * Runs one export from settings to file. The constructor turns a chart area selection into an
 * outline; run then creates the exporter, gives it the view properties, initialises it and starts
 * it, in that order. Each run makes a new exporter and clears the error text.
 */
#include "grid/export/GridExport.h"

#include "grid/Grid.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/IGridExporter.h"
#include "util/IProgress.h"
#include "view/colormaps/ColorMap.h"

namespace Tvl::Grid::Export {

namespace {

constexpr int32_t SelectionChartArea = 6;

} // namespace

GridExport::GridExport(const GridExportSettings &settings, const Math::OrientedBox2D &chartArea)
    : m_settings(settings)
{
    if (m_settings.InputSelection == SelectionChartArea) {
        Math::PolyLine3D outline = chartArea.toPolyLine();
        // For other input selections m_areas stays empty, which the GDAL exporter takes as the
        // whole layer.
        outline.close();
        m_areas.append(outline);
    }
}

GridExport::~GridExport() = default;

bool GridExport::run(Grid &grid, Util::IProgress *progress)
{
    m_errorText.clear();
    if (progress)
        progress->setProgress(0);
    m_settings.GridCellSize = grid.cellSize();
    // Set before the exporter gets the properties, because the GDAL exporter builds its colour
    // table from the active attribute.
    viewProperties.activeAttribute = m_settings.Attribute;

    std::unique_ptr<IGridExporter> exporter = createGridExporter(m_settings.Format);
    if (!exporter) {
        m_errorText = QStringLiteral("Unknown Grid Format");
        return false;
    }
    const QString mapName = viewProperties.colorMaps.forAttribute(m_settings.Attribute).mapName;
    exporter->setViewProperties(viewProperties, colorMaps.colorMapByName(mapName));
    const int init = exporter->init(m_settings, nullptr);
    if (init == IGridExporter::InitFailed) {
        m_errorText = QStringLiteral("Exporter failed to initialize");
        return false;
    }
    // The online grid keeps cell statistics only: a format written from the soundings
    // would come out empty, so it is refused before anything is written.
    if (init == IGridExporter::InitReadsSoundings) {
        m_errorText = QStringLiteral("%1 needs the soundings, which the online grid does not keep")
                          .arg(m_settings.Format);
        return false;
    }
    const bool result = exporter->run(grid, m_areas, QString(), progress);
    // Copied on success as well. A false result may come with an empty text, for example after a
    // cancel while cells are collected.
    m_errorText = exporter->errorText();
    return result;
}

} // namespace Tvl::Grid::Export
