/*
 * Exports the project's grid through an exporter made for the chosen format. run picks the areas
 * first, then the exporter, then the grid it is fed: the project grid as it is, a separate layout
 * grid, or the project grid refilled at the export cell size. All three end in exportAreas, which
 * makes one call for everything or one per area. m_areas and m_areaNames run in parallel, and
 * m_errorText carries the reason back to the caller. The refill works in the project's own grid
 * object, so that path saves it, clears it and reads it back.
 */
#include "project/ExportGridded.h"

#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/export/AreaFileSuffix.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/IGridExporter.h"
#include "math/ScalarMath.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingProvider.h"
#include "util/IProgress.h"

#include <QFileInfo>

namespace {

// Values of InputSelection that name areas; any other exports the whole grid.
constexpr int32_t SelectionInspectionArea = 2;
constexpr int32_t SelectionSelectedAreas = 3;
constexpr int32_t SelectionSurveyBoundary = 4;
constexpr int32_t SelectionVisibleArea = 6;

bool cancelled(Tvl::Util::IProgress *progress)
{
    // Without a progress object a run cannot be cancelled.
    return progress && progress->isCancelled();
}

bool hasLayerOn(const Tvl::Grid::Grid &grid, int32_t kind)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    return index >= 0 && grid.layer(index)->isVisible();
}

} // namespace

ExportGridded::ExportGridded(ProjectManagement &project, const Tvl::Math::OrientedBox2D &visibleArea)
    : m_project(project)
    , m_visibleArea(visibleArea)
{
}

ExportGridded::~ExportGridded() = default;

void ExportGridded::addArea(const Tvl::Math::PolyLine3D &polygon, const QString &name)
{
    // Skipping both appends keeps each name at the index of its polygon.
    if (polygon.isEmpty())
        return;
    m_areas.append(polygon);
    m_areaNames.append(name);
}

void ExportGridded::chooseAreas(const Tvl::Grid::Export::GridExportSettings &settings)
{
    m_areas.clear();
    m_areaNames.clear();
    const Tvl::Util::TvlGeometryCollection &collection = m_project.selectedAreas();
    switch (settings.InputSelection) {
    case SelectionInspectionArea:
        addArea(m_project.inspection().record().area.toPolyLine(), QStringLiteral("InspectionArea"));
        break;
    case SelectionSelectedAreas:
        // The id set is ordered ascending.
        for (int32_t id : settings.SelectedAreaIDs) {
            // Ids without an entry in the collection are passed over.
            if (const Tvl::Util::GeometryEntry *area = collection.findById(id))
                addArea(area->line, Tvl::Grid::Export::areaFileSuffix(area->name, id));
        }
        break;
    case SelectionSurveyBoundary:
        // No area of the boundary's id: no area, rather than a missing one.
        if (const Tvl::Util::GeometryEntry *area
            = collection.findById(m_project.validationRules().SurveyBoundaryID))
            addArea(area->line, QStringLiteral("SurveyBoundary"));
        break;
    case SelectionVisibleArea:
        addArea(m_visibleArea.toPolyLine(), QStringLiteral("VisibleArea"));
        break;
    default:
        break;
    }
}

void ExportGridded::setUpAround(
    Tvl::Grid::Grid &grid, const Tvl::Math::Point3D &p, double cellSize, int32_t alignment)
{
    if (alignment != 0) {
        grid.setOrigin(p.x, p.y, cellSize, true);
        return;
    }
    // With size 2 and p.x = 103.2 the rounded value is 104 and the origin 103, so a cell reaches
    // from 103 to 105 and has its centre on the multiple 104.
    const double half = cellSize / 2.0;
    grid.setOrigin(Tvl::Math::roundToStep(p.x, cellSize) - half,
        Tvl::Math::roundToStep(p.y, cellSize) - half, cellSize, false);
}

bool ExportGridded::exportAreas(
    Tvl::Grid::Export::IGridExporter &exporter, Tvl::Grid::Grid &grid, Tvl::Util::IProgress *progress)
{
    // A single area, no area or a shared file needs one call: the name suffix is empty and the
    // exporter gets the whole list.
    if (!m_settings.ExportFilePerSelArea || m_areas.size() < 2)
        return exporter.run(grid, m_areas, QString(), progress);
    // Made only with every area's file: an area the disk refused is named, not passed over
    // for the areas that were written. An area that holds no cell the format would write
    // refused nothing: it is named, and fails the export only where no area made a file.
    QStringList failures;
    QStringList withoutCells;
    int made = 0;
    for (int i = 0; i < m_areas.size(); ++i) {
        const QString file = QFileInfo(m_settings.outputFileName(m_areaNames[i])).fileName();
        if (exporter.run(grid, { m_areas[i] }, m_areaNames[i], progress)) {
            ++made;
        } else if (exporter.heldNoCells()) {
            withoutCells << file;
        } else {
            const QString reason = exporter.errorText();
            // The file name is put in front only where the exporter's text does not already hold
            // it.
            failures << (reason.contains(file) ? reason
                                               : file + QStringLiteral(": ")
                               + (reason.isEmpty() ? QStringLiteral("not written") : reason));
        }
        // Returning here leaves m_errorText unset, so a cancelled run does not list the areas that
        // failed before it.
        if (cancelled(progress))
            return false;
    }
    QStringList told = failures;
    if (!withoutCells.isEmpty()) {
        told << QStringLiteral("Not written, since their areas hold no cells: ")
                + withoutCells.join(QStringLiteral(", "));
    }
    // Set on success too: with one area written and one without cells the result is true and the
    // text names the second.
    m_errorText = told.join(QLatin1Char('\n'));
    return failures.isEmpty() && made > 0;
}

