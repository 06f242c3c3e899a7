#include "PolarisOnlineWidget.h"

#include "PolarisDriverWorker.h"
#include "PolarisLog.h"
#include "PolarisResources.h"

#include "acquisition/drivers/MakeDriverMessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <spdlog/pattern_formatter.h>

#include <algorithm>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::makeDriverMessage;

namespace {

struct Item
{
    const char *text;
    int value;
};

QComboBox *namedChoice(QWidget *parent, const char *name)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QString::fromLatin1(name));
    return choice;
}

QSpinBox *namedSpin(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

void select(QComboBox *choice, int value)
{
    choice->setCurrentIndex(choice->findData(value));
}

QString ageText(qint64 seconds)
{
    return seconds == -1 ? PolarisOnlineWidget::tr("No Data")
                         : QString::number(seconds) + PolarisOnlineWidget::tr(" sec");
}

} // namespace

PolarisOnlineWidget::PolarisOnlineWidget(QWidget *parent)
    : ScannerPanel(parent)
{
    registerPolarisResources();
    buildForm();
    m_runModeLabel->hide();
    m_runMode->hide();
    connect(m_area.horizontal, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &PolarisOnlineWidget::onScanAreaPresetChanged);
    connect(m_area.vertical, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &PolarisOnlineWidget::onScanAreaPresetChanged);
    // A choice made where a stored value had none lets the scan start.
    for (QComboBox *choice : { m_scanRate, m_resolution, m_returns })
        connect(choice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PolarisOnlineWidget::updateControlStates);
    fillChoices();
}

PolarisOnlineWidget::~PolarisOnlineWidget() = default;

void PolarisOnlineWidget::buildForm()
{
    setWindowTitle(tr("Optech Polaris Control"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Teledyne.png")));
    resize(490, 989);
    topRow()->addStretch(1);

    m_parameters = new QGroupBox(tr("Scan Parameters"), content());
    m_parameters->setObjectName(QStringLiteral("gbParameters"));
    auto *parameters = new QGridLayout(m_parameters);
    m_scanRate = namedChoice(m_parameters, "cmbScanRate");
    m_scanRate->setToolTip(tr("Select how fast laser will fire in KHz, higher rates will lead to "
                              "more point data"));
    m_resolution = namedChoice(m_parameters, "cmbScanResolution");
    m_runMode = namedChoice(m_parameters, "cmbRunMode");
    m_runModeLabel = new QLabel(tr("Run Mode:"), m_parameters);
    m_runModeLabel->setObjectName(QStringLiteral("lbRunMode"));
    m_returns = namedChoice(m_parameters, "cmbReturns");
    m_horRate = namedSpin(m_parameters, "spHorRate", 1, 90, 20);
    parameters->addWidget(new QLabel(tr("Laser Scan Rate:"), m_parameters), 0, 0);
    parameters->addWidget(m_scanRate, 0, 1, 1, 2);
    parameters->addWidget(new QLabel(tr("Point Density:"), m_parameters), 1, 0);
    parameters->addWidget(m_resolution, 1, 1, 1, 2);
    parameters->addWidget(m_runModeLabel, 2, 0);
    parameters->addWidget(m_runMode, 2, 1, 1, 2);
    parameters->addWidget(new QLabel(tr("Selected Return(s):"), m_parameters), 3, 0);
    parameters->addWidget(m_returns, 3, 1, 1, 2);
    parameters->addWidget(new QLabel(tr("Hor. Rota. Speed:"), m_parameters), 4, 0);
    parameters->addWidget(m_horRate, 4, 1);
    parameters->addWidget(new QLabel(tr("deg/sec"), m_parameters), 4, 2);
    addSection(m_parameters);

    m_area = addScanArea(-45, 75);
    addEventsPane(PolarisLog::category());

    m_state = new QGroupBox(tr("System State"), content());
    m_state->setObjectName(QStringLiteral("gbState"));
    auto *state = new QGridLayout(m_state);
    m_nmea = stateField(m_state, "edtNMEA");
    m_pps = stateField(m_state, "edtPPS");
    m_disk = stateField(m_state, "edtDiskFill");
    m_buffer = stateField(m_state, "edtRTBuffer");
    state->addWidget(new QLabel(tr("NMEA Age:"), m_state), 0, 0);
    state->addWidget(m_nmea, 0, 1);
    state->addWidget(new QLabel(tr("PPS Age:"), m_state), 0, 2);
    state->addWidget(m_pps, 0, 3);
    state->addWidget(new QLabel(tr("Disk Free:"), m_state), 1, 0);
    state->addWidget(m_disk, 1, 1);
    state->addWidget(new QLabel(tr("RT Buffer:"), m_state), 1, 2);
    state->addWidget(m_buffer, 1, 3);
    addSection(m_state);
}

void PolarisOnlineWidget::fillChoices()
{
    const auto fill = [](QComboBox *choice, std::initializer_list<Item> items) {
        choice->clear();
        for (const Item &item : items)
            choice->addItem(tr(item.text), item.value);
    };
    fill(m_scanRate, { { "50KHz", 50 }, { "200KHz", 200 }, { "500KHz", 500 } });
    fill(m_resolution,
        { { "Lowest", 20 }, { "Low", 40 }, { "Normal", 60 }, { "High", 80 }, { "Highest", 100 } });
    fill(m_runMode, { { "Single Scan", 1 }, { "Continous", 0 } });
    fill(m_returns, { { "First", 0 }, { "Last", 1 }, { "All", 2 } });
    fill(m_area.horizontal,
        { { "Full Rotation (360 deg)", 1 }, { "Fixed 0 deg", 2 }, { "Fixed 90 deg", 3 },
            { "Fixed 180 deg", 4 }, { "Fixed 270 deg", 5 }, { "User Defined", 6 } });
    fill(m_area.vertical,
        { { "Full FOV (-45 to 75)", 1 }, { "Above Horizon (0 to 75)", 2 },
            { "Narrow Horizon (-10 to 10)", 3 }, { "Below Horizon (-45 to 0)", 4 },
            { "Human Eye Field (-20 to 40)", 5 }, { "User Defined", 6 } });
    updateControlStates();
}

QComboBox *PolarisOnlineWidget::choice(const char *objectName) const
{
    return findChild<QComboBox *>(QString::fromLatin1(objectName));
}

QSpinBox *PolarisOnlineWidget::spin(const char *objectName) const
{
    return findChild<QSpinBox *>(QString::fromLatin1(objectName));
}

QLineEdit *PolarisOnlineWidget::field(const char *objectName) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(objectName));
}

