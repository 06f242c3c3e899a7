#include "shell/commands/GridHoleCommands.h"

#include "gridtools/widgets/GridToolCommands.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"

#include <QAction>

GridHoleCommands::GridHoleCommands(ICommandContext &context, GridToolCommands &tools,
    QAction &showEntry, std::function<void()> syncTools)
    : m_context(context)
    , m_tools(tools)
    , m_showEntry(showEntry)
    , m_syncTools(std::move(syncTools))
{ }

void GridHoleCommands::showHoles()
{
    ChartViewDrawing &drawing = m_context.chartView()->drawing();
    drawing.gridHolesShown = m_showEntry.isChecked();
    drawing.setGridHoles(&m_tools.holes);
    if (!m_showEntry.isChecked()) {
        m_tools.holes.clear();
        m_context.chartView()->refreshAll(false);
        return;
    }
    m_syncTools();
    m_tools.OnShowHoles();
    m_context.chartView()->refreshAll(false);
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
    project.removeInterpolation(progress);
    m_context.endProgress();
    GlobalSettings::instance().notifyRefresh();
}
