#include "RieglOnlineWidget.h"

#include "RieglLog.h"
#include "RieglMessageCodes.h"
#include "RieglResources.h"

#include "acquisition/widgets/ScanCommandChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

using Tvl::OrvixShared::chooseScanCommand;
using Tvl::OrvixShared::hasScanCommands;
using namespace RieglMessageCodes;

namespace {

constexpr int userDefined = 6;

struct Preset
{
    const char *text;
    int data;
    double start;
    double stop;
};

const Preset horizontalPresets[] = { { "Full Rotation (360 deg)", 5, 0, 360 },
    { "Fixed 0 deg", 1, 0, 0 }, { "Fixed 90 deg", 2, 90, 90 }, { "Fixed 180 deg", 3, 180, 180 },
    { "Fixed 270 deg", 4, 270, 270 } };
const Preset verticalPresets[] = { { "Full FOV (30 to 130)", 1, 30, 130 },
    { "Above Horizon (30 to 90)", 2, 30, 90 }, { "Narrow Horizon (80 to 100)", 3, 80, 100 },
    { "Below Horizon (90 to 130)", 4, 90, 130 } };

template <std::size_t N> const Preset *presetOfData(const Preset (&presets)[N], int data)
{
    for (const Preset &preset : presets)
        if (preset.data == data)
            return &preset;
    return nullptr;
}

// The first preset, in number order, whose angles both match; else user defined.
template <std::size_t N> int matchingPreset(const Preset (&presets)[N], double start, double stop)
{
    for (int data = 1; data <= 5; ++data)
        if (const Preset *preset = presetOfData(presets, data))
            if (preset->start == start && preset->stop == stop)
                return data;
    return userDefined;
}

} // namespace

RieglOnlineWidget::RieglOnlineWidget(QWidget *parent)
    : ScanCommandPanel(parent)
{
    registerRieglResources();
    buildForm();
    connect(m_reboot, &QPushButton::clicked, this, [this] {
        if (isConnected() && confirm(tr("Reboot laser scanner, are you sure?")))
            sendToWorker(codeReboot);
    });
    connect(m_shutdown, &QPushButton::clicked, this, [this] {
        if (isConnected() && confirm(tr("Shutdown laser scanner, are you sure?")))
            sendToWorker(codeShutdown);
    });
    for (const Preset &preset : horizontalPresets)
        m_area.horizontal->addItem(tr(preset.text), preset.data);
    m_area.horizontal->addItem(tr("User Defined"), userDefined);
    for (const Preset &preset : verticalPresets)
        m_area.vertical->addItem(tr(preset.text), preset.data);
    m_area.vertical->addItem(tr("User Defined"), userDefined);
    connect(m_area.horizontal, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &RieglOnlineWidget::onScanAreaChanged);
    connect(m_area.vertical, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &RieglOnlineWidget::onScanAreaChanged);
    onScanAreaChanged();
    updateControls();
}

RieglOnlineWidget::~RieglOnlineWidget() = default;

