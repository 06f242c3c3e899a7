/*
 * Builds a three-tab form for the autopilot settings and moves values between it and APOSetup.
 * load reads the stored map into an APOSetup and then fills the controls; store goes the other way
 * through setupFromForm and writes a new map. A zero location, rate or multiplier in the setup
 * stands for a choice that is off, and the form shows it as the active-location button or an
 * unticked box, not as a number. These choices also enable or disable the control that holds their
 * value.
 */
#include "APOSetupWidget.h"

#include "drivers/forms/FormParts.h"

#include "AutoPilotMessageEncoder.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stored value's item, else the first.
using FormParts::selectData;

} // namespace

APOSetupWidget::APOSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("APOSetupWidget"));
    setWindowTitle(tr("Auto Pilot Output Driver"));
    auto *outer = new QGroupBox(tr("Auto Pilot Output Setup"), this);
    auto *tabs = new QTabWidget(outer);
    tabs->setObjectName(QStringLiteral("tabWidget"));

    auto *locationPage = new QWidget(tabs);
    auto *locationGroup = new QGroupBox(tr("Used Offset Location"), locationPage);
    m_activeLocation = new QRadioButton(tr("Active Offset Location"), locationGroup);
    m_activeLocation->setObjectName(QStringLiteral("rbActiveLocation"));
    m_specificLocation = new QRadioButton(tr("Specific Location"), locationGroup);
    m_specificLocation->setObjectName(QStringLiteral("rbSpecificLocation"));
    m_location = new QComboBox(locationGroup);
    m_location->setObjectName(QStringLiteral("cmbLocation"));
    auto *locationLayout = new QGridLayout(locationGroup);
    locationLayout->addWidget(m_activeLocation, 0, 0, 1, 2);
    locationLayout->addWidget(m_specificLocation, 1, 0);
    locationLayout->addWidget(m_location, 1, 1);
    (new QVBoxLayout(locationPage))->addWidget(locationGroup);
    tabs->addTab(locationPage, tr("Offset Location"));

    auto *sentencePage = new QWidget(tabs);
    auto *sentenceGroup = new QGroupBox(tr("Output Sentences"), sentencePage);
    auto *sentenceLayout = new QGridLayout(sentenceGroup);
    // Display order only: the encoder sends in ascending id order, so VHW goes out before VTG
    // although its box comes last.
    const int order[] = { AutoPilotMessageEncoder::idAPA, AutoPilotMessageEncoder::idAPB,
        AutoPilotMessageEncoder::idXTE, AutoPilotMessageEncoder::idBWW,
        AutoPilotMessageEncoder::idVTG, AutoPilotMessageEncoder::idHDT,
        AutoPilotMessageEncoder::idVHW };
    int row = 0;
    for (int id : order) {
        const QString name = AutoPilotMessageEncoder::messageName(id);
        auto *box = new QCheckBox(name, sentenceGroup);
        box->setObjectName(QStringLiteral("cb") + name);
        // Ties each box to its message id, so that load and setupFromForm can loop over the boxes
        // without naming them.
        m_messages.insert(id, box);
        sentenceLayout->addWidget(box, row++, 0, 1, 2);
    }
    m_talker = new QLineEdit(QStringLiteral("GP"), sentenceGroup);
    m_talker->setObjectName(QStringLiteral("edtTalkerID"));
    // After the loop row is 7, the first free row under the seven boxes.
    sentenceLayout->addWidget(new QLabel(tr("NMEA TalkerID:"), sentenceGroup), row, 0);
    sentenceLayout->addWidget(m_talker, row, 1);
    (new QVBoxLayout(sentencePage))->addWidget(sentenceGroup);
    tabs->addTab(sentencePage, tr("Sentences"));

    auto *optionsPage = new QWidget(tabs);
    auto *optionsGroup = new QGroupBox(tr("Options"), optionsPage);
    auto *options = new QGridLayout(optionsGroup);
    m_onlyRecording = new QCheckBox(tr("Only send when recording"), optionsGroup);
    m_onlyRecording->setObjectName(QStringLiteral("cbOnlyWhenRecording"));
    options->addWidget(m_onlyRecording, 0, 0, 1, 3);
    m_reduceRate = new QCheckBox(tr("Reduce output rate to max:"), optionsGroup);
    m_reduceRate->setObjectName(QStringLiteral("cbReduceRate"));
    m_rate = new QDoubleSpinBox(optionsGroup);
    m_rate->setObjectName(QStringLiteral("spRate"));
    // The lower limit keeps 0 out of the spin box, since 0 means "no limit" in APOSetup and is
    // expressed by the unticked check box.
    m_rate->setRange(0.1, 1000.0);
    m_rate->setDecimals(1);
    options->addWidget(m_reduceRate, 1, 0);
    options->addWidget(m_rate, 1, 1);
    options->addWidget(new QLabel(tr("Hz"), optionsGroup), 1, 2);
    m_unit = new QComboBox(optionsGroup);
    m_unit->setObjectName(QStringLiteral("cmbDistanceUnit"));
    // The item data are the unit codes that get stored and that the encoder's unitLetter turns
    // into a letter. A code added here but not there would go out as "M".
    m_unit->addItem(tr("Meters"), 100);
    m_unit->addItem(tr("Kilometers"), 105);
    m_unit->addItem(tr("International Feet"), 102);
    m_unit->addItem(tr("Nautical Miles"), 104);
    options->addWidget(new QLabel(tr("Distance Unit:"), optionsGroup), 2, 0);
    options->addWidget(m_unit, 2, 1, 1, 2);
    m_precision = new QComboBox(optionsGroup);
    m_precision->setObjectName(QStringLiteral("cmbDistancePrecision"));
    for (int decimals = 1; decimals <= 6; ++decimals) {
        m_precision->addItem(QString::number(decimals), decimals);
    }
    options->addWidget(new QLabel(tr("Distance Precision:"), optionsGroup), 3, 0);
    options->addWidget(m_precision, 3, 1, 1, 2);
    m_useMultiplier = new QCheckBox(tr("Use Cross-Track Multiplier:"), optionsGroup);
    m_useMultiplier->setObjectName(QStringLiteral("cbCrossTrackMultiplier"));
    m_multiplier = new QDoubleSpinBox(optionsGroup);
    m_multiplier->setObjectName(QStringLiteral("spCrossTrackMultiplier"));
    m_multiplier->setRange(0.1, 10000000.0);
    m_multiplier->setDecimals(2);
    // A starting value for the first time the box is ticked; load leaves it in place when the
    // stored factor is 0.
    m_multiplier->setValue(10.0);
    options->addWidget(m_useMultiplier, 4, 0);
    options->addWidget(m_multiplier, 4, 1, 1, 2);
    (new QVBoxLayout(optionsPage))->addWidget(optionsGroup);
    tabs->addTab(optionsPage, tr("Options"));

    (new QVBoxLayout(outer))->addWidget(tabs);
    (new QVBoxLayout(this))->addWidget(outer);

    // clicked fires on user action but not on setChecked(), so the constructor and load call
    // updateEnabledStates themselves after setting the buttons.
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_activeLocation),
             static_cast<QAbstractButton *>(m_specificLocation),
             static_cast<QAbstractButton *>(m_reduceRate),
             static_cast<QAbstractButton *>(m_useMultiplier) }) {
        connect(button, &QAbstractButton::clicked, this, &APOSetupWidget::updateEnabledStates);
    }
    m_activeLocation->setChecked(true);
    updateEnabledStates();
}

