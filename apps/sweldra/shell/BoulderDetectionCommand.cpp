#include "shell/BoulderDetectionCommand.h"

#include "areas/DiaBoulderDetection.h"
#include "project/BoulderDetector.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"

#include <QMessageBox>

namespace {

std::function<void(DiaBoulderDetection &)> &dialogHook()
{
    static std::function<void(DiaBoulderDetection &)> hook;
    return hook;
}

std::function<void(const QString &)> &messageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void BoulderDetectionCommand::setDialogHook(std::function<void(DiaBoulderDetection &)> hook)
{
    dialogHook() = std::move(hook);
}

void BoulderDetectionCommand::setMessageHook(std::function<void(const QString &)> hook)
{
    messageHook() = std::move(hook);
}

BoulderDetectionCommand::BoulderDetectionCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{ }

BoulderDetectionCommand::~BoulderDetectionCommand() = default;

void BoulderDetectionCommand::open()
{
    ProjectManagement &project = m_window.project();
    const Tvl::Util::GeometryEntry *selected
        = project.selectedAreas().findById(project.currentSelectedAreaId());
    const bool inspection = m_window.inspectionArea().isShown();
    BoulderDetect::BoulderSearchParameters parameters;
    {
        DiaBoulderDetection dialog(selected != nullptr, inspection, &m_window);
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_window.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return;
        parameters = dialog.parameters();
    }
    switch (parameters.areaSelection) {
    case 2:
        parameters.searchArea = m_window.inspectionArea().area().toPolyLine();
        break;
    case 3:
        if (selected)
            parameters.searchArea = selected->line;
        break;
    case 6:
        parameters.searchArea = Tvl::Math::PolyLine3D(m_window.chartView()->visibleRect());
        parameters.searchArea.close();
        break;
    default:
        break;
    }
    Tvl::Util::IProgress *progress
        = Tvl::AppUtil::beginProgress(tr("Detecting Boulders"), true, false);
    const int found = BoulderDetect::BoulderDetector(project).run(parameters, progress);
    Tvl::AppUtil::endProgress();
    const QString text = found < 0 ? tr("Cancelled by User.")
        : found == 0               ? tr("No boulders detected.")
                                   : tr("Found ") + QString::number(found)
            + tr(" boulders, these were added to the Selected Area list.");
    if (messageHook())
        messageHook()(text);
    else
        QMessageBox::information(&m_window, tr("Boulder Creation"), text);
    m_window.chartView()->showSelectedAreas(true);
    m_window.chartView()->refreshAll(false);
}
