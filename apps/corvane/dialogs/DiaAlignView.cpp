/*
 * Builds one alignment pane per transducer and routes the signals of a calibration run to the pane
 * they belong to. loadGui is the rebuild step: it deletes the old panes, creates new ones in the
 * order of the project's transducers and lets fillPane load the angles and, on request, the stored
 * results. During a run onCalibrationStarted locks the controls and onCombiFinished passes on each
 * result. Signals name a transducer by id while the filling works by position, so m_panes has to
 * keep the order of the project's transducer list.
 */
#include "dialogs/DiaAlignView.h"

#include "calibration/MeanCalibrationResult.h"
#include "dialogs/AlignPane.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

#include <QGridLayout>
#include <QIcon>
#include <QSettings>
#include <QTabWidget>

namespace {

const QString geometryKey = QStringLiteral("DiaAlign/geometry");

// The head's setup in the transducer's own vehicle of the collection; null when missing.
Tvl::SurveyConfig::TransducerSetup *setupIn(
    Tvl::SurveyConfig::VehicleCollection &vehicles, const Transducer &transducer)
{
    // A negative index or one past the end gives null. The working and the baseline collection are
    // asked separately, so each answer needs its own check.
    if (transducer.vehicleIndex < 0 || transducer.vehicleIndex >= vehicles.size())
        return nullptr;
    return vehicles[transducer.vehicleIndex].createUtils()->findTransducerSetup(
        transducer.transducerId);
}

// The result is filled by position, so pitch, roll and heading must stay in this order; the fourth
// value is set to zero.
Tvl::Math::sRotationDef rotationOf(const Tvl::SurveyConfig::TransducerSetup &setup)
{
    const Tvl::SurveyConfig::sMountingAngles a = setup.getMountingAngles();
    return { a.pitch, a.roll, a.heading, 0 };
}

} // namespace

DiaAlignView::DiaAlignView(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaAlignView"));
    setModal(false);
    setWindowTitle(tr("Calibrate Alignment"));
    setAccessibleDescription(QStringLiteral("Align"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Align.png")));
    setSizeGripEnabled(true);
    resize(998, 490);
    m_layout = new QGridLayout(this);
    m_layout->setObjectName(QStringLiteral("gridLayout"));
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(11, 11, 11, 11);
    const QSettings settings;
    // Comes after resize, so a stored geometry wins over the default size.
    if (settings.contains(geometryKey))
        restoreGeometry(settings.value(geometryKey).toByteArray());
    loadGui(true);
}

DiaAlignView::~DiaAlignView() = default;

// Deletes the panes at once rather than deferring it, so it must not run from within a signal that
// one of them is still sending.
void DiaAlignView::removePanes()
{
    // addTab made the panes children of the tab widget, so they may be deleted only through it
    // here; the other branch deletes them itself.
    if (m_tabs) {
        // The panes inside go with it.
        m_layout->removeWidget(m_tabs);
        delete m_tabs;
        m_tabs = nullptr;
    } else {
        for (AlignPane *pane : m_panes) {
            m_layout->removeWidget(pane);
            pane->hide();
            delete pane;
        }
    }
    // The pointers dangle after either branch, and loadGui appends to this list.
    m_panes.clear();
}

void DiaAlignView::loadGui(bool bClearColumns)
{
    // A project without files leaves the view blank at first, but once panes exist they are
    // rebuilt even when the files are gone.
    if (!m_project || (m_project->fileCount() == 0 && m_panes.empty()))
        return;
    removePanes();
    for (const auto &t : m_project->transducers) {
        auto *pane = new AlignPane(t->pairs, t->combinations, t->transducerId, this);
        connect(pane, &AlignPane::onAlignClicked, this, &DiaAlignView::onAlign);
        connect(pane, &AlignPane::onApplyClicked, this, &DiaAlignView::onPaneApply);
        m_panes.push_back(pane);
    }
    const bool one = m_panes.size() <= 1;
    if (m_project->laserProject)
        setWindowTitle(one ? tr("Align Laser") : tr("Align Lasers"));
    else
        setWindowTitle(one ? tr("Align Transducer") : tr("Align Transducers"));
    // Zero transducers also take the tab branch, which then shows an empty tab widget; front()
    // needs at least one pane.
    if (m_project->transducerCount() == 1) {
        m_layout->addWidget(m_panes.front(), 0, 0);
    } else {
        m_tabs = new QTabWidget(this);
        for (std::size_t i = 0; i < m_panes.size(); ++i)
            m_tabs->addTab(m_panes[i], m_project->transducers[i]->name);
        m_layout->addWidget(m_tabs, 0, 0);
    }
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        fillPane(*m_panes[i], static_cast<int>(i), bClearColumns);
}

void DiaAlignView::fillPane(AlignPane &pane, int position, bool bClearColumns)
{
    const Transducer &transducer = *m_project->transducers[static_cast<std::size_t>(position)];
    const Tvl::SurveyConfig::TransducerSetup *current
        = setupIn(m_project->workingVehicles, transducer);
    const Tvl::SurveyConfig::TransducerSetup *preset
        = setupIn(m_project->baselineVehicles, transducer);
    if (!current || !preset)
        return;
    pane.setMountingAngles(rotationOf(*current), m_project->projectFile.lastCalibrationTime);
    pane.enableControls(!transducer.combinations.empty(), false, true);
    pane.setPresetMountingAngles(rotationOf(*preset));
    pane.redrawTables();
    // The panes are newly made, so stopping here leaves their result columns empty; only
    // loadGui(false) brings stored results back.
    if (bClearColumns)
        return;
    const auto &history = m_project->projectFile.calibrationHistory;
    const auto stored = history.find(current->getId());
    if (stored == history.end())
        return;
    for (const sCalibrationResult &r : stored->second)
        pane.updateCombiTableResults(r, false);
    sCalibrationResult mean = meanCalibrationResult(stored->second);
    if (!mean.bIsValid)
        return;
    // The mean's own deviations are replaced by the spread over the stored results before it is
    // shown.
    const sCalibrationResult spread = stdDevOfCalibrationResults(stored->second);
    mean.dPitchStDev = spread.dPitchStDev;
    mean.dRollStDev = spread.dRollStDev;
    mean.dHeadingStDev = spread.dHeadingStDev;
    pane.updateCombiTableResults(mean, false);
}

AlignPane *DiaAlignView::paneOf(int transducerId) const
{
    for (AlignPane *pane : m_panes) {
        if (pane->transducerId() == transducerId)
            return pane;
    }
    return nullptr;
}

int DiaAlignView::positionOf(int transducerId) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i]->transducerId() == transducerId)
            return static_cast<int>(i);
    }
    // An unknown id falls back to the first tab, whereas paneOf answers null for it.
    return 0;
}

