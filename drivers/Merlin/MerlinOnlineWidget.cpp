#include "MerlinOnlineWidget.h"

#include "MerlinControl.h"

#include "acquisition/timing/ClockAccess.h"
#include "decode/decoders/DecoderMerlinLaser.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

using Tvl::OrvixShared::DriverMessage;

namespace {

const int scanRates[] = { 2, 5, 10, 15, 20 };

QLabel *boldValue(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

MerlinOnlineWidget::MerlinOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
    , m_clock(&Tvl::OrvixShared::clockSecondsSinceStartup)
{
    buildForm();
    for (const int rate : scanRates)
        m_rate->addItem(QString::number(rate) + tr(" Hz"), rate);
    connect(m_start, &QPushButton::clicked, this, &MerlinOnlineWidget::onOperatorInput);
    connect(m_stop, &QPushButton::clicked, this, &MerlinOnlineWidget::onOperatorInput);
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &MerlinOnlineWidget::onOperatorInput);
    setControlsEnabled(false);
    resetStatus();
    m_statusTimer.setInterval(statusResetMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &MerlinOnlineWidget::resetStatus);
    m_statusTimer.start();
}

MerlinOnlineWidget::~MerlinOnlineWidget() = default;

void MerlinOnlineWidget::buildForm()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *grid = new QGridLayout(content);

    auto *control = new QGroupBox(tr("Scanner Control"), content);
    auto *controlGrid = new QGridLayout(control);
    m_start = new QPushButton(tr("Start"), control);
    m_start->setObjectName(QStringLiteral("pbStart"));
    m_start->setCheckable(true);
    m_stop = new QPushButton(tr("Stop"), control);
    m_stop->setObjectName(QStringLiteral("pbStop"));
    m_stop->setCheckable(true);
    m_stop->setChecked(true);
    m_startStop = new QButtonGroup(this);
    m_startStop->setExclusive(true);
    m_startStop->addButton(m_start);
    m_startStop->addButton(m_stop);
    controlGrid->addWidget(m_start, 0, 0);
    controlGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    controlGrid->addWidget(m_stop, 0, 2);
    controlGrid->addWidget(new QLabel(tr("Scan Rate:"), control), 1, 0);
    m_rate = new QComboBox(control);
    m_rate->setObjectName(QStringLiteral("cbScanRate"));
    controlGrid->addWidget(m_rate, 1, 1, 1, 2);

    m_statusGroup = new QGroupBox(tr("Scanner Status"), content);
    auto *statusGrid = new QGridLayout(m_statusGroup);
    const auto row = [&](int at, const QString &caption, const QString &first) {
        statusGrid->addWidget(new QLabel(caption, m_statusGroup), at, 0);
        QLabel *value = boldValue(m_statusGroup, first);
        statusGrid->addWidget(value, at, 1);
        return value;
    };
    m_packetCounter = row(0, tr("Packet Counter:"), QStringLiteral("--"));
    m_actualRate = row(1, tr("Actual Rate:"), QStringLiteral("--"));
    m_points = row(2, tr("Points/Sec:"), QStringLiteral("--"));
    m_timing = row(3, tr("Timing Souce:"), QStringLiteral("--"));
    m_portState = row(4, tr("I/O:"), tr("Offline"));
    statusGrid->setColumnStretch(1, 1);

    grid->addWidget(control, 0, 0);
    grid->addWidget(m_statusGroup, 1, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    scroll->setWidget(content);
    outer->addWidget(scroll, 0, 0);
}

void MerlinOnlineWidget::applyConfiguration(int, const Tvl::SurveyConfig::Devices::sDriverSettings &,
    const QVariantMap &onlineSettings, const Tvl::SurveyConfig::SurveyConfiguration &)
{
    MerlinControlSettings settings;
    settings.fromMap(onlineSettings);
    showSettings(settings);
}

QVariantMap MerlinOnlineWidget::getOnlineSettings() const
{
    return readControls().toMap();
}

MerlinControlSettings MerlinOnlineWidget::readControls() const
{
    MerlinControlSettings settings;
    settings.scannerActive = m_start->isChecked();
    settings.scanRate = m_rate->currentData().toInt();
    return settings;
}

void MerlinOnlineWidget::showSettings(const MerlinControlSettings &settings)
{
    m_current = settings;
    (settings.scannerActive ? m_start : m_stop)->setChecked(true);
    const QSignalBlocker blocker(m_rate);
    m_rate->setCurrentIndex(m_rate->findData(settings.scanRate));
}

void MerlinOnlineWidget::sendSettingsToWorker()
{
    DriverMessage message(0);
    message.setSubType(0);
    message.payload() = m_current.toMap();
    emit sendWorkerMessage(message);
}

void MerlinOnlineWidget::onOperatorInput()
{
    m_current = readControls();
    sendSettingsToWorker();
    showSettings(m_current);
}

void MerlinOnlineWidget::receiveWorkerMessage(const DriverMessage &message)
{
    switch (message.subType()) {
    case MerlinControl::tokenStatus:
        onStatus(message.payload());
        break;
    case MerlinControl::tokenConnected:
        qDebug() << "Port is opened";
        // The scanner gets the operator's last choice at every connection.
        sendSettingsToWorker();
        m_portState->setText(tr("Port Opened"));
        setControlsEnabled(true);
        break;
    case MerlinControl::tokenDisconnected:
        qDebug() << "Port is closed";
        m_portState->setText(tr("Port Closed"));
        setControlsEnabled(false);
        break;
    default:
        break;
    }
}

void MerlinOnlineWidget::onStatus(const QVariantMap &status)
{
    const int rate = status.value(QStringLiteral("ScanRate")).toInt();
    const int timing = status.value(QStringLiteral("TimingSource")).toInt();
    const int points = status.value(QStringLiteral("PointsPerSecond")).toInt();
    if (m_statusCounter > counterLimit)
        m_statusCounter = 0;
    m_statusCounter += packetsPerStatus;
    const double now = m_clock();
    if (std::abs(now - m_lastStatusShown) <= statusInterval)
        return;
    m_statusGroup->setTitle(tr("Scanner Status ") + m_spinner.nextText());
    m_packetCounter->setText(QString::number(m_statusCounter));
    m_actualRate->setText(QString::number(rate) + tr(" rds/sec"));
    m_points->setText(QString::number(points));
    m_timing->setText(Tvl::Decode::DecoderMerlinLaser::clockStatusText(timing));
    m_lastStatusShown = now;
    m_statusTimer.start();
}

void MerlinOnlineWidget::setControlsEnabled(bool enabled)
{
    m_start->setEnabled(enabled);
    m_stop->setEnabled(enabled);
    m_rate->setEnabled(enabled);
}

void MerlinOnlineWidget::resetStatus()
{
    m_packetCounter->setText(QStringLiteral("..."));
    m_actualRate->setText(tr("<no data>"));
    m_points->setText(tr("<no data>"));
    m_timing->setText(QStringLiteral("..."));
}
