/*
 * Builds the control panel and keeps its controls in step with the scanner's model, the stored
 * settings and the session state. setModel fills the preset and power lists, readControls turns
 * the current selection into settings, and showSettings does the reverse. m_settings holds the
 * stored choice separately from the controls, so it survives while no presets are available.
 * Counters messages from the worker fill the state fields.
 */
#include "ZFOnlineWidget.h"

#include "ZFLog.h"
#include "ZFMessageCodes.h"
#include "ZFResources.h"

#include "acquisition/widgets/ScanCommandChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using Tvl::OrvixShared::chooseScanCommand;
using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::hasScanCommands;
using namespace ZFMessageCodes;

ZFOnlineWidget::ZFOnlineWidget(QWidget *parent)
    : ScanCommandPanel(parent)
{
    // The resources have to be registered before buildForm loads the window icon from them.
    registerZFResources();
    buildForm();
}

ZFOnlineWidget::~ZFOnlineWidget() = default;

void ZFOnlineWidget::buildForm()
{
    setObjectName(QStringLiteral("ZFOnlineWidget"));
    setWindowTitle(tr("Z+F Laser Control"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Z+F.png")));
    resize(566, 989);
    m_model = new QLabel(tr("<Model>"), content());
    m_model->setObjectName(QStringLiteral("lbModel"));
    topRow()->addWidget(m_model);
    topRow()->addStretch(1);

    auto *parameters = new QGroupBox(tr("Scan Parameters"), content());
    parameters->setObjectName(QStringLiteral("gbParameters"));
    auto *grid = new QGridLayout(parameters);
    auto *rateLabel = new QLabel(tr("Rate/Resolution:"), parameters);
    rateLabel->setObjectName(QStringLiteral("lbRate"));
    m_presets = new QComboBox(parameters);
    m_presets->setObjectName(QStringLiteral("cmbPredefined"));
    m_presets->setToolTip(tr("Select Scan Parameters, see ZFScannerSettings.ini file"));
    m_presets->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_presets->setMaxVisibleItems(25);
    auto *powerLabel = new QLabel(tr("Power:"), parameters);
    powerLabel->setObjectName(QStringLiteral("lbPower"));
    m_power = new QComboBox(parameters);
    m_power->setObjectName(QStringLiteral("cmbPower"));
    m_power->setToolTip(tr("Select Power of laser"));
    grid->addWidget(rateLabel, 0, 0);
    grid->addWidget(m_presets, 0, 1);
    grid->addWidget(powerLabel, 1, 0);
    grid->addWidget(m_power, 1, 1);
    addSection(parameters);

    addEventsPane(zfLog());

    m_state = new QGroupBox(tr("Scanner State"), content());
    m_state->setObjectName(QStringLiteral("gbState"));
    auto *state = new QGridLayout(m_state);
    m_lines = stateField(m_state, "edtLines");
    m_pixels = stateField(m_state, "edtPixPerSec");
    m_linesPerSecond = stateField(m_state, "edtLinesPerSec");
    m_ppsCount = stateField(m_state, "edtPPSCounter");
    state->addWidget(new QLabel(tr("Lines:"), m_state), 0, 0);
    state->addWidget(m_lines, 0, 1);
    state->addWidget(new QLabel(tr("Pixels/sec:"), m_state), 0, 2);
    state->addWidget(m_pixels, 0, 3);
    state->addWidget(new QLabel(tr("Lines/sec:"), m_state), 1, 0);
    state->addWidget(m_linesPerSecond, 1, 1);
    state->addWidget(new QLabel(tr("PPS Count:"), m_state), 1, 2);
    state->addWidget(m_ppsCount, 1, 3);
    addSection(m_state);

    // Each call places its second widget after its first, so the pairs are chained in order. The
    // counters are visited by column: lines and lines per second on the left, then pixels per
    // second and PPS count on the right.
    setTabOrder(startButton(), stopButton());
    setTabOrder(stopButton(), m_presets);
    setTabOrder(m_presets, m_power);
    setTabOrder(m_power, logWindow());
    setTabOrder(logWindow(), m_lines);
    setTabOrder(m_lines, m_linesPerSecond);
    setTabOrder(m_linesPerSecond, m_pixels);
    setTabOrder(m_pixels, m_ppsCount);
}

// Looks the edit up by object name among all descendants and returns null when no line edit has
// that name.
QLineEdit *ZFOnlineWidget::field(const char *objectName) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(objectName));
}