void RieglOnlineWidget::buildForm()
{
    setWindowTitle(tr("Riegl Laser Control"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/RieglIcon.png")));
    resize(488, 755);
    m_model = new QLabel(tr("<Model>"), content());
    m_shutdown = new QPushButton(
        QIcon(QStringLiteral(":/Resources/process-stop-7.png")), QString(), content());
    m_reboot = new QPushButton(
        QIcon(QStringLiteral(":/Resources/RotateTransparent.png")), QString(), content());
    topRow()->addWidget(m_model);
    topRow()->addStretch(1);
    topRow()->addWidget(m_shutdown);
    topRow()->addWidget(m_reboot);

    m_parameters = new QGroupBox(tr("Scan Parameters"), content());
    auto *parameters = new QGridLayout(m_parameters);
    m_modes = new QComboBox(m_parameters);
    m_modes->setToolTip(tr("Select Scan Parameters, see RieglScannerSettings.ini file"));
    m_modes->setMaxVisibleItems(25);
    m_modes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    parameters->addWidget(new QLabel(tr("Mode:"), m_parameters), 0, 0);
    parameters->addWidget(m_modes, 0, 1);
    addSection(m_parameters);

    m_area = addScanArea(0, 180);
    addEventsPane(rieglLog());
}

bool RieglOnlineWidget::confirm(const QString &question)
{
    return QMessageBox::question(this, QString(), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::No;
}

bool RieglOnlineWidget::hasModes() const
{
    return hasScanCommands(*m_modes);
}

void RieglOnlineWidget::restoreSettings(const QVariantMap &settings)
{
    m_settings.fromMap(settings);
    showSettings(m_settings);
}

void RieglOnlineWidget::setModel(const QString &model)
{
    m_model->setText(model.isEmpty() ? tr("Model???") : model);
    m_modes->clear();
    const RieglScannerSettingsFile::ModelTable table = m_file.load();
    const auto found = table.constFind(model);
    if (found != table.cend()) {
        for (const auto &mode : found->modes)
            m_modes->addItem(mode.name, mode.toText());
        m_extraArguments = found->defaultArguments;
    }
    chooseScanCommand(*m_modes, m_settings.scanCommand,
        model.isEmpty() ? tr("Wait for Model") : tr("Model Not Found in Riegl Ini file!!!"));
    showSettings(m_settings);
}

RieglControlSettings RieglOnlineWidget::readControls() const
{
    RieglControlSettings settings;
    // Without the model's modes the stored choice stays.
    settings.scanCommand = hasModes() ? m_modes->currentData().toString() : m_settings.scanCommand;
    settings.extraCommandArguments = m_extraArguments;
    const int h = m_area.horizontal->currentData().toInt();
    if (const Preset *preset = presetOfData(horizontalPresets, h)) {
        settings.panStart = preset->start;
        settings.panStop = preset->stop;
    } else {
        settings.panStart = std::min(m_area.hFrom->value(), m_area.hTo->value());
        settings.panStop = std::max(m_area.hFrom->value(), m_area.hTo->value());
    }
    const int v = m_area.vertical->currentData().toInt();
    if (const Preset *preset = presetOfData(verticalPresets, v)) {
        settings.fovStart = preset->start;
        settings.fovStop = preset->stop;
    } else {
        settings.fovStart = std::min(m_area.vFrom->value(), m_area.vTo->value());
        settings.fovStop = std::max(m_area.vFrom->value(), m_area.vTo->value());
    }
    return settings;
}

QVariantMap RieglOnlineWidget::getOnlineSettings() const
{
    return readControls().toMap();
}

void RieglOnlineWidget::showSettings(const RieglControlSettings &settings)
{
    const int mode = m_modes->findData(settings.scanCommand);
    m_modes->setCurrentIndex(mode >= 0 ? mode : 0);
    m_area.horizontal->setCurrentIndex(m_area.horizontal->findData(
        matchingPreset(horizontalPresets, settings.panStart, settings.panStop)));
    m_area.hFrom->setValue(int(settings.panStart));
    m_area.hTo->setValue(int(settings.panStop));
    m_area.vertical->setCurrentIndex(m_area.vertical->findData(
        matchingPreset(verticalPresets, settings.fovStart, settings.fovStop)));
    m_area.vFrom->setValue(int(settings.fovStart));
    m_area.vTo->setValue(int(settings.fovStop));
    updateControls();
}

void RieglOnlineWidget::updateControls()
{
    const bool idle = isConnected() && !isScanning();
    updateButtons();
    m_reboot->setEnabled(isConnected());
    m_shutdown->setEnabled(isConnected());
    m_modes->setEnabled(idle && hasModes());
    m_parameters->setEnabled(!isScanning());
    updateScanArea(m_area, userDefined);
}

void RieglOnlineWidget::onScanAreaChanged()
{
    updateControls();
    if (const Preset *preset
        = presetOfData(horizontalPresets, m_area.horizontal->currentData().toInt())) {
        m_area.hFrom->setValue(int(preset->start));
        m_area.hTo->setValue(int(preset->stop));
    }
    if (const Preset *preset
        = presetOfData(verticalPresets, m_area.vertical->currentData().toInt())) {
        m_area.vFrom->setValue(int(preset->start));
        m_area.vTo->setValue(int(preset->stop));
    }
}
