#include "IOPortControl.h"

#include "DroneStatus.h"
#include "PortControlCoreMavLink.h"

#include "planning/lines/PlannedLine.h"
#include "util/log/CategoryLog.h"

IOPortControl::IOPortControl(const DroneControlSetup &setup)
    : m_setup(setup)
{
    if (m_setup.Protocol == DroneControlSetup::ProtocolMavLink) {
        m_core = std::make_unique<PortControlCoreMavLink>(m_setup, this);
    }
}

IOPortControl::~IOPortControl() = default;

QByteArray IOPortControl::connectionChanged(qint32 state)
{
    if (state != 0 && state != 1) {
        return {};
    }
    m_connected = state == 0;
    if (m_core) {
        m_core->resetState();
    }
    emit sendSettingstoDriverWorker(m_connected ? TokenConnected : TokenDisconnected, {});
    return {};
}

QByteArray IOPortControl::handlePackets(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = false;
    return m_core ? m_core->processPackets(packets, pass) : QByteArray();
}

void IOPortControl::settingsFromWorker(qint32 nToken, const QVariantMap &settings)
{
    if (!m_connected || !m_core) {
        return;
    }
    switch (nToken) {
    case TokenLoiter:
        m_core->requestLoiter();
        break;
    case TokenToggleArm:
        m_core->toggleArm();
        break;
    case TokenAutoMode:
        m_core->setAutoMode(true);
        break;
    case TokenManualMode:
        m_core->setAutoMode(false);
        break;
    case TokenRoute: {
        const Tvl::Planning::PlannedLine line
            = Tvl::Planning::PlannedLine::fromVariantMap(settings);
        if (line.hasGeometry()) {
            m_core->setRoute(line, settings.value(QStringLiteral("AutoSendwayPoints")).toBool());
        }
        break;
    }
    default:
        break;
    }
}

void IOPortControl::logInfo(const QString &text)
{
    Tvl::Util::CategoryLog::named(QStringLiteral("DRONECONTROL")).info(text);
}

void IOPortControl::publishStatus(const DroneStatus &status)
{
    emit sendSettingstoDriverWorker(TokenStatus, status.toMap());
}

void IOPortControl::writeToPort(const QByteArray &bytes)
{
    emit sendMessageToPort(bytes);
}
