/*
 * Carries out the grid-tool commands, mostly in the same pattern: check that the command can run,
 * show a dialog through run(), then do the work with the values read from it. Height corrections
 * end in runOperation(), which hands an operation to the runner and signals the change.
 * Interpolation, hole search, contour export and reference fill work on the project or its grid
 * directly, between beginProgress() and endProgress(). The public areas, selected track and boxes
 * are inputs that must be up to date before a slot is called. Dialogs and messages pass through
 * hooks when these are set, so the commands can run without user input.
 */
#include "gridtools/widgets/GridToolCommands.h"

#include "editing/operations/SopManualPingHeightShift.h"
#include "editing/operations/SopShiftPingHeightByGridRef.h"
#include "editing/operations/SopShiftPingHeightByTable.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "grid/Grid.h"
#include "grid/export/contours/GridExporterContours.h"
#include "grid/tools/DesignFillSettings.h"
#include "grid/tools/ToolDesignFill.h"
#include "gridtools/widgets/DiaExportContours.h"
#include "gridtools/widgets/DiaFillGridLayer.h"
#include "gridtools/widgets/DiaFitHeight.h"
#include "gridtools/widgets/DiaHeightShiftByFile.h"
#include "gridtools/widgets/DiaHeightShiftDelayedHeave.h"
#include "gridtools/widgets/DiaInterpolate.h"
#include "gridtools/widgets/DiaManualHeightShift.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <vector>

// Project and runner are held by reference and must outlive this object. holes is bound to the
// project's own list, so it follows later searches. It is initialised from the parameter because
// it is declared before m_project, which is not yet bound at that point.
GridToolCommands::GridToolCommands(ProjectManagement &project, SpatialOperationRunner &runner, QWidget *window)
    : holes(project.holes())
    , m_project(project)
    , m_window(window)
    , m_runner(runner)
{
}

GridToolCommands::~GridToolCommands() = default;

