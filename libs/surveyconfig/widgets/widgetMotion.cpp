/*
 * Shows one motion sensor on a form and edits a private copy of it, never the item directly.
 * setItem copies the item in and fills the widgets while change monitoring is suspended. Later
 * changes go through onWidgetChanged, which refreshes the dependent widgets and then emits
 * onModified. storeItem reads the widgets into the copy and assigns the whole copy to the item, so
 * it relies on an earlier setItem for the values no widget carries.
 */
#include "surveyconfig/widgets/widgetMotion.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

// Keys for findObservation, used both to read a sign and to store it. Heading has no key here
// because its sign is a fixed label on the form, not a choice.
constexpr int kObsPitch = 1;
constexpr int kObsRoll = 2;
constexpr int kObsHeave = 4;

QCheckBox *boldCheckBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // font() gives read-only access, so the bold flag goes on a copy that is then set on the box.
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

// A null name is allowed and leaves the object name unset, as the plain captions do.
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// Offers the two signs as item data +1.0 and -1.0 and selects the one that equals scale. For
// example, -1.0 selects index 1, while 0.5 or 0.0 selects nothing; a blank combo is what
// storeConvention takes as "leave the factor alone".
void fillConvention(QComboBox *combo, const QString &positive, const QString &negative, double scale)
{
    // Clearing and refilling moves the current index; the blocker keeps those moves from looking
    // like a choice by the user.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(positive, 1.0);
    combo->addItem(negative, -1.0);
    // Adding to an empty combo makes its first entry current, so the index has to be set after
    // both entries are in, even when it is to be -1.
    combo->setCurrentIndex(scale == 1.0 ? 0 : scale == -1.0 ? 1 : -1);
}

// A scale factor no entry shows (neither +1 nor -1) stays until an entry is chosen.
void storeConvention(SystemMotion &system, int obsType, const QComboBox *combo)
{
    ObservationDef *observation = system.findObservation(obsType);
    if (observation && combo->currentIndex() >= 0)
        observation->setScaleFactor(combo->currentData().toDouble());
}

// A missing observation reads as 0.0, which matches neither sign, so its combo stays blank.
double scaleOf(const SystemMotion &system, int obsType)
{
    const ObservationDef *observation = system.findObservation(obsType);
    return observation ? observation->getScaleFactor() : 0.0;
}

} // namespace

widgetMotion::widgetMotion(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    // The page goes to the monitor only after buildForm has created its child widgets.
    m_monitor.addWidget(this);
}

widgetMotion::~widgetMotion() = default;

