/*
 * Changes the grid's reference layer in three ways: copied from a grid attribute, erased whole or
 * in part, or read from files. Each command returns at once without an open project, asks its
 * questions before it touches the grid, and then ends through the shared finish(), which commits
 * and redraws. The kind of source recorded in the project (0 none, 1, 3 and 4 a grid attribute, 2
 * files) is written here and read back by the next import to choose its start folder. The menu
 * callback comes last, once the layer and its source are settled.
 */
#include "shell/commands/GridReferenceCommands.h"

#include "decode/files/FileTypes.h"
#include "geodesy/GdalDrivers.h"
#include "grid/Grid.h"
#include "grid/tools/CellAttributeNames.h"
#include "grid/tools/ToolCellEraser.h"
#include "grid/tools/ToolLayerCopyToReference.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/SelectionCommands.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/IFileChooser.h"
#include "util/widgets/IUserPrompt.h"
#include "views/ChartView.h"
#include "views/GridReferenceImport.h"

#include <QFileInfo>
#include <QWidget>

GridReferenceCommands::GridReferenceCommands(
    ICommandContext &context, std::function<void()> menusChanged)
    : m_context(context)
    , m_menusChanged(std::move(menusChanged))
{ }

GridReferenceCommands::~GridReferenceCommands() = default;

// Shared end of the three commands, run after the grid has changed. The grid is marked dirty
// before the commit, and the refusal notice is read after it, since it reports what that commit
// could not write. The chart and the other listeners are refreshed last, so they draw the
// committed state.
void GridReferenceCommands::finish()
{
    ProjectManagement &project = m_context.project();
    project.setGridDirty(true);
    project.commitPointEdits(true, 0, QString());
    m_context.informRefusedEdits(
        QStringLiteral("Reference Layer"), project.refusedPointEditsNotice());
    m_context.chartView()->refreshAll(false);
    GlobalSettings::instance().notifyRefresh();
}

// Asks first, then copies under a progress display. endProgress() runs before the result is looked
// at, so a failed or cancelled copy closes the display too. Such a copy returns without recording
// a source, committing or touching the menus.
void GridReferenceCommands::loadFromGrid(int attribute)
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    if (!m_context.askQuestion(QString(),
            QStringLiteral("Copy the ") + Tvl::Grid::attributeName(attribute, false)
                + QStringLiteral(" Grid Layer to the Reference Layer, are you sure?")))
        return;
    Tvl::Util::IProgress *progress
        = m_context.beginProgress(QStringLiteral("Reference Layer Import"), true);
    Tvl::Grid::ToolLayerCopyToReference copy(project.getGrid(), 0, attribute);
    const bool copied = copy.execute(progress);
    m_context.endProgress();
    if (!copied)
        return;
    // Source kinds: 1 mean, 3 deepest, 4 shallowest.
    const int kind = attribute == 2 ? 3 : attribute == 3 ? 4 : 1;
    // The attribute and source numbers differ: attribute 2 is recorded as 3, attribute 3 as 4, and
    // whatever else as 1. The empty path and zero count say that no files are behind the layer.
    project.setReferenceLayerSource(kind, QString(), 0);
    finish();
    m_context.informFailedSave(project.saveIndex());
    m_menusChanged();
}

void GridReferenceCommands::remove()
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    const Tvl::Util::GeometryEntry *area = SelectionCommands::currentArea(project);
    QStringList buttons { QStringLiteral("Delete All") };
    if (area)
        buttons << QStringLiteral("Inside Selected Area");
    buttons << QStringLiteral("Cancel");
    const QWidget *parent = m_context.dialogParent();
    // 1 everything, 2 inside the selected area; the last button cancels.
    const int choice = m_context.prompt().choose(QMessageBox::Question,
                           parent ? parent->windowTitle() : QString(),
                           QStringLiteral("Delete Grid Reference Layer?"), buttons)
        + 1;
    if (choice >= buttons.size())
        return;
    Tvl::Grid::Grid &grid = project.getGrid();
    if (choice == 1) {
        // Layer 1 is the reference layer, so a grid with a single layer has nothing to clear. The
        // source is still reset to 0, which also drops a stale record.
        if (grid.layerCount() > 1)
            grid.clearLayer(1);
        project.setReferenceLayerSource(0, QString(), 0);
    } else if (grid.layerCount() > 1) {
        // Erases just the cells of layer 1 that the selected outline covers. The recorded source
        // stays, as the rest of the layer still comes from it.
        Tvl::Grid::ToolCellEraser eraser(grid, 1, area->line);
        eraser.execute(nullptr);
    }
    finish();
    m_context.informFailedSave(project.saveIndex());
    m_menusChanged();
}

