#include "shell/commands/GridHoleCommands.h"

#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"

#include <QAction>
#include <QMessageBox>

GridHoleCommands::GridHoleCommands(
    ICommandContext &context, QAction &showEntry, std::function<void()> syncTools)
    : m_context(context)
    , m_showEntry(showEntry)
    , m_syncTools(std::move(syncTools))
{ }

void GridHoleCommands::showHoles()
{
    ProjectManagement &project = m_context.project();
    ChartView &chart = *m_context.chartView();
    const bool shown = m_showEntry.isChecked();
    if (shown) {
        m_syncTools();
        Tvl::Util::IProgress *progress
            = m_context.beginProgress(QStringLiteral("Detecting Holes in the grid..."), true);
        const int found = project.detectHoles(progress);
        m_context.endProgress();
        if (found < 0) {
            m_showEntry.setChecked(false);
            showHoles();
            return;
        }
        chart.drawing().setGridHoles(&project.holes());
        chart.drawing().gridHolesShown = true;
        chart.refreshAll(false);
        m_context.inform(QMessageBox::Information, QStringLiteral("Grid Holes"),
            QStringLiteral("Found %1 holes in the grid of %2 adjacent cells or more")
                .arg(found)
                .arg(project.validationRules().HoleMinimumHitCount));
        return;
    }
    project.holes().clear();
    chart.drawing().gridHolesShown = false;
    chart.refreshAll(false);
}

void GridHoleCommands::redetectShownHoles()
{
    if (m_showEntry.isChecked())
        showHoles();
}

void GridHoleCommands::refreshHoles()
{
    m_showEntry.setChecked(true);
    showHoles();
}

void GridHoleCommands::removeInterpolation()
{
    ProjectManagement &project = m_context.project();
    if (!project.hasInterpolatedPoints())
        return;
    if (!m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("Delete Interpolated Points and rebuild the grid?")))
        return;
    Tvl::Util::IProgress *progress = m_context.beginProgress(QStringLiteral("Rebuild Grid"), false);
    const quint64 mark = project.pointFileMark();
    const QString failure = project.removeInterpolation(progress);
    m_context.endProgress();
    m_context.informFailedSave(failure);
    // The rebuilt grid lacks what it could not read.
    m_context.informUnreadPointFiles(QStringLiteral("Rebuild Grid"), project.unreadPointFiles(mark));
    // The undo steps and held edits the removal let go.
    for (const QString &notice : project.takeNotices())
        m_context.inform(QMessageBox::Warning, QStringLiteral("Rebuild Grid"), notice);
    GlobalSettings::instance().notifyRefresh();
}
