#include "WasspOnlineWidget.h"

#include "WASSPControl.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "util/NumberText.h"
#include "widgets/forms/WidgetModificationMonitor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int ranges[] = { 5, 10, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 125, 150, 200, 250,
    500 };
constexpr qint32 stateMask = 0xF;

QGroupBox *group(const QString &title, const char *name, const char *layoutName, QWidget *parent,
    QGridLayout *&layout)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout = new QGridLayout(box);
    layout->setObjectName(QString::fromLatin1(layoutName));
    return box;
}

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

WasspOnlineWidget::WasspOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    buildForm();
    fillCombos();
    updateRangeEnabled();
    // Watches the whole form; it is no child of it.
    m_monitor = std::make_unique<Tvl::Widgets::WidgetModificationMonitor>(this);
    m_monitor->delayMs = ChangeDelayMs;
    connect(m_monitor.get(), &Tvl::Widgets::WidgetModificationMonitor::OnWidgetModified, this,
        [this](QWidget *) { onModified(); });
}

WasspOnlineWidget::~WasspOnlineWidget() = default;

void WasspOnlineWidget::buildForm()
{
    setWindowTitle(tr("WASSP DRX Control"));
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("WasspOnlineWidget"));
    }
    auto *outer = named(new QGridLayout(this), "gridLayout_6");
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    QGridLayout *layout = nullptr;
    QGroupBox *pingBox = group(tr("Pinging"), "groupBox_3", "gridLayout_4", this, layout);
    m_pinging = named(new QCheckBox(tr("Active Pinging"), pingBox), "cbPinging");
    layout->addWidget(m_pinging, 0, 0);
    outer->addWidget(pingBox, 0, 0);

    QGroupBox *rangeBox = group(tr("Operating Range"), "groupBox", "gridLayout_2", this, layout);
    auto *rangeRow = named(new QHBoxLayout, "horizontalLayout_2");
    m_autoRange = named(new QCheckBox(tr("Auto"), rangeBox), "cbAutoRange");
    m_autoRange->setChecked(true);
    m_range = named(new QComboBox(rangeBox), "cmbRange");
    m_range->setEditable(false);
    m_range->setMaxVisibleItems(30);
    rangeRow->addWidget(m_autoRange, 1);
    rangeRow->addWidget(m_range, 3);
    layout->addLayout(rangeRow, 0, 0);
    outer->addWidget(rangeBox, 1, 0);

    QGroupBox *beamBox = group(tr("Beam Processing"), "groupBox_4", "gridLayout_3", this, layout);
    m_soundSpeedLabel = named(new QLabel(tr("Sound Speed:"), beamBox), "lbSS");
    m_soundSpeed = named(new QDoubleSpinBox(beamBox), "spSS");
    m_soundSpeed->setRange(1000.0, 2000.0);
    m_soundSpeed->setValue(1500.0);
    m_trackingFilter = named(new QComboBox(beamBox), "cmbTrackingFilter");
    m_trackingFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_soundSpeedLabel, 1, 0);
    layout->addWidget(m_soundSpeed, 1, 1);
    layout->addWidget(named(new QLabel(tr("Tracking Filter:"), beamBox), "lbTrackFilter"), 2, 0);
    layout->addWidget(m_trackingFilter, 2, 1);
    outer->addWidget(beamBox, 2, 0);

    QGroupBox *powerBox = group(tr("Power"), "groupBox_2", "gridLayout_5", this, layout);
    auto *powerGrid = named(new QGridLayout, "gridLayout");
    m_powerMode = named(new QComboBox(powerBox), "cmbPowerMode");
    powerGrid->addWidget(named(new QLabel(tr("Mode:"), powerBox), "lbPowerMode"), 0, 0);
    powerGrid->addWidget(m_powerMode, 0, 1);
    powerGrid->addWidget(named(new QLabel(tr("Level:"), powerBox), "lbPowerLevel"), 1, 0);
    auto *levelRow = named(new QHBoxLayout, "horizontalLayout");
    m_powerSlider = named(new QSlider(Qt::Horizontal, powerBox), "slPowerLevel");
    m_powerSlider->setRange(0, 100);
    m_powerSlider->setValue(100);
    m_powerSlider->setTickPosition(QSlider::TicksBothSides);
    m_powerLevel = named(new QSpinBox(powerBox), "spPowerLevel");
    m_powerLevel->setRange(0, 100);
    m_powerLevel->setSingleStep(1);
    m_powerLevel->setValue(100);
    m_powerLevel->setSuffix(QStringLiteral("%"));
    levelRow->addWidget(m_powerSlider);
    levelRow->addWidget(m_powerLevel);
    powerGrid->addLayout(levelRow, 1, 1);
    layout->addLayout(powerGrid, 0, 0);
    outer->addWidget(powerBox, 3, 0);

    auto *statusRow = named(new QHBoxLayout, "horizontalLayout_3");
    statusRow->addWidget(named(new QLabel(tr("Status:"), this), "label"));
    m_status = named(new QLabel(tr("Not Connected"), this), "lbStatus");
    statusRow->addWidget(m_status);
    statusRow->addStretch(1);
    outer->addLayout(statusRow, 4, 0);
    outer->addItem(new QSpacerItem(20, 71, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);

    setTabOrder(m_pinging, m_autoRange);
    setTabOrder(m_autoRange, m_range);
    setTabOrder(m_range, m_soundSpeed);
    setTabOrder(m_soundSpeed, m_trackingFilter);
    setTabOrder(m_trackingFilter, m_powerMode);
    setTabOrder(m_powerMode, m_powerSlider);
    setTabOrder(m_powerSlider, m_powerLevel);

    connect(m_autoRange, &QCheckBox::clicked, this, [this] { updateRangeEnabled(); });
    connect(m_powerSlider, &QSlider::valueChanged, m_powerLevel, &QSpinBox::setValue);
    connect(m_powerLevel, qOverload<int>(&QSpinBox::valueChanged), m_powerSlider,
        &QSlider::setValue);
}

