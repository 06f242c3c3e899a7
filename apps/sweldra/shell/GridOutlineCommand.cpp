/*
 * Carries grid outline detection from a clicked point to a stored area. run searches from that
 * position under a progress display, lets the user choose a reduction percentage and whether the
 * result becomes the survey boundary, then adds the reduced line to the project's selected areas,
 * refreshes the chart and writes the areas file. Messages go through tell. Two process-wide hooks,
 * when set, take the place of the dialog and of the message boxes.
 */
#include "shell/GridOutlineCommand.h"

#include "areas/DiaDetectGridOutline.h"
#include "areas/GridOutlineSearch.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"

#include <QMessageBox>

namespace {

std::function<void(DiaDetectGridOutline &)> &dialogHook()
{
    // Built on first use and shared by the whole process; an empty function means that the real
    // dialog is shown.
    static std::function<void(DiaDetectGridOutline &)> hook;
    return hook;
}

std::function<void(const QString &)> &messageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void GridOutlineCommand::setDialogHook(std::function<void(DiaDetectGridOutline &)> hook)
{
    dialogHook() = std::move(hook);
}

void GridOutlineCommand::setMessageHook(std::function<void(const QString &)> hook)
{
    messageHook() = std::move(hook);
}

GridOutlineCommand::GridOutlineCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
}

GridOutlineCommand::~GridOutlineCommand() = default;

// With a message hook set, only the text is passed on and critical makes no difference.
void GridOutlineCommand::tell(const QString &text, bool critical)
{
    if (messageHook())
        messageHook()(text);
    else if (critical)
        QMessageBox::critical(&m_window, QStringLiteral("Sweldra"), text);
    else
        QMessageBox::warning(&m_window, tr("Detect Grid Outline"), text);
}

void GridOutlineCommand::run(double x, double y)
{
    ProjectManagement &project = m_window.project();
    GridOutlineSearch search(project.getGrid(), 0);
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Detecting Grid Outline"), true, false);
    const int result = search.run(x, y, progress);
    Tvl::AppUtil::endProgress();
    switch (result) {
    case GridOutlineSearch::Found:
        break;
    case GridOutlineSearch::Cancelled:
        tell(tr("Cancelled by User."), false);
        return;
    case GridOutlineSearch::EmptyCell:
        tell(tr("The clicked cell is empty, please click on a filled cell."), false);
        return;
    case GridOutlineSearch::RasterFailed:
        tell(tr("GDAL Init Failed."), true);
        return;
    case GridOutlineSearch::VectorFailed:
        tell(tr("GDAL OGR Creation failed."), true);
        return;
    case GridOutlineSearch::PolygonizeFailed:
        tell(tr("GDAL Polygonize failed for an unknown reason."), true);
        return;
    // Unlike the other messages this one does not end the run: the partial outline still goes to
    // the dialog and can be stored.
    case GridOutlineSearch::MemoryLimited:
        tell(tr("The maximum amount of available memory was reached, the outline will be incomplete."), false);
        break;
    default:
        tell(tr("An Unknown error occurred."), true);
        return;
    }
    int percent = 0;
    bool boundary = false;
    {
        // The dialog lives only in this block, so both answers are copied out before it is
        // destroyed.
        DiaDetectGridOutline dialog(int(search.outline().count()), &m_window);
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_window.runDialog(dialog);
        // A QDialog's result is Rejected until it is accepted, so a hook that does nothing ends
        // the run here, with no area added.
        if (dialog.result() != QDialog::Accepted)
            return;
        percent = dialog.reductionPercentage();
        boundary = dialog.isSetAsSurveyBoundary();
    }
    Tvl::Util::GeometryEntry entry;
    entry.line = GridOutlineSearch::reduced(search.outline(), percent);
    entry.name = tr("Grid Outline");
    entry.time = QDateTime::currentDateTimeUtc();
    // The entry has to be added first, because the boundary and the current area are both set by
    // the id that addNew returns.
    const int32_t id = project.selectedAreas().addNew(entry);
    if (boundary) {
        project.setSurveyBoundaryId(id);
        m_window.chartView()->showSurveyBoundary();
    } else {
        project.setCurrentSelectedAreaId(id);
    }
    m_window.chartView()->showSelectedAreas(true);
    m_window.chartView()->refreshAll(false);
    project.selectedAreas().saveToFile(project.getSelectedAreasFilePath());
}