void PolarisOnlineWidget::applyConfiguration(int,
    const Tvl::SurveyConfig::Devices::sDriverSettings &, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    PolarisControlSettings settings;
    settings.fromMap(onlineSettings);
    m_kept = settings;
    showSettings(settings);
    sendSettingsToWorker(PolarisDriverWorker::CodeSettings);
}

QVariantMap PolarisOnlineWidget::getOnlineSettings() const
{
    return readControls().toMap();
}

void PolarisOnlineWidget::sendSettingsToWorker(qint32 code)
{
    emit sendWorkerMessage(makeDriverMessage(0, code, m_kept.toMap()));
}

bool PolarisOnlineWidget::allChoicesMade() const
{
    return m_scanRate->currentIndex() >= 0 && m_resolution->currentIndex() >= 0
        && m_returns->currentIndex() >= 0;
}

void PolarisOnlineWidget::updateControlStates()
{
    updateButtons();
    m_parameters->setEnabled(!isScanning());
    updateScanArea(m_area, PolarisControlSettings::userDefinedPreset);
}

void PolarisOnlineWidget::startScan()
{
    m_kept = readControls();
    sendSettingsToWorker(PolarisDriverWorker::CodeStarted);
}

void PolarisOnlineWidget::stopScan()
{
    sendSettingsToWorker(PolarisDriverWorker::CodeStopped);
}

void PolarisOnlineWidget::onScanAreaPresetChanged()
{
    updateControlStates();
    if (m_area.horizontal->currentIndex() >= 0) {
        switch (m_area.horizontal->currentData().toInt()) {
        case 1:
            m_area.hFrom->setValue(0);
            m_area.hTo->setValue(360);
            break;
        case 3:
        case 4:
        case 5: {
            const int angle = (m_area.horizontal->currentData().toInt() - 2) * 90;
            m_area.hFrom->setValue(angle);
            m_area.hTo->setValue(angle);
            break;
        }
        case PolarisControlSettings::userDefinedPreset:
            break;
        default:
            m_area.hFrom->setValue(0);
            m_area.hTo->setValue(0);
            break;
        }
    }
    const int vertical = m_area.vertical->currentData().toInt();
    if (m_area.vertical->currentIndex() >= 0
        && vertical != PolarisControlSettings::userDefinedPreset) {
        PolarisControlSettings preset;
        preset.applyVerticalPreset(vertical);
        m_area.vFrom->setValue(int(preset.verStartAngle));
        m_area.vTo->setValue(int(preset.verStopAngle));
    }
}