void ZFOnlineWidget::restoreSettings(const QVariantMap &settings)
{
    // A map that fromMap rejects leaves m_settings as it was, and the controls are then simply
    // shown again. If the presets are not loaded yet, setModel selects the stored one later.
    m_settings.fromMap(settings);
    showSettings(m_settings);
}

bool ZFOnlineWidget::hasPresets() const
{
    return hasScanCommands(*m_presets);
}

// Rebuilds both lists for the model. The preset file is read again on each call, so an edited file
// takes effect the next time a model is set. An empty model and a model absent from the file lead
// to different placeholder texts.
void ZFOnlineWidget::setModel(const QString &model)
{
    m_model->setText(model.isEmpty() ? tr("Model???") : model);
    m_presets->clear();
    const ZFScannerSettingsFile::ModelTable table = m_file.load();
    const auto group = table.constFind(model);
    if (group != table.cend()) {
        for (const auto &preset : group->presets)
            m_presets->addItem(preset.label, preset.arguments);
        m_extraArguments = group->defaultArguments;
    }
    chooseScanCommand(*m_presets, m_settings.scanCommand,
        model.isEmpty() ? tr("Wait for Model") : tr("Model Not Found in ZF Ini file!!!"));
    m_power->clear();
    // The item data are the values of ZFControlSettings::power, which the worker translates into
    // command options.
    m_power->addItem(tr("Default"), 0);
    m_power->addItem(tr("Low Power"), 1);
    m_power->addItem(tr("High Power"), 2);
    const int power = m_power->findData(m_settings.power);
    // findData gives -1 for a value not in the list: a stored power of 5 therefore selects
    // Default.
    m_power->setCurrentIndex(power >= 0 ? power : 0);
    showSettings(m_settings);
}

ZFControlSettings ZFOnlineWidget::readControls() const
{
    ZFControlSettings settings;
    // Without the scanner's presets the stored choice stays.
    settings.scanCommand
        = hasPresets() ? m_presets->currentData().toString() : m_settings.scanCommand;
    settings.power = m_power->currentData().toInt();
    settings.extraCommandArguments = m_extraArguments;
    return settings;
}

// Reports the controls as they stand now, whereas keptSettings reports the choice last stored in
// m_settings.
QVariantMap ZFOnlineWidget::getOnlineSettings() const
{
    return readControls().toMap();
}

void ZFOnlineWidget::showSettings(const ZFControlSettings &settings)
{
    const int preset = m_presets->findData(settings.scanCommand);
    // A stored preset that the list no longer offers falls back to the first entry.
    m_presets->setCurrentIndex(preset >= 0 ? preset : 0);
    const int power = m_power->findData(settings.power);
    m_power->setCurrentIndex(power >= 0 ? power : 0);
    updateControls();
}

void ZFOnlineWidget::updateControls()
{
    // Presets and power only reach the scanner inside the start command, so they are locked during
    // a scan. The preset list also stays locked while it shows a placeholder; power does not
    // depend on it.
    const bool idle = isConnected() && !isScanning();
    updateButtons();
    m_presets->setEnabled(idle && hasPresets());
    m_power->setEnabled(idle);
}

// Handles only the counters message. A key missing from the payload shows as 0.
void ZFOnlineWidget::onDriverCode(const DriverMessage &message)
{
    if (message.subType() != codeCounters)
        return;
    const QVariantMap &payload = message.payload();
    // Rounded to whole numbers, so 1016.7 reads 1017; the line rate below keeps three decimals, so
    // 55.5 reads 55.500.
    m_pixels->setText(QString::number(payload.value(QStringLiteral("PIXPS")).toDouble(), 'f', 0)
        + tr(" KHz"));
    m_linesPerSecond->setText(
        QString::number(payload.value(QStringLiteral("LINESPS")).toDouble(), 'f', 3));
    m_lines->setText(QString::number(payload.value(QStringLiteral("LINES")).toInt()));
    // The worker sends the count as a double, which holds every 32-bit value exactly; the cast
    // restores the unsigned integer.
    m_ppsCount->setText(
        QString::number(quint32(payload.value(QStringLiteral("PPSCOUNTER")).toDouble())));
    // The spinner moves on only here, so the title stops changing when counters stop arriving.
    m_state->setTitle(tr("Scanner State ") + m_spinner.nextText());
}
