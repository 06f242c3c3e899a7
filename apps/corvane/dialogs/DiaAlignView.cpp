#include "dialogs/DiaAlignView.h"

#include "calibration/MeanCalibrationResult.h"
#include "dialogs/AlignPane.h"
#include "project/ProjectData.h"

#include "surveyconfig/TransducerSetup.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Sample standard deviations of the valid entries, filled into the mean.
void fillDeviations(sCalibrationResult &mean, const std::vector<sCalibrationResult> &list)
{
    std::vector<const sCalibrationResult *> valid;
    for (const sCalibrationResult &r : list) {
        if (r.bIsValid)
            valid.push_back(&r);
    }
    if (valid.size() < 2)
        return;
    double roll = 0.0;
    double pitch = 0.0;
    double heading = 0.0;
    for (const sCalibrationResult *r : valid) {
        roll += (r->dRoll - mean.dRoll) * (r->dRoll - mean.dRoll);
        pitch += (r->dPitch - mean.dPitch) * (r->dPitch - mean.dPitch);
        heading += (r->dHeading - mean.dHeading) * (r->dHeading - mean.dHeading);
    }
    const double n = static_cast<double>(valid.size() - 1);
    mean.dRollStDev = std::sqrt(roll / n);
    mean.dPitchStDev = std::sqrt(pitch / n);
    mean.dHeadingStDev = std::sqrt(heading / n);
}

} // namespace

DiaAlignView::DiaAlignView(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaAlignView"));
    setModal(false);
    setWindowTitle(tr("Align Transducers"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    resize(900, 420);
}

DiaAlignView::~DiaAlignView() = default;

void DiaAlignView::loadGui(bool bClearColumns)
{
    Q_UNUSED(bClearColumns);
    m_tabs->clear();
    for (AlignPane *pane : m_panes)
        pane->deleteLater();
    m_panes.clear();
    if (!m_project)
        return;
    for (const auto &t : m_project->transducers) {
        auto *pane = new AlignPane(t->pairs, t->combinations, t->transducerId, m_tabs);
        Tvl::Math::sRotationDef current;
        if (const auto *setup = m_project->workingVehicles.findTransducerSetup(t->transducerId)) {
            const auto a = setup->getMountingAngles();
            current = { a.pitch, a.roll, a.heading, 0 };
        }
        pane->setMountingAngles(current, m_project->projectFile.lastCalibrationTime);
        pane->enableControls(!t->combinations.empty(), false, true);
        pane->setPresetMountingAngles(current);
        pane->redrawTables();
        const auto history = m_project->projectFile.calibrationHistory.find(t->transducerId);
        if (history != m_project->projectFile.calibrationHistory.end() && !history->second.empty()) {
            for (const sCalibrationResult &r : history->second)
                pane->updateCombiTableResults(r, false);
            sCalibrationResult mean = meanCalibrationResult(history->second);
            fillDeviations(mean, history->second);
            pane->updateCombiTableResults(mean, false);
        }
        connect(pane, &AlignPane::onAlignClicked, this, &DiaAlignView::onAlign);
        connect(pane, &AlignPane::onApplyClicked, this,
            [this](int id, Tvl::Math::sRotationDef &rotation) { emit onApply(id, rotation); });
        m_tabs->addTab(pane, t->name);
        m_panes.push_back(pane);
    }
}

AlignPane *DiaAlignView::paneOf(int transducerId) const
{
    for (AlignPane *pane : m_panes) {
        if (pane->transducerId() == transducerId)
            return pane;
    }
    return nullptr;
}

void DiaAlignView::onCalibrationStarted(int nTransducerID, int, int)
{
    for (AlignPane *pane : m_panes) {
        if (nTransducerID == -1 || pane->transducerId() == nTransducerID)
            pane->clearCombiTableResults();
        pane->enableControls(false, false, false);
    }
}

void DiaAlignView::onCombiFinished(sCalibrationResult result)
{
    AlignPane *pane = paneOf(result.nTransducerID);
    if (!pane)
        return;
    if (!result.bIsValid && result.nIndex != -1)
        pane->clearCombiTableResults();
    else
        pane->updateCombiTableResults(result, true);
    if (result.nIndex == -1)
        unlock();
}

void DiaAlignView::unlock()
{
    for (AlignPane *pane : m_panes)
        pane->enableControls(pane->isTableFilled(), false, true);
}