// Returns true only if the dialog was accepted. A hook has to call accept() or reject() itself; a
// dialog it leaves alone still has the initial result, Rejected, and counts as cancelled.
bool GridToolCommands::run(QDialog &dialog)
{
    if (m_dialogHook) {
        m_dialogHook(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

// settingsChanged() is emitted after each run, whatever the outcome, so receivers must cope with a
// signal when nothing was changed.
void GridToolCommands::runOperation(ISpatialOperation &operation)
{
    m_runner.run(operation);
    emit settingsChanged();
}

// The hook gets caption and text but not isWarning, which only picks the kind of message box.
void GridToolCommands::showMessage(const QString &caption, const QString &text, bool isWarning)
{
    if (m_messageHook) {
        m_messageHook(caption, text);
        return;
    }
    if (isWarning)
        QMessageBox::warning(m_window, caption, text);
    else
        QMessageBox::information(m_window, caption, text);
}

void GridToolCommands::OnHeightShift()
{
    if (!m_project.isOpen())
        return;
    SpatialAccessor accessor(m_project);
    // Layer 1 counts as a reference only if it exists and has partitions. The layer count is
    // tested first so that the partitions of a missing layer are not asked for.
    const bool reference = m_project.getGrid().layerCount() > 1 && m_project.getGrid().layerPartitionCount(1) > 0;
    DiaFitHeight dialog(reference, accessor, m_window);
    if (!run(dialog))
        return;
    // The two lists run in parallel: shifts[i] belongs to ids[i], so both must be filled in the
    // same pass.
    std::vector<int32_t> ids;
    std::vector<double> shifts;
    for (const auto &entry : dialog.shifts()) {
        ids.push_back(entry.first);
        shifts.push_back(entry.second);
    }
    SopManualPingHeightShift shift(ids, shifts);
    runOperation(shift);
}

void GridToolCommands::OnHeightShiftDelayedHeave()
{
    if (!m_project.isOpen())
        return;
    DiaHeightShiftDelayedHeave dialog(m_project, m_window);
    if (!run(dialog))
        return;
    // The heave table goes through the same table operation as the tide table in
    // OnHeightShiftByFile(); only the dialog that produces it differs.
    SopShiftPingHeightByTable shift(dialog.heaveTable());
    runOperation(shift);
}

void GridToolCommands::OnHeightShiftByFile()
{
    if (!m_project.isOpen())
        return;
    DiaHeightShiftByFile dialog(m_project, m_window);
    if (!run(dialog))
        return;
    SopShiftPingHeightByTable shift(dialog.tideTable());
    runOperation(shift);
}

// Has no dialog, so the shift starts as soon as the command is chosen.
void GridToolCommands::OnHeightShiftByGridReference()
{
    if (!m_project.isOpen())
        return;
    SopShiftPingHeightByGridRef shift;
    runOperation(shift);
}

void GridToolCommands::OnManualHeightShift()
{
    // Track ids start above 0. This check also keeps -1, which OnManualHeightShiftAll() uses for
    // the entire survey, from getting in as a selected track.
    if (selectedTrack <= 0) {
        showMessage(tr("Height Shift"), tr("Please Select a track that needs to be shifted."), true);
        return;
    }
    DiaManualHeightShift dialog(selectedTrack, false, m_window);
    if (!run(dialog))
        return;
    SopManualPingHeightShift shift(selectedTrack, dialog.heightShift());
    runOperation(shift);
}

void GridToolCommands::OnManualHeightShiftAll()
{
    // The -1 is given to the dialog for its title and again to the operation for its scope; the
    // two must agree.
    DiaManualHeightShift dialog(-1, false, m_window);
    if (!run(dialog))
        return;
    SopManualPingHeightShift shift(-1, dialog.heightShift());
    runOperation(shift);
}

// Checks that the track has pings in the inspection area before the dialog opens, so the user is
// not asked for a shift that would have nothing to act on.
void GridToolCommands::OnManualHeightShiftInspectionArea()
{
    if (selectedTrack <= 0) {
        showMessage(tr("Height Shift"), tr("Please Select a track that needs to be shifted."), true);
        return;
    }
    Tvl::Sp::FileQueryResults query;
    bool inside = false;
    // The box is tested before it is dereferenced, as an empty optional must not be. No box, a
    // failed query and a query without hits all leave inside false and lead to the same message.
    if (inspectionBox && m_project.getIndex().queryPingsInArea(query, *inspectionBox, selectedTrack)) {
        for (const auto &file : query)
            inside = inside || (file.fileId == selectedTrack && !file.values.empty());
    }
    if (!inside) {
        showMessage(tr("Height Shift"), tr("The selected track has no points inside the Inspection Area."), true);
        return;
    }
    DiaManualHeightShift dialog(selectedTrack, true, m_window);
    if (!run(dialog))
        return;
    // The box passed here is the one queried above; leaving it out would give the same call as the
    // shift of the whole track in OnManualHeightShift().
    SopManualPingHeightShift shift(selectedTrack, dialog.heightShift(), inspectionBox);
    runOperation(shift);
}

void GridToolCommands::OnInterpolation()
{
    if (!m_project.isOpen())
        return;
    // The area names double as availability flags: an empty string makes the dialog disable that
    // choice, so the outlines in areas decide what is offered.
    DiaInterpolate dialog(m_project.hasInterpolatedPoints(), !areas.inspectionArea.isEmpty(),
        areas.selectedArea.isEmpty() ? QString() : tr("Selected Area"),
        areas.surveyBoundary.isEmpty() ? QString() : tr("Survey Boundary"), m_window);
    if (!run(dialog))
        return;
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Interpolating Holes"), true, false);
    HoleInterpolator interpolator(dialog.settings(), m_project, areas);
    // Must be taken before the interpolation, since unreadPointFiles() is later asked relative to
    // this mark.
    const quint64 mark = m_project.pointFileMark();
    const int32_t result = interpolator.interpolateGridHoles(progress);
    Tvl::AppUtil::endProgress();
    // The reports below do not depend on result, so problems are shown even when no points were
    // made.
    if (!interpolator.saveFailure().isEmpty())
        showMessage(tr("Save Project"),
            tr("The project could not be saved: ") + interpolator.saveFailure(), true);
    // The grid it filled, or the earlier interpolation it appends to, lacks what it could not
    // read.
    if (const QStringList unread = m_project.unreadPointFiles(mark); !unread.isEmpty())
        showMessage(tr("Interpolating Holes"), unread.join(QLatin1Char('\n')), true);
    // What its import let go (the undo steps, held edits) is told here, not at the next import.
    for (const QString &notice : m_project.takeNotices())
        showMessage(tr("Interpolating Holes"), notice, true);
    // Zero or a negative result sends neither signal, so the displays are left as they are.
    if (result > 0) {
        emit settingsChanged();
        emit holesChanged();
    }
}

void GridToolCommands::OnShowHoles()
{
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Detecting Holes in the grid..."), true, false);
    const int n = m_project.detectHoles(progress);
    Tvl::AppUtil::endProgress();
    // A negative count ends the command without a message, whereas 0 is a valid result and is
    // reported as "Found 0 holes".
    if (n < 0)
        return;
    showMessage(tr("Grid Holes"),
        tr("Found ") + QString::number(n) + tr(" holes in the grid of ")
            + QString::number(m_project.validationRules().HoleMinimumHitCount)
            + tr(" adjacent cells or more"),
        false);
}

void GridToolCommands::OnExportContours()
{
    if (!m_project.isOpen())
        return;
    const Tvl::Grid::Grid &grid = m_project.getGrid();
    // Tells whether a layer exists and holds partitions. With two layers, layerFilled(3) is false
    // from the count alone, and layer 3 is never accessed.
    const auto layerFilled = [&grid](int layer) {
        return grid.layerCount() > layer && grid.layerPartitionCount(layer) > 0;
    };
    const Tvl::Math::CRSDef crs = m_project.getIndex().getProjectCrs();
    DiaExportContours dialog(m_project.getExportFolder(), !areas.selectedArea.isEmpty(),
        !m_project.inspection().insideBeams().empty(), crs, m_window);
    dialog.fillCellAttributes(layerFilled(1), layerFilled(2), true, layerFilled(3));
    if (!run(dialog))
        return;
    Tvl::Grid::Contouring::ContourExportOptions options = dialog.options();
    // The cell size comes from the grid, not from the dialog, and has to be set before the options
    // reach init().
    options.CellSize = grid.cellSize();
    // Stays empty for a selection not handled below, and the exporter is then given no outline.
    Tvl::Math::PolyLine3D area;
    switch (dialog.areaSelection()) {
    case DiaExportContours::AreaInspection:
        area = areas.inspectionArea;
        break;
    case DiaExportContours::AreaSelected:
        area = areas.selectedArea;
        break;
    case DiaExportContours::AreaVisible:
        area = visibleArea.toPolyLine();
        break;
    default:
        break;
    }
    Tvl::Grid::Contouring::GridExporterContours exporter;
    bool ok = exporter.init(options, crs);
    // If init() fails, no progress display is started and the command goes straight to the failure
    // message.
    if (ok) {
        Tvl::Util::IProgress *progress
            = Tvl::AppUtil::beginProgress(tr("Contour Export"), true, false);
        ok = exporter.run(m_project.getGrid(), area, progress);
        Tvl::AppUtil::endProgress();
    }
    const QString caption = tr("Contour Export");
    if (!ok) {
        // A file the disk refused is named with its reason.
        const QString text = tr(
            "The Exporting of contours failed, did you cancel or maybe the grid is too large?")
            + (exporter.errorText().isEmpty() ? QString() : QLatin1Char('\n') + exporter.errorText());
        // Calls the box directly because showMessage() offers only information and warning, not
        // critical.
        if (m_messageHook)
            m_messageHook(caption, text);
        else
            QMessageBox::critical(m_window, caption, text);
        return;
    }
    const QString text = tr("Contours were exported succesfully to:") + options.outputPath
        + tr("\nPress Open to view file in Explorer.");
    // With a hook the command ends here, so neither the box nor the file manager is opened.
    if (m_messageHook) {
        m_messageHook(caption, text);
        return;
    }
    QMessageBox box(
        QMessageBox::Information, caption, text, QMessageBox::Open | QMessageBox::Ok, m_window);
    // Opens the folder, not the file: for "/data/out/lines.dxf" absolutePath() gives "/data/out".
    if (box.exec() == QMessageBox::Open)
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFileInfo(options.outputPath).absolutePath()));
}

void GridToolCommands::OnFillGridReference()
{
    if (!m_project.isOpen())
        return;
    const Tvl::GL::GeoLocCollection locators = geoLocators;
    DiaFillGridLayer dialog(
        m_project.selectedAreas(), m_project.currentSelectedAreaId(), locators, visibleArea, m_window);
    if (!run(dialog))
        return;
    Tvl::Grid::DesignFillSettings settings;
    // The condition groups as (single value or visible area) ? 1 : 2, so the visible area takes
    // mode 1 even when isHeightSingleValue() is false.
    settings.fillMode = dialog.isHeightSingleValue() || dialog.isVisibleArea() ? 1 : 2;
    settings.areas = dialog.selectedPolygons();
    settings.constantHeight = dialog.singleHeight();
    settings.mergeAreas = dialog.isMergeAreas();
    settings.fillOutlineCells = !dialog.isVisibleArea();
    settings.limitEdgeLength = false;
    // Converts milliseconds to seconds; dividing by 1000.0 rather than 1000 keeps the fraction, so
    // 1500 ms becomes 1.5.
    settings.time = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Fill Reference Layer"), true, false);
    // Index 1 is the layer that OnHeightShift() tests for a reference.
    Tvl::Grid::ToolDesignFill fill(m_project.getGrid(), 1);
    fill.setSettings(settings);
    const bool ok = fill.execute(progress);
    // Read before endProgress(), after which progress is not used again. The pointer is tested
    // first, and a null one counts as not cancelled.
    const bool cancelled = progress && progress->isCancelled();
    Tvl::AppUtil::endProgress();
    // A cancel suppresses only this message, since the user already knows; the commit and the
    // signal below still follow.
    if (!cancelled)
        showMessage(tr("Fill Reference Layer"),
            ok ? tr("Fill operation succeeded.") : tr("An error was reported by the filler."), !ok);
    // Also after a cancel: what was filled is kept and written.
    m_project.setGridDirty(true);
    m_project.commitPointEdits(true, 0, QString());
    // Reported separately from the fill, so a successful fill can still be followed by a warning
    // that it was not written.
    if (!m_project.lastCommitWritten())
        showMessage(tr("Fill Reference Layer"), m_project.refusedPointEditsNotice(), true);
    emit settingsChanged();
}