void GridReferenceCommands::import()
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    const QString title = QStringLiteral("Import Reference Layer");
    QString text;
    int count = 0;
    bool exists = false;
    QString folder;
    // Kind 2 is what a successful import records, with its first file as the text. The dialog then
    // starts in that file's folder if it still exists; otherwise the folder stays empty.
    if (project.getReferenceLayerSource(text, count, exists) == 2 && exists)
        folder = QFileInfo(text).path();
    QStringList types = Tvl::Decode::fileDialogFilters(
        false, true, false, false, true, Tvl::Decode::fileTypeGroupResult);
    types << QStringLiteral("LandXML Design Model (*.xml)")
          << QStringLiteral("Geoid Model (*.gtx)");
    types << Tvl::GDALWrapper::gdalExtensionList(true, QStringLiteral("GRID - "));
    const QStringList files = m_context.files().openFiles(
        QStringLiteral("Select Files for import"), folder, types.join(QStringLiteral(";;")));
    if (files.isEmpty())
        return;
    // The import starts out limited to the visible chart area. The limit is lifted further down if
    // the user declines it, a question asked only when a gtx file is among those chosen.
    const Tvl::Math::PolyLine3D area
        = Tvl::Math::PolyLine3D::fromRect(m_context.chartView()->visibleRect());
    GridReferenceImport import(
        project.getGrid(), project.getIndex().getProjectCrs(), area, files);
    // Checked before the progress display opens, because the outcome may need an answer. A missing
    // coordinate system ends the import, while too many partitions can be accepted with OK.
    const GtxCheckResult check = import.checkGtxFiles(files);
    if (check.noCrs) {
        m_context.inform(QMessageBox::Information, title, check.message);
        return;
    }
    if (check.tooManyPartitions
        && m_context.prompt().ask(QMessageBox::Question, title,
               check.message
                   + QStringLiteral(" Click OK to continue or Cancel to stop and increase the "
                                    "cell size in the project properties."),
               QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
        return;
    if (check.hasGtx
        && !m_context.askQuestion(title,
            QStringLiteral("Do you wish to import the Gtx only in the visible Chart View area?")))
        import.clearArea();
    Tvl::Util::IProgress *progress
        = m_context.beginProgress(QStringLiteral("Importing Reference Layer"), true);
    // Cancelled before it began (the session's end answered the question above): the run would
    // empty the reference layer before its first report.
    if (progress && progress->isCancelled()) {
        m_context.endProgress();
        return;
    }
    const QStringList errors = import.run(progress);
    // beginProgress() may return null, so a cancel is also recognised by its text in the error
    // list. The text is matched whole: changing its wording on one side alone would turn a cancel
    // into a reported error.
    const bool cancelled = (progress && progress->isCancelled())
        || errors.contains(QStringLiteral("Cancelled by user."));
    m_context.endProgress();
    if (!cancelled) {
        if (errors.isEmpty()) {
            m_context.inform(QMessageBox::Information, title,
                QStringLiteral("Imported %1 file(s) successfully.").arg(files.size()));
            // Keeps the first path and the number of files, not the full list. With three files
            // chosen, the record is the first path and 3.
            project.setReferenceLayerSource(2, files.first(), files.size());
            m_context.informFailedSave(project.saveIndex());
        } else {
            m_context.inform(QMessageBox::Critical, title,
                QStringLiteral("An error was reported by the import."));
        }
    }
    // A cancelled or failed import keeps what it read.
    finish();
    m_menusChanged();
}