APOSetupWidget::~APOSetupWidget() = default;

// Null settings, or a map without LocationID, leave the defaults in setup, so the form then shows
// the active location, APB, a rate of 1.0 and nautical miles.
void APOSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    APOSetup setup;
    if (settings) {
        setup.readFromMap(settings->detailedSettings);
    }
    (setup.LocationID == 0 ? m_activeLocation : m_specificLocation)->setChecked(true);
    // Emptied first so that a repeated load does not list the locations twice. The list has to be
    // filled before selectData can find the stored id in the item data.
    m_location->clear();
    for (const auto &location : configuration.getAllOffsetLocations()) {
        m_location->addItem(location.getName(), location.getId());
    }
    selectData(m_location, setup.LocationID);
    for (auto it = m_messages.cbegin(); it != m_messages.cend(); ++it) {
        if (setup.UsedMessages.count(it.key()) > 0) {
            it.value()->setChecked(true);
        }
    }
    m_talker->setText(setup.TalkerID);
    m_onlyRecording->setChecked(setup.OnlySendWhenRecording);
    m_reduceRate->setChecked(setup.MaxOutputRate != 0.0);
    // A stored 0 is kept out of the spin box, whose range would turn it into 0.1; the box keeps
    // its earlier value and is disabled below.
    if (setup.MaxOutputRate != 0.0) {
        m_rate->setValue(setup.MaxOutputRate);
    }
    m_useMultiplier->setChecked(setup.CrossTrackMultiplicationFactor != 0.0);
    if (setup.CrossTrackMultiplicationFactor != 0.0) {
        m_multiplier->setValue(setup.CrossTrackMultiplicationFactor);
    }
    selectData(m_unit, setup.DistanceUnit);
    selectData(m_precision, setup.DistancePrecision);
    updateEnabledStates();
}

APOSetup APOSetupWidget::setupFromForm() const
{
    APOSetup setup;
    // With an empty list currentData() is an invalid QVariant, whose toInt() gives 0, so the
    // result is then the active location.
    setup.LocationID = m_activeLocation->isChecked() ? 0 : m_location->currentData().toInt();
    // The constructor has put APB into the set; without this it would stay enabled even with its
    // box unticked.
    setup.UsedMessages.clear();
    for (auto it = m_messages.cbegin(); it != m_messages.cend(); ++it) {
        if (it.value()->isChecked()) {
            setup.UsedMessages.insert(it.key());
        }
    }
    setup.OnlySendWhenRecording = m_onlyRecording->isChecked();
    // With 5.0 in the spin box, a ticked check box gives 5.0 and an unticked one gives 0.0, no
    // limit.
    setup.MaxOutputRate = m_reduceRate->isChecked() ? m_rate->value() : 0.0;
    setup.CrossTrackMultiplicationFactor
        = m_useMultiplier->isChecked() ? m_multiplier->value() : 0.0;
    setup.DistancePrecision = m_precision->currentData().toInt();
    setup.DistanceUnit = m_unit->currentData().toInt();
    // Stored as typed; the encoder's safeTalker puts "GP" in place of an unusable one when
    // sentences are built.
    setup.TalkerID = m_talker->text();
    return setup;
}

// Replaces the entire detailedSettings map, so keys that APOSetup does not write are dropped. Null
// settings are ignored.
void APOSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = setupFromForm().writeToMap();
    }
}

// A disabled control keeps its value, so choosing the option again brings the value back.
void APOSetupWidget::updateEnabledStates()
{
    m_location->setEnabled(m_specificLocation->isChecked());
    m_rate->setEnabled(m_reduceRate->isChecked());
    m_multiplier->setEnabled(m_useMultiplier->isChecked());
}
