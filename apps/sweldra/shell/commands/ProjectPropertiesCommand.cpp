/*
 * Runs the modal properties dialog and then brings the project, the chart, the slice view and the
 * view properties in line with what it left. open() copies the dialog's answers into an outcome,
 * and apply() works from that alone, so it needs no dialog. The order in apply() matters: planned
 * lines, then CRS, then the track reload that depends on both, and the selection last.
 */
#include "shell/commands/ProjectPropertiesCommand.h"

#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "shell/ViewPropertiesCommand.h"
#include "shell/commands/ICommandContext.h"
#include "sliceview/WidgetSliceView.h"
#include "store/Index.h"
#include "views/ChartView.h"

ProjectPropertiesCommand::ProjectPropertiesCommand(ICommandContext &context,
    WidgetSliceView *sliceView, ViewPropertiesCommand *viewProperties, Rename rename,
    QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_sliceView(sliceView)
    , m_viewProperties(viewProperties)
    , m_rename(std::move(rename))
{ }

ProjectPropertiesCommand::~ProjectPropertiesCommand() = default;

void ProjectPropertiesCommand::open()
{
    if (!m_context.project().isOpen())
        return;
    ProjectPropertiesOutcome outcome;
    {
        DiaProjectProperties dialog(m_context.project(),
            m_context.chartView()->selectedTrackId(true), m_context.dialogParent());
        // The dialog stays open over the project opened again under its new name.
        if (m_rename)
            connect(&dialog, &DiaProjectProperties::RenameProject, this, m_rename);
        // The dialog's result is not looked at: what it did to the grid or the planned lines has
        // to be followed however it was closed.
        m_context.runDialog(dialog);
        outcome.crs = dialog.chosenCrs();
        outcome.gridRebuilt = dialog.gridRebuilt();
        outcome.plannedLinesChanged = dialog.plannedLinesChanged();
        outcome.intensityLayer = dialog.intensityLayer();
        outcome.selectedFileId = dialog.selectedFileId();
    }
    apply(outcome);
}

void ProjectPropertiesCommand::apply(const ProjectPropertiesOutcome &outcome)
{
    ProjectManagement &project = m_context.project();
    ChartView *chart = m_context.chartView();
    // The dialog's imports live only in memory until the project is saved: the lines are
    // brought up to the chosen mode, never read back from the files.
    project.plannedLines().updateFromProjectFiles(nullptr, 0);
    // Compared before setProjectCrs changes the project's side; the reload below needs the answer
    // too.
    const bool crsChanged = outcome.crs != project.getIndex().getProjectCrs();
    if (crsChanged) {
        m_context.informFailedSave(project.setProjectCrs(outcome.crs));
        chart->updateLayersCrs();
        if (m_viewProperties && m_viewProperties->dialog())
            m_viewProperties->dialog()->updateProjectState(true, outcome.crs);
    }
    if (outcome.gridRebuilt || crsChanged || outcome.plannedLinesChanged) {
        project.loadTracks(false);
        chart->refreshAll(false);
        if (m_regridded)
            m_regridded(outcome.intensityLayer);
    }
    // After a rebuilt grid the line is selected again even when it is the same one: file 4 before
    // and after is skipped without a rebuild and selected anew with one.
    if (outcome.selectedFileId != chart->selectedTrackId(true) || outcome.gridRebuilt) {
        chart->selectLine(outcome.selectedFileId, true, true);
        if (m_sliceView)
            m_sliceView->setClipFileId(outcome.selectedFileId);
    }
}