bool ExportGridded::exportFromTemporaryGrid(Tvl::Grid::Export::IGridExporter &exporter,
    const Tvl::Math::Point3D &p, Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    if (progress) {
        progress->setText(QStringLiteral("Grid Export - Creating Temporary Grid [Step 1/%1]")
                              .arg(1 + exporter.stepCount()));
    }
    Grid &grid = m_project.getGrid();
    const QString gridPath = m_project.getGridFilePath();
    const bool wasDirty = m_project.isGridDirty();
    // The grid in memory is cleared next: without its saved copy it would be lost.
    GridFile saved(grid);
    if (!saved.write(gridPath)) {
        m_errorText = QStringLiteral("The project grid could not be saved before the export: ")
            + saved.errorString();
        return false;
    }
    // Asked before the clear, as the rebuild is told which of these two layers were shown.
    const bool corrected = hasLayerOn(grid, LayerCorrectedConfidence);
    const bool intensity = hasLayerOn(grid, LayerIntensity);

    // From here until the saved file is read back nothing may return early, or the project would
    // be left with the export's cells.
    grid.clear(false);
    setUpAround(grid, p, m_settings.GridCellSize, m_settings.CellAlignment);
    bool filled = false;
    // A grid without the soundings of a point file it could not read is not exported; the
    // files this fill met are the reason.
    const quint64 mark = m_project.pointFileMark();
    if (m_areas.isEmpty()) {
        filled = m_project.rebuildGrid(progress, 0, false, corrected ? 2 : 0, intensity ? 2 : 0) == 0;
    } else {
        // One rectangle around all areas is filled: areas over x 0 to 10 and 50 to 60 fill 0 to
        // 60, and the exporter is still given the polygons themselves.
        Tvl::Math::Rect2D bounds;
        for (const Tvl::Math::PolyLine3D &area : m_areas)
            bounds.unite(area.boundingRect());
        filled = m_project.updateGridArea(progress, bounds, true, false);
    }
    const QStringList unread = m_project.unreadPointFiles(mark);
    if (!unread.isEmpty()) {
        filled = false;
        m_errorText = unread.join(QLatin1Char('\n'));
    }
    const bool result = filled && exportAreas(exporter, grid, progress);

    grid.clear(false);
    GridFile restored(grid);
    // A failed read-back outranks the export: its text replaces any earlier one and the run fails
    // even when the files were written.
    if (!restored.read(gridPath)) {
        m_errorText = QStringLiteral("The project grid could not be read back after the export: ")
            + restored.errorString();
        m_project.setGridDirty(true);
        return false;
    }
    // The flag returns to its value from before the export, whatever the fill made of it.
    m_project.setGridDirty(wasDirty);
    return result;
}

bool ExportGridded::run(
    const Tvl::Grid::Export::GridExportSettings &settings, Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    m_settings = settings;
    m_errorText.clear();
    if (progress)
        progress->setProgress(0);
    chooseAreas(m_settings);

    std::unique_ptr<Export::IGridExporter> exporter = Export::createGridExporter(m_settings.Format);
    if (!exporter) {
        m_errorText = QStringLiteral("Unknown Grid Format");
        return false;
    }
    m_view.activeAttribute = m_settings.Attribute;
    exporter->setViewProperties(m_view,
        m_colorMaps.colorMapByName(m_view.colorMaps.forAttribute(m_settings.Attribute).mapName));

    // The exporter gets its address in init, so it has to stay in scope until the last export
    // call.
    ProjectPingProvider soundings(m_project);
    const int kind = exporter->init(m_settings, &soundings);
    if (kind == Export::IGridExporter::InitFailed) {
        m_errorText = exporter->errorText();
        if (m_errorText.isEmpty())
            m_errorText = QStringLiteral("Exporter failed to initialize");
        return false;
    }

    Grid &projectGrid = m_project.getGrid();
    bool result = false;
    if (m_settings.ExportProjectGrid) {
        result = exportAreas(*exporter, projectGrid, progress);
    } else {
        // Taken before the temporary grid is set up, because that path clears the grid the centre
        // comes from.
        const Tvl::Math::Point3D p = projectGrid.centre();
        if (kind == Export::IGridExporter::InitReadsSoundings) {
            // The layout is a separate grid, so the project grid is neither saved nor cleared
            // here.
            Grid layout;
            setUpAround(layout, p, m_settings.GridCellSize, m_settings.CellAlignment);
            projectGrid.createPartitionsLike(layout);
            result = exportAreas(*exporter, layout, progress);
        } else {
            result = exportFromTemporaryGrid(*exporter, p, progress);
        }
    }
    // A reason found by this class goes first; the exporter's own text only fills an empty one.
    if (m_errorText.isEmpty())
        m_errorText = exporter->errorText();
    return result;
}
