#include "DroneControlOnlineWidget.h"

#include "drivers/forms/FormParts.h"

#include "DroneControlSetup.h"
#include "DroneControlworker.h"
#include "DroneStatus.h"
#include "LogToWidget.h"

#include "acquisition/drivers/MakeDriverMessage.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "util/log/CategoryLog.h"
#include "util/log/ScopedLogSink.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::makeDriverMessage;

namespace {

const QString category = QStringLiteral("DRONECONTROL");
const QString activeStyle
    = QStringLiteral("QLabel { background-color : rgb(0,255,0);color:black; }");

using FormParts::named;

} // namespace

DroneControlOnlineWidget::DroneControlOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    buildForm();
    m_logSink = std::make_unique<Tvl::Util::ScopedLogSink>(
        Tvl::Util::CategoryLog::named(category), std::make_shared<LogToWidget>(m_log));
    connect(m_auto, &QPushButton::clicked, this,
        [this] { sendIfConnected(DroneControlworker::CodeAutoMode); });
    connect(m_manual, &QPushButton::clicked, this,
        [this] { sendIfConnected(DroneControlworker::CodeManualMode); });
    connect(m_loiter, &QPushButton::clicked, this,
        [this] { sendIfConnected(DroneControlworker::CodeLoiter); });
    connect(m_upload, &QPushButton::clicked, this,
        [this] { sendIfConnected(DroneControlworker::CodeUploadCurrent); });
    connect(m_arm, &QPushButton::clicked, this, &DroneControlOnlineWidget::onArm);
    connect(m_uploadAll, &QPushButton::clicked, this, &DroneControlOnlineWidget::onUploadAll);
    connect(
        m_autoUpload, &QCheckBox::clicked, this, &DroneControlOnlineWidget::onAutoUploadClicked);
}

// The log sink, a member, leaves the log before the pane goes.
DroneControlOnlineWidget::~DroneControlOnlineWidget() = default;

void DroneControlOnlineWidget::buildForm()
{
    setObjectName(QStringLiteral("DroneControlOnlineWidget"));
    setWindowTitle(tr("Drone Control"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/DroneControl.png")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *layout = new QGridLayout(content);

    auto addLabel = [&](const QString &text, const char *name, int row, int column) {
        auto *label = named(new QLabel(text, content), name);
        layout->addWidget(label, row, column);
        return label;
    };
    addLabel(tr("I/O:"), "label", 0, 0);
    m_connection = addLabel(tr("Not Connected"), "lbConnection", 0, 1);
    addLabel(tr("State:"), "label_2", 1, 0);
    m_state = addLabel(QStringLiteral("???"), "lbState", 1, 1);
    addLabel(tr("Heartbeat:"), "label_3", 2, 0);
    m_heartbeat = addLabel(QStringLiteral("--"), "lbHeartBeat", 2, 1);
    addLabel(tr("Battery:"), "label_4", 3, 0);
    m_battery = addLabel(QStringLiteral("??"), "lbBattery", 3, 1);

    m_arm = named(new QPushButton(tr("Arm/Disarm"), content), "btnArm");
    m_auto = named(new QPushButton(tr("Auto"), content), "btnAuto");
    m_manual = named(new QPushButton(tr("Manual"), content), "btnManual");
    m_loiter = named(new QPushButton(tr("Loiter"), content), "btnLoiter");
    layout->addWidget(m_arm, 4, 0);
    layout->addWidget(m_auto, 4, 1);
    layout->addWidget(m_manual, 5, 0);
    layout->addWidget(m_loiter, 5, 1);
    m_upload = named(new QPushButton(tr("Upload Active Line"), content), "btnUpload");
    m_autoUpload = named(new QCheckBox(tr("Auto Upload"), content), "cbAutoUpload");
    m_uploadAll = named(new QPushButton(tr("Upload All Lines"), content), "btnUploadAll");
    layout->addWidget(m_upload, 6, 0);
    layout->addWidget(m_autoUpload, 6, 1);
    layout->addWidget(m_uploadAll, 7, 0, 1, 2);

    m_events = named(new QGroupBox(tr("Events"), content), "gbEvents");
    m_log = named(new QPlainTextEdit(m_events), "logWindow");
    m_log->setReadOnly(true);
    (new QVBoxLayout(m_events))->addWidget(m_log);
    layout->addWidget(m_events, 8, 0, 1, 2);
    layout->setRowStretch(8, 1);
}

void DroneControlOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_deviceId = deviceId;
    m_settings.fromMap(onlineSettings);
    DroneControlSetup setup;
    setup.fromMap(settings.detailedSettings);
    m_autoUpload->setChecked(m_settings.AutoSendWayPoints);
    m_events->setTitle(
        tr("Events") + QStringLiteral(" - ") + DroneControlSetup::protocolName(setup.Protocol));
    sendToWorker(DroneControlworker::CodeSettings);
}

void DroneControlOnlineWidget::receiveWorkerMessage(const DriverMessage &message)
{
    switch (message.subType()) {
    case DroneControlworker::CodeConnected:
        m_connected = true;
        m_connection->setText(tr("Connected"));
        break;
    case DroneControlworker::CodeNotConnected:
        m_connected = false;
        m_connection->setText(tr("Not Connected"));
        break;
    case DroneControlworker::CodeStatus: {
        const DroneStatus status = DroneStatus::fromMap(message.payload());
        m_heartbeat->setText(QString::number(status.HeartbeatCounter));
        m_state->setText(status.SystemState + QLatin1Char('|') + status.AutoPilotStatus);
        m_battery->setText(status.BatteryStatus);
        m_armed = status.Armed;
        m_autoPilotActive = status.AutoPilotActive;
        m_state->setStyleSheet(m_armed && m_autoPilotActive ? activeStyle : QString());
        break;
    }
    default:
        break;
    }
}

QVariantMap DroneControlOnlineWidget::getOnlineSettings() const
{
    DroneControlSettings settings;
    settings.AutoSendWayPoints = m_autoUpload->isChecked();
    return settings.toMap();
}

bool DroneControlOnlineWidget::askYesNo(const QString &question)
{
    return QMessageBox::question(this, QString(), question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DroneControlOnlineWidget::sendToWorker(int code)
{
    emit sendWorkerMessage(makeDriverMessage(m_deviceId, code, m_settings.toMap()));
}

void DroneControlOnlineWidget::sendIfConnected(int code)
{
    if (m_connected) {
        sendToWorker(code);
    }
}

void DroneControlOnlineWidget::onArm()
{
    if (!m_connected) {
        return;
    }
    if (m_armed && !askYesNo(tr("System is armed, continue to disarm?"))) {
        return;
    }
    sendToWorker(DroneControlworker::CodeToggleArm);
}

void DroneControlOnlineWidget::onUploadAll()
{
    if (m_connected
        && askYesNo(tr("Send All (Enabled) lines from the lineplan as one merged line?"))) {
        sendToWorker(DroneControlworker::CodeUploadAll);
    }
}

void DroneControlOnlineWidget::onAutoUploadClicked()
{
    if (m_autoUpload->isChecked() != m_settings.AutoSendWayPoints) {
        m_settings.AutoSendWayPoints = m_autoUpload->isChecked();
        sendToWorker(DroneControlworker::CodeSettings);
    }
}
