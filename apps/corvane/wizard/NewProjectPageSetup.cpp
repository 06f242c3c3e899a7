/*
 * Lets the user pick laser or multibeam calibration and limit the laser ranges that are kept.
 * initializePage() loads the controls from the shared project record, and validatePage() writes
 * the decision and the sorted limits back. In between, updateBlocking() ties the range group to
 * the laser button. Both radio buttons keep a valid state even when their group is hidden, because
 * the other methods read them.
 */
#include "wizard/NewProjectPageSetup.h"

#include "wizard/NewProject.h"
#include "wizard/NewProjectWizard.h"

#include "surveyconfig/systems/SystemKind.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QDoubleSpinBox *rangeBox(QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    // The lower bound is above zero, and setValue() clamps to it: a stored limit of 0 appears as
    // 0.01 and is written back as 0.01.
    box->setRange(0.01, 10000000.0);
    box->setDecimals(2);
    return box;
}

// "Laser System" or "Laser Systems" with the names of the systems of that kind.
QString systemsText(const QString &base, const sNewProject &project, int32_t kind)
{
    // Two lasers A and B give "Laser Systems [A, B]"; with no system of the kind the brackets stay
    // empty.
    QStringList names;
    for (const auto &vehicle : project.surveyConfig.vehicles) {
        for (const auto &system : vehicle.getSystems().getSystemsOfKind(kind))
            names << system->getName();
    }
    return base + (names.size() > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" [")
        + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

NewProjectPageSetup::NewProjectPageSetup(sNewProject *project, QWidget *parent)
    : QWizardPage(parent)
    , m_project(project)
{
    setTitle(tr("Data Selection [Step 3]"));
    auto *layout = new QVBoxLayout(this);
    m_selection = new QGroupBox(tr("System Type Selection"), this);
    auto *selection = new QVBoxLayout(m_selection);
    auto *which = new QLabel(
        tr("Both Laser and Multibeam systems were found, select which system should be calibrated."),
        m_selection);
    which->setWordWrap(true);
    selection->addWidget(which);
    m_laser = new QRadioButton(tr("Laser System"), m_selection);
    m_multibeam = new QRadioButton(tr("Multibeam System"), m_selection);
    selection->addWidget(m_laser);
    selection->addWidget(m_multibeam);
    layout->addWidget(m_selection);
    m_blocking = new QGroupBox(tr("Laser Beam Blocking"), this);
    auto *blocking = new QFormLayout(m_blocking);
    auto *explain = new QLabel(tr("Corvane can discard laser beams during reading from file. This "
                                  "can drastically lower the memory consumption of a project."),
        m_blocking);
    explain->setWordWrap(true);
    blocking->addRow(explain);
    m_useBlocking = new QCheckBox(tr("Use Range Blocking"), m_blocking);
    blocking->addRow(m_useBlocking);
    m_minimum = rangeBox(m_blocking);
    m_maximum = rangeBox(m_blocking);
    blocking->addRow(tr("Min. Valid Range:"), m_minimum);
    blocking->addRow(tr("Max. Valid Range:"), m_maximum);
    layout->addWidget(m_blocking);
    layout->addStretch();
    // The casts give the initializer list one common pointer type, which a radio button and a
    // check box do not share by themselves.
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_laser),
             static_cast<QAbstractButton *>(m_multibeam), static_cast<QAbstractButton *>(m_useBlocking) })
        connect(button, &QAbstractButton::clicked, this, &NewProjectPageSetup::updateBlocking);
}

void NewProjectPageSetup::initializePage()
{
    const int lasers = m_project->laserSystemCount();
    const int multibeams = m_project->multibeamSystemCount();
    // There is something to choose only when both kinds are present.
    m_selection->setVisible(lasers > 0 && multibeams > 0);
    m_laser->setText(systemsText(tr("Laser System"), *m_project, Tvl::SurveyConfig::SystemKindLaser));
    m_multibeam->setText(
        systemsText(tr("Multibeam System"), *m_project, Tvl::SurveyConfig::SystemKindMultibeam));
    (lasers > 0 ? m_laser : m_multibeam)->setChecked(true);
    m_useBlocking->setChecked(m_project->blockRange);
    m_minimum->setValue(m_project->blockRangeMin);
    m_maximum->setValue(m_project->blockRangeMax);
    // Needed because setChecked() does not emit clicked(), so the connections made in the
    // constructor do not fire here.
    updateBlocking();
}

void NewProjectPageSetup::updateBlocking()
{
    // Disabling the group leaves the check box as it was, so the user's setting returns when the
    // laser is selected again.
    m_blocking->setEnabled(m_laser->isChecked());
    emit completeChanged();
}

bool NewProjectPageSetup::validatePage()
{
    const int lasers = m_project->laserSystemCount();
    const int multibeams = m_project->multibeamSystemCount();
    // With a single kind the data decide: one laser and no multibeam gives false, no laser gives
    // true.
    if (lasers > 0 && multibeams > 0)
        m_project->calibrateMultibeam = m_multibeam->isChecked();
    else
        m_project->calibrateMultibeam = lasers == 0;
    // The check box may still be ticked inside the disabled group, so the laser button has to be
    // tested as well.
    m_project->blockRange = m_useBlocking->isChecked() && m_laser->isChecked();
    double low = m_minimum->value();
    double high = m_maximum->value();
    // Limits entered the wrong way round are put in order: 50 and 2 are stored as 2 and 50. They
    // are stored even when blocking is off.
    if (low > high)
        std::swap(low, high);
    m_project->blockRangeMin = low;
    m_project->blockRangeMax = high;
    return true;
}

int NewProjectPageSetup::nextId() const
{
    // The project file page follows whichever system was chosen.
    return NewProjectWizard::PageName;
}
