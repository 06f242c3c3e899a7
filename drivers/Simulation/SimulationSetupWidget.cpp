/*
 * Builds a tabbed setup form and moves values between it and a settings record. The constructor
 * files the boxes in three maps under the record's own keys, so load() and store() walk the maps
 * instead of naming each control. The turning mode has no key of its own: load() derives it from
 * the turn rate and the sector flag, and store() writes it back into those two. updateForm() then
 * shows, hides or disables the boxes that depend on the mode or on a check box.
 */
#include "drivers/Simulation/SimulationSetupWidget.h"

#include "drivers/Simulation/SimulationResources.h"
#include "drivers/Simulation/SimulationSettings.h"

#include "decode/decoders/DecoderTvlSimu.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One row of the form. The key must be one that SimulationSettings uses, while the name is just
// the object name of the widget. The initialisers below rely on the order of these fields.
struct DoubleBox
{
    const char *key;
    const char *name;
    const char *label;
    double minimum;
    double maximum;
    int decimals;
    double step;
    const char *suffix;
};

QFormLayout *formIn(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

// Hands back two things: the box as the result, and through the last parameter the form inside it,
// to which the rows are then added.
QGroupBox *group(const QString &title, QWidget *parent, QFormLayout *&form)
{
    auto *box = new QGroupBox(title, parent);
    form = formIn(box);
    return box;
}

} // namespace