// The limits are in the unit of the label beside the box: milliseconds for the latency and the
// delay, degrees for angles, metres for heave.
Widgets::QDoubleSpinBoxEx *widgetMotion::spinBox(
    QWidget *parent, const char *name, double minimum, double maximum, int decimals)
{
    auto *box = new Widgets::QDoubleSpinBoxEx(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    return box;
}

// Creates the widgets behind the member pointers, which are null until then. setItem, storeItem,
// updateControls and pageTitle dereference them unchecked, so the constructor has to call this
// first.
void widgetMotion::buildForm()
{
    setObjectName(QStringLiteral("widgetMotion"));
    auto *layout = new QVBoxLayout(this);
    auto *general = new QGroupBox(tr("Motion Sensor - General"), this);
    general->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(general);
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = namedLabel(general, "lbUsed", tr("State:"));
    m_cmbActive = new QComboBox(general);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_cmbLocation = new QComboBox(general);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    m_lbHeaveLeverArmWarning = namedLabel(general, "lbHeaveLeverArmWarning",
        tr("Note: Heave will be recalculated for COG"));
    m_lbHeaveLeverArmWarning->setToolTip(
        tr("The Heave measurement point is not equal to the Center of Gravity of The vessel.")
        + QLatin1Char('\n')
        + tr("So the measured heave is subject to pitch and roll influence. This so-called induced "
             "heave component will be removed. "));
    m_spLatency = spinBox(general, "spLatency", -100000.0, 1000000.0, 1);
    grid->addWidget(namedLabel(general, nullptr, tr("Name:")), 0, 0);
    grid->addWidget(m_edtName, 0, 1, 1, 2);
    grid->addWidget(m_lbUsed, 1, 0);
    grid->addWidget(m_cmbActive, 1, 1, 1, 2);
    grid->addWidget(namedLabel(general, nullptr, tr("Offset Location:")), 2, 0);
    grid->addWidget(m_cmbLocation, 2, 1, 1, 2);
    grid->addWidget(m_lbHeaveLeverArmWarning, 3, 1, 1, 2);
    grid->addWidget(namedLabel(general, nullptr, tr("Latency:")), 4, 0);
    grid->addWidget(m_spLatency, 4, 1);
    grid->addWidget(namedLabel(general, nullptr, tr("[msec]")), 4, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *observations = new QGroupBox(tr("Supported Observations"), this);
    observations->setObjectName(QStringLiteral("groupBox"));
    auto *obsGrid = new QGridLayout(observations);
    obsGrid->addWidget(namedLabel(observations, nullptr, tr("Observation:")), 0, 0);
    obsGrid->addWidget(namedLabel(observations, nullptr, tr("Sign:")), 0, 1);
    obsGrid->addWidget(namedLabel(observations, nullptr, tr("C-O:")), 0, 2);
    m_cbHeading = boldCheckBox(observations, "cbHeading", tr("Heading"));
    m_cbPitch = boldCheckBox(observations, "cbPitch", tr("Pitch"));
    m_cbRoll = boldCheckBox(observations, "cbRoll", tr("Roll"));
    m_cbHeave = boldCheckBox(observations, "cbHeave", tr("Heave"));
    m_cmbPitchConvention = new QComboBox(observations);
    m_cmbPitchConvention->setObjectName(QStringLiteral("cmbPitchConvention"));
    m_cmbRollConvention = new QComboBox(observations);
    m_cmbRollConvention->setObjectName(QStringLiteral("cmbRollConvention"));
    m_cmbHeaveConvention = new QComboBox(observations);
    m_cmbHeaveConvention->setObjectName(QStringLiteral("cmbHeaveConvention"));
    m_spCmOHeading = spinBox(observations, "spCmOHeading", -359.999, 359.999, 3);
    m_spCmOPitch = spinBox(observations, "spCmOPitch", -180.0, 180.0, 3);
    m_spCmORoll = spinBox(observations, "spCmORoll", -180.0, 180.0, 3);
    m_spCmOHeave = spinBox(observations, "spCmOHeave", -999.0, 999.0, 3);
    // One entry per observation, in the order shown. The sign column is a plain QWidget because
    // heading has a fixed label there and the others have a combo.
    const struct
    {
        QCheckBox *box;
        QWidget *sign;
        QWidget *cMinusO;
        QString unit;
    } rows[] = {
        { m_cbHeading, namedLabel(observations, nullptr, tr("Positive Clockwise")), m_spCmOHeading, tr("[deg]") },
        { m_cbPitch, m_cmbPitchConvention, m_spCmOPitch, tr("[deg]") },
        { m_cbRoll, m_cmbRollConvention, m_spCmORoll, tr("[deg]") },
        { m_cbHeave, m_cmbHeaveConvention, m_spCmOHeave, tr("[m]") },
    };
    // Row 0 holds the captions, so the loop fills rows 1 to 4 and leaves row at 5. The heave delay
    // then takes row 5, the misalignment row 6 and its note row 7. Each row++ sits in the last
    // call for its row, so a new widget for that row must be added before it.
    int row = 1;
    for (const auto &entry : rows) {
        obsGrid->addWidget(entry.box, row, 0);
        obsGrid->addWidget(entry.sign, row, 1);
        obsGrid->addWidget(entry.cMinusO, row, 2);
        obsGrid->addWidget(namedLabel(observations, nullptr, entry.unit), row++, 3);
    }
    m_cbHeaveDelay = boldCheckBox(observations, "cbHeaveDelay", tr("Heave Delay:"));
    m_spHeaveDelay = spinBox(observations, "spHeaveDelay", -1000.0, 1000.0, 1);
    m_lbHeaveDelayUnit = namedLabel(observations, "lbHeaveDelayUnit", tr("[msec]"));
    obsGrid->addWidget(m_cbHeaveDelay, row, 0);
    obsGrid->addWidget(m_spHeaveDelay, row, 2);
    obsGrid->addWidget(m_lbHeaveDelayUnit, row++, 3);
    m_cbSensorMisalignment = boldCheckBox(observations, "cbSensorMisalignment", tr("Pitch/Roll misalignment:"));
    m_spSensorMisalignment = spinBox(observations, "spSensorMisalignment", -360.0, 360.0, 1);
    m_spSensorMisalignment->setSingleStep(0.5);
    m_lbMisalignUnit = namedLabel(observations, "lbMisalignUnit", tr("[deg]"));
    obsGrid->addWidget(m_cbSensorMisalignment, row, 0, 1, 2);
    obsGrid->addWidget(m_spSensorMisalignment, row, 2);
    obsGrid->addWidget(m_lbMisalignUnit, row++, 3);
    m_lbMisalignmentNote = namedLabel(observations, "lbMisalignmentNote",
        tr("Note: when sensor forward axis points to starboard the sign is positive"));
    obsGrid->addWidget(m_lbMisalignmentNote, row, 0, 1, 4);
    obsGrid->setColumnStretch(2, 1);
    layout->addWidget(observations);
    m_lbError = namedLabel(this, "lbError", QString());
    m_lbError->setIndent(15);
    layout->addWidget(m_lbError);
    layout->addStretch();

    QWidget *order[] = { m_edtName, m_cmbActive, m_cmbLocation, m_spLatency, m_cbHeading,
        m_spCmOHeading, m_cbPitch, m_cmbPitchConvention, m_spCmOPitch, m_cbRoll,
        m_cmbRollConvention, m_spCmORoll, m_cbHeave, m_cmbHeaveConvention, m_spCmOHeave,
        m_cbHeaveDelay, m_spHeaveDelay, m_spSensorMisalignment, m_cbSensorMisalignment };
    // Links neighbours pairwise, starting at 1 so that order[i - 1] exists; the 19 widgets give 18
    // links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Follows the text in the name box, so the title shows a new name before it is stored.
QString widgetMotion::pageTitle()
{
    return m_edtName->text();
}

// A null item or one of another type leaves the page and its copy as they were.
void widgetMotion::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemMotion *>(item);
    if (!system)
        return;
    m_system = *system;
    // Filling the widgets changes their values, which must not count as edits. Monitoring resumes
    // only after updateControls has settled the dependent widgets too.
    m_monitor.setSuspended(true);
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    m_cbHeading->setChecked(m_system.isHeadingEnabled());
    m_cbPitch->setChecked(m_system.isPitchEnabled());
    m_cbRoll->setChecked(m_system.isRollEnabled());
    m_cbHeave->setChecked(m_system.isHeaveEnabled());
    // The system holds no separate on/off flag: a misalignment of 1.5 ticks the box, 0.0 clears
    // it. storeItem does the reverse and writes 0.0 when the box is not ticked.
    m_cbSensorMisalignment->setChecked(m_system.getMisAlignment() != 0.0);
    m_spSensorMisalignment->setValue(m_system.getMisAlignment());
    // On a restricted page the set of observations is locked, but the signs and C-O values of the
    // ticked ones stay editable.
    for (QCheckBox *box : { m_cbHeading, m_cbPitch, m_cbRoll, m_cbHeave })
        box->setEnabled(!isRestricted());
    fillConvention(m_cmbPitchConvention, tr("Positive Bow Up"), tr("Positive Bow Down"),
        scaleOf(m_system, kObsPitch));
    fillConvention(m_cmbRollConvention, tr("Positive Heeling To Starboard"),
        tr("Positive Heeling to Port"), scaleOf(m_system, kObsRoll));
    fillConvention(m_cmbHeaveConvention, tr("Positive Up"), tr("Positive Down"),
        scaleOf(m_system, kObsHeave));
    m_spCmOHeading->setValue(m_system.getHeadingCMinusO());
    m_spCmOPitch->setValue(m_system.getPitchCMinusO());
    m_spCmORoll->setValue(m_system.getRollCMinusO());
    m_spCmOHeave->setValue(m_system.getHeaveCMinusO());
    m_cbHeaveDelay->setChecked(m_system.getHeaveDelay() != 0.0);
    // The system holds the delay in seconds and the box shows milliseconds, so 0.25 appears as
    // 250.0. updateControls hides the box, yet it still carries the value to storeItem.
    m_spHeaveDelay->setValue(m_system.getHeaveDelay() * 1000.0);
    // Put together from translated pieces, giving "Note: System supports error statistics." or the
    // same with " NO" after "supports".
    m_lbError->setText(tr("Note: ") + tr("System supports")
        + (m_system.isHeaveErrorEnabled() ? QString() : tr(" NO")) + tr(" error statistics."));
    updateControls();
    m_monitor.setSuspended(false);
}

// Recomputes the state of the dependent widgets from the check boxes and the chosen location. It
// emits no onModified, so setItem can call it while loading.
void widgetMotion::updateControls()
{
    m_spCmOHeading->setEnabled(m_cbHeading->isChecked());
    m_cmbPitchConvention->setEnabled(m_cbPitch->isChecked());
    m_spCmOPitch->setEnabled(m_cbPitch->isChecked());
    m_cmbRollConvention->setEnabled(m_cbRoll->isChecked());
    m_spCmORoll->setEnabled(m_cbRoll->isChecked());
    m_cmbHeaveConvention->setEnabled(m_cbHeave->isChecked());
    m_spCmOHeave->setEnabled(m_cbHeave->isChecked());
    m_cbHeaveDelay->setEnabled(m_cbHeave->isChecked());
    m_spHeaveDelay->setEnabled(m_cbHeave->isChecked() && m_cbHeaveDelay->isChecked());
    // Misalignment only applies to pitch and roll. With both off its box is cleared, so storeItem
    // will write 0.0; ticking pitch again does not bring the tick back, though the spin box still
    // holds its number.
    const bool attitude = m_cbPitch->isChecked() || m_cbRoll->isChecked();
    m_cbSensorMisalignment->setEnabled(attitude);
    if (!attitude && m_cbSensorMisalignment->isChecked()) {
        // This untick is a consequence of another change and must not be reported as a change of
        // its own.
        const QSignalBlocker blocker(m_cbSensorMisalignment);
        m_cbSensorMisalignment->setChecked(false);
    }
    // Read after the forced untick above, so the spin box, unit and note follow the final state.
    const bool misalignment = m_cbSensorMisalignment->isChecked();
    m_spSensorMisalignment->setEnabled(misalignment);
    m_lbMisalignUnit->setEnabled(misalignment);
    m_lbMisalignmentNote->setEnabled(misalignment);
    // Without a current entry the data is invalid and toInt() gives 0. If no location is found for
    // the id, the note stays hidden.
    const OffsetLocation *location = m_configuration->getOffsetLocation(m_cmbLocation->currentData().toInt());
    // A location counts as the centre of gravity only when all three distances are exactly zero;
    // (0, 0, 0.5) already shows the note while heave is ticked.
    const bool away = location
        && (location->getForward() != 0.0 || location->getStarboard() != 0.0 || location->getDown() != 0.0);
    m_lbHeaveLeverArmWarning->setVisible(m_cbHeave->isChecked() && away);
    // The casts give the list one element type, since the three widgets have different classes.
    // Hiding them here repeats on each update, whatever enabled state was set above.
    for (QWidget *hidden : { static_cast<QWidget *>(m_cbHeaveDelay), static_cast<QWidget *>(m_spHeaveDelay),
             static_cast<QWidget *>(m_lbHeaveDelayUnit) })
        hidden->hide();
}

// Dependent widgets are brought up to date before onModified goes out, so a listener that reads
// the page sees a consistent form. The argument is not needed, as the state is recomputed as a
// whole.
void widgetMotion::onWidgetChanged(QWidget *)
{
    updateControls();
    emit onModified();
}

// Writes into the copy first and assigns it as a whole at the end, so fields without a widget
// reach the item as setItem loaded them. A null item or one of another type changes nothing, not
// even the copy.
void widgetMotion::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemMotion *>(item);
    if (!system)
        return;
    // When keptOffsetChoice returns false, the location id loaded by setItem stays.
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    // The arguments run pitch, roll, heading, heave, which is not the order on the form. All four
    // are bools, so the compiler would not notice a swap.
    m_system.setObservationsEnabled(m_cbPitch->isChecked(), m_cbRoll->isChecked(),
        m_cbHeading->isChecked(), m_cbHeave->isChecked());
    storeConvention(m_system, kObsPitch, m_cmbPitchConvention);
    storeConvention(m_system, kObsRoll, m_cmbRollConvention);
    storeConvention(m_system, kObsHeave, m_cmbHeaveConvention);
    m_system.setHeadingCMinusO(m_spCmOHeading->value());
    m_system.setPitchCMinusO(m_spCmOPitch->value());
    m_system.setRollCMinusO(m_spCmORoll->value());
    m_system.setHeaveCMinusO(m_spCmOHeave->value());
    // The number left in a disabled box is ignored: without the tick the stored misalignment is
    // 0.0, which setItem reads back as "off".
    m_system.setMisAlignment(m_cbSensorMisalignment->isChecked() ? m_spSensorMisalignment->value() : 0.0);
    m_system.setHeaveDelay(keptSeconds(m_spHeaveDelay, m_system.getHeaveDelay()));
    *system = m_system;
}

} // namespace Tvl::SurveyConfigWidgets
