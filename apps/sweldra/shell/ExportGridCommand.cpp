/*
 * Runs a grid export from the question to the report: open() prepares the window's kept settings,
 * lets the dialog edit them, runs the job under a progress display and tells the outcome. The
 * settings live in the main window and are changed in place, so the accepted choices are there for
 * the next call. A process-wide hook can stand in for showing the dialog; the code after it treats
 * both ways alike.
 */
#include "shell/ExportGridCommand.h"

#include "appwidgets/gridexport/DiaExportGrid.h"
#include "math/OrientedBox2D.h"
#include "project/ExportGridded.h"
#include "project/ProjectManagement.h"
#include "shell/ExportCommandHooks.h"
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>

namespace {

// A function-local static, created on first use and shared by all commands of this kind. It is
// returned by reference so that setDialogHook() can assign to it; assigning an empty function
// brings the normal dialog back.
std::function<void(Tvl::AppWidgets::DiaExportGrid &)> &dialogHook()
{
    static std::function<void(Tvl::AppWidgets::DiaExportGrid &)> hook;
    return hook;
}

} // namespace

void ExportGridCommand::setDialogHook(std::function<void(Tvl::AppWidgets::DiaExportGrid &)> hook)
{
    dialogHook() = std::move(hook);
}

ExportGridCommand::ExportGridCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
}

ExportGridCommand::~ExportGridCommand() = default;

bool ExportGridCommand::open()
{
    ProjectManagement &project = m_window.project();
    if (project.getIndex().fileCount() == 0)
        return false;
    // A reference to the window's own settings. The CRS, the layer and the area selection are set
    // afresh on each call, before the dialog opens, so these three do not carry over from the last
    // export.
    Tvl::Grid::Export::GridExportSettings &stored = m_window.gridExportSettings();
    stored.OutputCRS = project.getIndex().getProjectCrs();
    stored.LayerID = 0;
    stored.SelectedAreaIDs.clear();
    // The current area is preselected only if its id is still found; otherwise the selection stays
    // empty.
    if (const Tvl::Util::GeometryEntry *selected = project.selectedAreas().findById(project.currentSelectedAreaId()))
        stored.SelectedAreaIDs.insert(selected->id);

    Tvl::AppWidgets::GridExportContext context;
    context.defaultFolder = project.getExportFolder();
    context.projectCellSize = project.getGrid().cellSize();
    context.inspectionAreaAvailable = !project.getLoadedFileIds().empty();
    context.areas = project.selectedAreas();
    if (const Tvl::Util::GeometryEntry *boundary = project.selectedAreas().findById(project.surveyBoundaryId()))
        context.surveyBoundaryDescription = boundary->name;
    context.referenceLayerAvailable = m_window.hasReferenceData();
    context.intensityLayerAvailable = m_window.hasIntensityData();
    context.activeChartViewAttribute = GlobalSettings::instance().getActiveAttribute();
    context.visibleOptions = 255;
    {
        Tvl::AppWidgets::DiaExportGrid dialog(stored, context, &m_window);
        dialog.setWindowIcon(QIcon(QStringLiteral(":/images/folder-export-orange.png")));
        // The hook must finish the dialog itself. A QDialog that was never finished has the result
        // Rejected, so a hook that does nothing counts as a cancel.
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_window.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        stored = dialog.exportSettings();
    }

    const QString title = tr("Exporting Grid");
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(title, true, false);
    QElapsedTimer timer;
    timer.start();
    // The visible rectangle is read after the dialog has closed, so the job gets the chart's
    // extent as it is when the export starts.
    ExportGridded job(project, Tvl::Math::OrientedBox2D(m_window.chartView()->visibleRect()));
    job.setViewProperties(GlobalSettings::instance().getViewProperties());
    job.setColorMaps(GlobalSettings::instance().getColorMaps());
    const bool exported = job.run(stored, progress);
    // Ended on success and failure alike, before a message comes up.
    Tvl::AppUtil::endProgress();

    if (exported) {
        // The time is cut to whole seconds: 2999 ms is told as 2. The folder comes from the output
        // file's path, a relative one being resolved against the working directory.
        ExportCommandHooks::reportSuccess(&m_window, title,
            tr("The exporting process completed in ") + QString::number(timer.elapsed() / 1000)
                + tr(" seconds.\nPress Open to load the Export folder in the Explorer."),
            QFileInfo(stored.OutputFile).absolutePath());
    } else {
        // run() gives the same false for a cancel and a failure, so the message names both; the
        // hints appear only when the job left no error text.
        const QString detail = job.errorText().isEmpty()
            ? tr("[Hints: Is the output grid size too large, consider exporting in areas? Does the format require a defined CRS?]")
            : QStringLiteral("[Error: ") + job.errorText() + QLatin1Char(']');
        ExportCommandHooks::inform(&m_window, title, tr("The exporting process was cancelled or failed.\n") + detail, true);
    }
    return exported;
}