SimulationSetupWidget::SimulationSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_turnMode(new QComboBox(this))
{
    // Has to come before the icon is loaded from the resource path below.
    registerSimulationResources();
    setWindowTitle(tr("Simulation Setup"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Simulation.png")));

    const auto addDouble = [this](QFormLayout *form, const DoubleBox &d) {
        auto *box = new QDoubleSpinBox(form->parentWidget());
        box->setObjectName(QLatin1String(d.name));
        // Decimals go first, because the box rounds its bounds to the decimals it has when the
        // range is set.
        box->setDecimals(d.decimals);
        box->setRange(d.minimum, d.maximum);
        box->setSingleStep(d.step);
        box->setSuffix(QLatin1String(d.suffix));
        // With a key the record does not know, load() would show 0 (or the nearest bound) and
        // store() would lose the input, as fromMap() passes over it.
        m_doubles.insert(QLatin1String(d.key), box);
        form->addRow(tr(d.label), box);
        return box;
    };
    const auto addInt = [this](QFormLayout *form, const char *key, const char *name,
                            const QString &label, int minimum, int maximum, int step) {
        auto *box = new QSpinBox(form->parentWidget());
        box->setObjectName(QLatin1String(name));
        box->setRange(minimum, maximum);
        box->setSingleStep(step);
        m_ints.insert(QLatin1String(key), box);
        // Without a label the box takes the whole row.
        if (label.isEmpty())
            form->addRow(box);
        else
            form->addRow(label, box);
        return box;
    };
    const auto addCheck = [this](QFormLayout *form, const char *key, const char *name,
                              const QString &text) {
        auto *box = new QCheckBox(text, form->parentWidget());
        box->setObjectName(QLatin1String(name));
        m_checks.insert(QLatin1String(key), box);
        form->addRow(box);
        return box;
    };

    auto *outer = new QGroupBox(tr("Simulation Setup"), this);
    auto *outerLayout = new QVBoxLayout(outer);
    QFormLayout *general = nullptr;
    outerLayout->addWidget(group(tr("General"), outer, general));
    // The record holds this rate as a double but the form edits whole numbers, so load() and
    // store() each treat it once more after their loops.
    addInt(general, "UpdateRate", "spUpdateRate", QString(), 1, 100, 1)->setSuffix(QStringLiteral(" Hz"));
    auto *tabs = new QTabWidget(outer);
    outerLayout->addWidget(tabs);

    auto *position = new QWidget(tabs);
    auto *positionLayout = new QVBoxLayout(position);
    QFormLayout *initial = nullptr;
    positionLayout->addWidget(group(tr("Initial Position"), position, initial));
    addDouble(initial, { "Y", "spLat", "Latitude:", -90, 90, 10, 1, "" });
    addDouble(initial, { "X", "spLon", "Longitude:", -180, 180, 10, 1, "" });
    addDouble(initial, { "Z", "spHgt", "Height:", -99999, 99999, 3, 1, " m" });
    QFormLayout *quality = nullptr;
    positionLayout->addWidget(group(tr("Quality"), position, quality));
    addInt(quality, "GPS_QI", "spQI", tr("Quality Indicator:"), -99, 99, 1);
    addDouble(quality, { "PosHorError", "spHErr", "Horizontal Error:", 0, 999, 3, 0.01, " m" });
    addDouble(quality, { "PosVerError", "spVErr", "Vertical Error:", 0, 999, 3, 0.01, " m" });
    auto *reset = new QFormLayout;
    // Attached before the check box is added, since addCheck() asks the form for its parent widget
    // and a loose layout has none.
    positionLayout->addLayout(reset);
    // Hidden: the record keeps the value it was loaded with.
    addCheck(reset, "MoveToInitialPos", "cbInitialPos", tr("Reset To Initial Position"))->hide();
    positionLayout->addStretch();
    tabs->addTab(position, tr("Position"));

    auto *motion = new QWidget(tabs);
    auto *motionLayout = new QVBoxLayout(motion);
    QFormLayout *parameters = nullptr;
    motionLayout->addWidget(group(tr("Parameters"), motion, parameters));
    addDouble(parameters, { "SOG", "spSOG", "Speed Over Ground:", -99999, 99999, 3, 1, " knots" });
    addDouble(parameters, { "HDG", "spHeading", "True Heading:", 0, 360, 3, 1, " deg" });
    m_turnMode->setObjectName(QStringLiteral("cmbTurnMode"));
    // The mode is kept as item data, so code reads it without depending on the position or the
    // translated text of an item.
    m_turnMode->addItem(tr("<Not Used>"), NotUsed);
    m_turnMode->addItem(tr("Turn Continuously"), TurnContinuously);
    m_turnMode->addItem(tr("Inside Sector"), InsideSector);
    parameters->addRow(tr("Turning:"), m_turnMode);
    addDouble(parameters, { "TurnRate", "spTurnRate", "Turn Rate:", -50, 50, 3, 1, " deg/sec" });
    // The form makes this label itself, so it can be fetched only after the row exists. It is kept
    // because it has to be hidden together with its box.
    m_turnRateLabel = qobject_cast<QLabel *>(parameters->labelForField(m_doubles.value("TurnRate")));
    addDouble(parameters, { "HeadingSector", "spHeadingSector", "Turn Sector:", 0, 360, 3, 1, " deg" });
    m_sectorLabel
        = qobject_cast<QLabel *>(parameters->labelForField(m_doubles.value("HeadingSector")));
    addDouble(parameters, { "Pitch", "spPitch", "Pitch:", -180, 180, 3, 1, " deg" });
    addDouble(parameters, { "Roll", "spRoll", "Roll:", -180, 180, 3, 1, " deg" });
    addDouble(parameters, { "Heave", "spHeave", "Heave:", -180, 180, 3, 1, " m" });
    addDouble(parameters, { "HeadingError", "spHeadingError", "Heading Error:", 0, 180, 3, 0.2, " deg" });
    addDouble(parameters, { "PitchError", "spPitchError", "Pitch Error:", 0, 180, 3, 0.01, " deg" });
    addDouble(parameters, { "RollError", "spRollError", "Roll Error:", 0, 180, 3, 0.01, " deg" });
    addDouble(parameters, { "HeaveError", "spHeaveError", "Heave Error:", 0, 180, 3, 0.05, " m" });
    motionLayout->addStretch();
    tabs->addTab(motion, tr("Motion"));

    auto *soundings = new QWidget(tabs);
    QFormLayout *sounding = formIn(soundings);
    // A count the decoder refuses would give no pings at all.
    addInt(sounding, "MbeBeamCount", "spBeamCount", tr("Beam Count:"), 2,
        Tvl::Decode::DecoderTvlSimu::maximumBeamCount, 1);
    addDouble(sounding, { "Depth", "spDepth", "Depth:", 0, 99999, 2, 1, "" });
    addDouble(sounding, { "SoundVelocity", "spSV", "Sound Velocity (m/s):", 1200, 1900, 2, 1, "" });
    addDouble(sounding, { "SweepWidth", "spSweepWidth", "Sweep Width:", 0.01, 99999, 2, 1, "" });
    addDouble(sounding, { "MbeIntensity", "spMbeIntensity", "Beam Intensity:", 0, 99999, 0, 1, "" });
    addInt(sounding, "MbeQuality", "spMbeQuality", tr("Beam Quality:"), 0, 999999, 10);
    addCheck(sounding, "MbeUseLineSequenceNumber", "cbUseLineSequence",
        tr("Use Line Sequence Number for Intensity\nand Quality"));
    sounding->addRow(new QLabel(tr("An equidistant pattern will be generated."), soundings));
    tabs->addTab(soundings, tr("MBE/SBE"));

    auto *steering = new QWidget(tabs);
    QFormLayout *steer = formIn(steering);
    addCheck(steer, "ShowSteeringControls", "cbShowControls", tr("Show Online Steering Controls"));
    auto *note = new QLabel(tr("\nThe Auto Pilot will try to steer on the active planned line."), steering);
    note->setWordWrap(true);
    steer->addRow(note);
    addInt(steer, "AutoSteeringGain", "spRudderGain", tr("Rudder Gain:"), 1, 100, 10);
    addCheck(steer, "UseAutoSteering", "cbAutoPilot", tr("Activate Auto Pilot"));
    tabs->addTab(steering, tr("Steering"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer);

    connect(m_checks.value("MbeUseLineSequenceNumber"), &QCheckBox::clicked, this,
        &SimulationSetupWidget::updateForm);
    connect(m_checks.value("UseAutoSteering"), &QCheckBox::clicked, this,
        &SimulationSetupWidget::updateForm);
    // Connected after the items are added: the first addItem() changes the current index, and
    // updateForm() would then look up boxes that did not exist yet and get null.
    connect(m_turnMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &SimulationSetupWidget::updateForm);
    updateForm();
}

SimulationSetupWidget::~SimulationSetupWidget() = default;

void SimulationSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    // Without settings the form shows the defaults of a new record.
    SimulationSettings simulation;
    if (settings)
        simulation.fromMap(settings->detailedSettings);
    const QVariantMap values = simulation.toMap();
    for (auto it = m_doubles.cbegin(); it != m_doubles.cend(); ++it)
        it.value()->setValue(values.value(it.key()).toDouble());
    for (auto it = m_ints.cbegin(); it != m_ints.cend(); ++it)
        it.value()->setValue(values.value(it.key()).toInt());
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        it.value()->setChecked(values.value(it.key()).toBool());
    // Replaces what the loop set through toInt(), which rounds: 12.5 is cut to 12 here. Negative
    // rates become 0, and the box raises 0 to its minimum of 1.
    m_ints.value("UpdateRate")->setValue(int(std::max(simulation.updateRate, 0.0)));
    // The turn rate decides first: at 0 the mode is not used, even if the sector flag is set.
    const int mode = simulation.turnRate == 0.0 ? NotUsed
        : simulation.useHeadingSector           ? InsideSector
                                                : TurnContinuously;
    // findData() gives -1 for a mode that is not in the list; the first item is taken then.
    m_turnMode->setCurrentIndex(std::max(0, m_turnMode->findData(mode)));
    // Needed here because setChecked() emits no clicked, and setCurrentIndex() emits nothing when
    // the index stays the same.
    updateForm();
}

void SimulationSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    // Starting from the defaults puts each key in the map, including "UseHeadingSector", which has
    // no control and is set from the mode below.
    QVariantMap values = SimulationSettings().toMap();
    for (auto it = m_doubles.cbegin(); it != m_doubles.cend(); ++it)
        values.insert(it.key(), it.value()->value());
    for (auto it = m_ints.cbegin(); it != m_ints.cend(); ++it)
        values.insert(it.key(), it.value()->value());
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        values.insert(it.key(), it.value()->isChecked());
    // Stored as a double, the type of the field, over the int from the loop.
    values.insert(QStringLiteral("UpdateRate"), double(m_ints.value("UpdateRate")->value()));
    const int mode = m_turnMode->currentData().toInt();
    // The hidden box may still hold a rate, say 5. Writing 0 makes the next load() come back to
    // the same mode.
    if (mode == NotUsed)
        values.insert(QStringLiteral("TurnRate"), 0.0);
    values.insert(QStringLiteral("UseHeadingSector"), mode == InsideSector);
    SimulationSettings simulation;
    // Passing the map through a record gives each value the type of its field before it is stored.
    simulation.fromMap(values);
    settings->detailedSettings = simulation.toMap();
}

void SimulationSetupWidget::updateForm()
{
    const bool sequence = m_checks.value("MbeUseLineSequenceNumber")->isChecked();
    // A disabled box keeps its value and store() still writes it, so nothing is lost when the
    // check is taken off again.
    m_doubles.value("MbeIntensity")->setDisabled(sequence);
    m_ints.value("MbeQuality")->setDisabled(sequence);
    m_ints.value("AutoSteeringGain")->setEnabled(m_checks.value("UseAutoSteering")->isChecked());
    const int mode = m_turnMode->currentData().toInt();
    m_doubles.value("TurnRate")->setVisible(mode != NotUsed);
    // Null if the cast in the constructor found no label.
    if (m_turnRateLabel)
        m_turnRateLabel->setVisible(mode != NotUsed);
    m_doubles.value("HeadingSector")->setVisible(mode == InsideSector);
    if (m_sectorLabel)
        m_sectorLabel->setVisible(mode == InsideSector);
}
