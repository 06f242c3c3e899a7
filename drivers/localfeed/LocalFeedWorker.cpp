#include "drivers/localfeed/LocalFeedWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QUdpSocket>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::DriverWorkerSetup;
using Tvl::OrvixShared::OrvixMessage;
using Tvl::OrvixShared::RawDataStatus;

LocalFeedTarget LocalFeedTarget::ofDevice(
    const Tvl::SurveyConfig::SurveyConfiguration *configuration, qint32 deviceId)
{
    LocalFeedTarget target;
    const auto *device = configuration ? configuration->devices.getDevice(deviceId) : nullptr;
    if (!device)
        return target;
    const auto &port = device->getPortProperties();
    target.address = QHostAddress(port.networkIp);
    if (!port.networkPorts.empty())
        target.port = quint16(*port.networkPorts.begin());
    return target;
}

LocalFeedWorker::LocalFeedWorker()
{
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

LocalFeedWorker::~LocalFeedWorker() = default;

void LocalFeedWorker::onMessage(const OrvixMessage &message)
{
    const RawDataStatus *status = message.asRawDataStatus();
    if (!status || status->online == m_online)
        return;
    m_online = status->online;
    onOnlineChanged(m_online);
}

void LocalFeedWorker::onOnlineChanged(bool) { }

void LocalFeedWorker::openOwnPort(const DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    if (m_socket) {
        m_socket->close();
        m_socket->deleteLater();
    }
    // A child, so that it moves with the worker and goes with it.
    m_socket = new QUdpSocket(this);
    m_target = LocalFeedTarget::ofDevice(setup.surveyConfiguration, m_deviceId);
    m_socket->connectToHost(m_target.address, m_target.port);
}

void LocalFeedWorker::startTicking(int intervalMs)
{
    m_timer.start(intervalMs);
}

void LocalFeedWorker::restartTicking()
{
    m_timer.start();
}

void LocalFeedWorker::sendSentence(const QString &sentence)
{
    if (m_socket)
        m_socket->write(sentence.toLatin1());
}

void LocalFeedWorker::sendToWidget(const QVariantMap &payload)
{
    DriverMessage message(m_deviceId);
    message.payload() = payload;
    emit sendGuiMessage(message);
}