PolarisControlSettings PolarisOnlineWidget::readControls() const
{
    PolarisControlSettings settings;
    if (m_area.horizontal->currentIndex() >= 0) {
        const int preset = m_area.horizontal->currentData().toInt();
        if (preset == PolarisControlSettings::userDefinedPreset) {
            settings.horStartAngle = std::min(m_area.hFrom->value(), m_area.hTo->value());
            settings.horStopAngle = std::max(m_area.hFrom->value(), m_area.hTo->value());
        } else if (preset == 1) {
            settings.horStartAngle = 0;
            settings.horStopAngle = 360;
        } else {
            settings.horStartAngle = settings.horStopAngle = (preset - 2) * 90;
        }
    }
    settings.horSpeed = m_horRate->value();
    const int vertical
        = m_area.vertical->currentIndex() >= 0 ? m_area.vertical->currentData().toInt() : 0;
    if (vertical == PolarisControlSettings::userDefinedPreset) {
        settings.verStartAngle = std::min(m_area.vFrom->value(), m_area.vTo->value());
        settings.verStopAngle = std::max(m_area.vFrom->value(), m_area.vTo->value());
    } else {
        settings.applyVerticalPreset(vertical);
    }
    settings.scanMode = 0;
    // An unlisted stored value stays as it was stored rather than becoming 0.
    const auto itemOr = [](const QComboBox *choice, int kept) {
        return choice->currentIndex() >= 0 ? choice->currentData().toInt() : kept;
    };
    settings.scanResolution = itemOr(m_resolution, m_kept.scanResolution);
    settings.returnMode = itemOr(m_returns, m_kept.returnMode);
    settings.pulseRate = itemOr(m_scanRate, m_kept.pulseRate);
    return settings;
}

void PolarisOnlineWidget::showSettings(const PolarisControlSettings &settings)
{
    select(m_area.horizontal, settings.horizontalPreset());
    m_area.hFrom->setValue(int(settings.horStartAngle));
    m_area.hTo->setValue(int(settings.horStopAngle));
    select(m_area.vertical, settings.verticalPreset());
    m_area.vFrom->setValue(int(settings.verStartAngle));
    m_area.vTo->setValue(int(settings.verStopAngle));
    select(m_scanRate, settings.pulseRate);
    select(m_runMode, settings.scanMode);
    select(m_returns, settings.returnMode);
    select(m_resolution, settings.scanResolution);
    m_horRate->setValue(int(settings.horSpeed));
    updateControlStates();
}

void PolarisOnlineWidget::receiveWorkerMessage(const DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    switch (message.subType()) {
    case PolarisDriverWorker::CodeConnected:
        setConnected(true);
        break;
    case PolarisDriverWorker::CodeDisconnected:
        setConnected(false);
        break;
    case PolarisDriverWorker::CodeStarted:
        setScanning(true);
        break;
    case PolarisDriverWorker::CodeStopped:
        setScanning(false);
        break;
    case PolarisDriverWorker::CodeStatus:
        m_nmea->setText(ageText(payload.value(QStringLiteral("LastSerial")).toLongLong()));
        m_pps->setText(ageText(payload.value(QStringLiteral("LastPPS")).toLongLong()));
        m_disk->setText(
            QString::number(payload.value(QStringLiteral("DiskFreePercentage")).toDouble(), 'f', 1)
            + QStringLiteral("%"));
        m_buffer->setText(payload.value(QStringLiteral("BackLog")).toString());
        m_state->setTitle(tr("System State ") + m_spinner.nextText());
        break;
    default:
        break;
    }
    if (message.subType() != PolarisDriverWorker::CodeStatus && !payload.isEmpty()) {
        PolarisControlSettings settings;
        settings.fromMap(payload);
        showSettings(settings);
    }
    updateControlStates();
}