void WasspOnlineWidget::fillCombos()
{
    for (const int range : ranges) {
        m_range->addItem(QString::number(range), range);
    }
    m_powerMode->addItem(tr("No Transmission"), 0);
    m_powerMode->addItem(tr("Manual"), 1);
    m_powerMode->addItem(tr("By Range"), 2);
    m_powerMode->addItem(tr("By Signal(Not Advised)"), 3);
    m_trackingFilter->addItem(tr("OFF"), WASSPControlSettings::TrackingOff);
    m_trackingFilter->addItem(tr("Low"), WASSPControlSettings::TrackingLow);
    m_trackingFilter->addItem(tr("Medium (Default)"), WASSPControlSettings::TrackingMedium);
    m_trackingFilter->addItem(tr("High"), WASSPControlSettings::TrackingHigh);
}

void WasspOnlineWidget::applyConfiguration(int,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const bool manual = settings.detailedSettings.value(QStringLiteral("EnterManualSS")).toBool();
    m_soundSpeedLabel->setVisible(manual);
    m_soundSpeed->setVisible(manual);
    m_soundSpeed->setEnabled(manual);
    WASSPControlSettings kept(onlineSettings);
    kept.markAllValid();
    showSettings(kept);
}

void WasspOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const qint32 token = message.subType();
    if (token & (WASSPControl::PingReplyToken | WASSPControl::ProcessingReplyToken)) {
        WASSPControlSettings reply(message.payload());
        WASSPControlSettings shown = m_lastKnown;
        shown.copyValidFields(reply);
        showSettings(shown);
    }
    const qint32 state = token & stateMask;
    m_connected = state != 0;
    m_status->setText(m_connected ? tr("Connected") + QStringLiteral("[") + QString::number(state)
                + QStringLiteral("]")
                                  : tr("Not Connected"));
}

QVariantMap WasspOnlineWidget::getOnlineSettings() const
{
    return readControls().toMap();
}

WASSPControlSettings WasspOnlineWidget::readControls() const
{
    WASSPControlSettings settings;
    settings.pinging = m_pinging->isChecked();
    settings.autoRange = m_autoRange->isChecked();
    settings.powerLevel = std::clamp(m_powerLevel->value(), 0, 100);
    settings.powerMode = m_powerMode->currentData().toInt();
    bool ok = false;
    const double range = m_range->currentText().toDouble(&ok);
    settings.range = ok ? std::max(range, 1.0) : 1.0;
    settings.trackingFilter = m_trackingFilter->currentData().toInt();
    settings.soundSpeed = m_soundSpeed->value();
    settings.useManualSS = m_soundSpeed->isEnabled();
    settings.markAllValid();
    return settings;
}

void WasspOnlineWidget::showSettings(const WASSPControlSettings &settings)
{
    m_lastKnown = settings;
    // Filling the form is no change of the operator's.
    m_monitor->setSuspended(true);
    m_pinging->setChecked(settings.pinging);
    m_powerLevel->setValue(settings.powerLevel);
    m_autoRange->setChecked(settings.autoRange);
    const int mode = m_powerMode->findData(settings.powerMode);
    m_powerMode->setCurrentIndex(std::max(mode, 0));
    int rangeIndex = -1;
    for (int i = 0; i < m_range->count(); ++i) {
        if (m_range->itemData(i).toDouble() == settings.range) {
            rangeIndex = i;
            break;
        }
    }
    if (rangeIndex >= 0) {
        m_range->setCurrentIndex(rangeIndex);
    } else {
        // Selects an item only when one has exactly this text.
        m_range->setCurrentText(Tvl::Util::numberText(settings.range, 2));
    }
    const int filter = m_trackingFilter->findData(settings.trackingFilter);
    m_trackingFilter->setCurrentIndex(std::max(filter, 0));
    m_soundSpeed->setValue(settings.soundSpeed);
    updateRangeEnabled();
    m_monitor->setSuspended(false);
}

void WasspOnlineWidget::onModified()
{
    if (!m_connected) {
        return;
    }
    const WASSPControlSettings read = readControls();
    if (read.pingGroupDiffers(m_lastKnown)) {
        Tvl::OrvixShared::DriverMessage message;
        message.setSubType(WASSPControl::SendPingGroupToken);
        message.payload() = read.toMap();
        emit sendWorkerMessage(message);
    }
    if (read.processingGroupDiffers(m_lastKnown)) {
        Tvl::OrvixShared::DriverMessage message;
        message.setSubType(WASSPControl::SendProcessingGroupToken);
        message.payload() = read.toMap();
        emit sendWorkerMessage(message);
    }
    m_lastKnown = read;
}

void WasspOnlineWidget::updateRangeEnabled()
{
    m_range->setEnabled(!m_autoRange->isChecked());
}
