#include "shell/commands/BoulderDetectionCommand.h"

#include "areas/DiaBoulderDetection.h"
#include "project/BoulderDetector.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

BoulderDetectionCommand::BoulderDetectionCommand(ICommandContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{ }

BoulderDetectionCommand::~BoulderDetectionCommand() = default;

void BoulderDetectionCommand::open()
{
    ProjectManagement &project = m_context.project();
    const Tvl::Util::GeometryEntry *selected
        = project.selectedAreas().findById(project.currentSelectedAreaId());
    const bool inspection = m_context.inspectionArea().isShown();
    BoulderDetect::BoulderSearchParameters parameters;
    {
        DiaBoulderDetection dialog(selected != nullptr, inspection, m_context.dialogParent());
        m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return;
        parameters = dialog.parameters();
    }
    switch (parameters.areaSelection) {
    case 2:
        parameters.searchArea = m_context.inspectionArea().area().toPolyLine();
        break;
    case 3:
        if (selected)
            parameters.searchArea = selected->line;
        break;
    case 6:
        parameters.searchArea = Tvl::Math::PolyLine3D(m_context.chartView()->visibleRect());
        parameters.searchArea.close();
        break;
    default:
        break;
    }
    Tvl::Util::IProgress *progress
        = m_context.beginProgress(tr("Detecting Boulders"), true);
    const int found = BoulderDetect::BoulderDetector(project).run(parameters, progress);
    m_context.endProgress();
    const QString text = found < 0 ? tr("Cancelled by User.")
        : found == 0               ? tr("No boulders detected.")
                                   : tr("Found ") + QString::number(found)
            + tr(" boulders, these were added to the Selected Area list.");
    m_context.inform(QMessageBox::Information, tr("Boulder Creation"), text);
    m_context.chartView()->showSelectedAreas(true);
    m_context.chartView()->refreshAll(false);
    // The new areas in every view.
    if (found > 0)
        GlobalSettings::instance().notifyRefresh();
}
