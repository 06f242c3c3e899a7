/*
 * Picks an exporter by format, initialises it with the settings and soundings, then runs it over
 * the areas; a failure in the first two steps returns false with its own error text.
 */
#include "project/ProjectGridExport.h"

#include "grid/export/CreateGridExporter.h"
#include "grid/export/IGridExporter.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingProvider.h"
#include "util/IProgress.h"

ProjectGridExport::ProjectGridExport(
    ProjectManagement &project, const Tvl::Grid::Export::GridExportSettings &settings)
    : m_project(project)
    , m_settings(settings)
{
}

bool ProjectGridExport::run(const QList<Tvl::Math::PolyLine3D> &areas, Tvl::Util::IProgress *progress)
{
    m_errorText.clear();
    if (progress) {
        progress->setProgress(0);
    }
    Tvl::Grid::Grid &grid = m_project.getGrid();
    // The grid's present cell size replaces whatever the caller's settings held, in this object's
    // copy only.
    m_settings.GridCellSize = grid.cellSize();
    std::unique_ptr<Tvl::Grid::Export::IGridExporter> exporter
        = Tvl::Grid::Export::createGridExporter(m_settings.Format);
    if (!exporter) {
        m_errorText = QStringLiteral("Unknown Grid Format");
        return false;
    }
    // Init gets its address, so it has to live until the exporter has run.
    ProjectPingProvider soundings(m_project);
    if (exporter->init(m_settings, &soundings) == Tvl::Grid::Export::IGridExporter::InitFailed) {
        m_errorText = QStringLiteral("Exporter failed to initialize");
        return false;
    }
    const bool result = exporter->run(grid, areas, QString(), progress);
    // Copied on success too, before the exporter goes with this scope.
    m_errorText = exporter->errorText();
    return result;
}