void DiaAlignView::onCalibrationStarted(int nTransducerID)
{
    // An id of zero or below selects and clears nothing, but still locks every pane.
    if (nTransducerID > 0) {
        if (m_tabs)
            m_tabs->setCurrentIndex(positionOf(nTransducerID));
        if (AlignPane *pane = paneOf(nTransducerID))
            pane->clearCombiTableResults();
    }
    for (AlignPane *pane : m_panes)
        pane->enableControls(false, false, false);
}

void DiaAlignView::onCombiFinished(sCalibrationResult update)
{
    if (AlignPane *pane = paneOf(update.nTransducerID)) {
        if (update.bIsValid)
            pane->updateCombiTableResults(update, true);
        else
            pane->clearCombiTableResults();
    }
    // Single combinations keep every pane locked until the run's mean arrives.
    const bool done = update.nIndex == -1;
    // Runs after the table update above, because isTableFilled has to see the new or cleared
    // results.
    for (AlignPane *pane : m_panes) {
        const bool ready = done && pane->isTableFilled();
        pane->enableControls(ready, ready, done);
    }
}

void DiaAlignView::onPaneApply(int nTransducerID, Tvl::Math::sRotationDef rotation)
{
    // With panes 1, 2 and 3 edited and Apply pressed on 1, onApply goes out for 1, 2 and 3 in that
    // order, each from within the call before it.
    emit onApply(nTransducerID, rotation);
    // Each pane with unapplied edits applies its own in turn and comes back here; its Apply
    // button is off by then, which ends the chain.
    for (AlignPane *pane : m_panes) {
        if (pane->transducerId() != nTransducerID)
            pane->applyIfModified();
    }
}

void DiaAlignView::storeGeometry() const
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
}

void DiaAlignView::accept()
{
    storeGeometry();
    QDialog::accept();
}

void DiaAlignView::reject()
{
    storeGeometry();
    QDialog::reject();
}
