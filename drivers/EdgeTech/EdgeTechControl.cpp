#include "EdgeTechControl.h"

#include "surveyconfig/PortProperties.h"

EdgeTechControl::EdgeTechControl()
{
    // As a child the socket follows the control into the port's I/O thread;
    // being a member it is gone before the parent would delete it.
    m_socket.setParent(this);
    connect(&m_socket, &EdgeTechCtrlSocket::controlConnected, this,
        &EdgeTechControl::onControlConnected);
}

EdgeTechControl::~EdgeTechControl() = default;

void EdgeTechControl::setup(const QVariantMap &, const Tvl::SurveyConfig::Devices::sPortProperties &port,
    const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_host = port.networkIp;
    // Discover listens for control on its data port minus one.
    m_controlPort = port.networkPorts.empty() ? 0 : *port.networkPorts.begin() - 1;
}

QByteArray EdgeTechControl::connectionChanged(qint32 state)
{
    if (state == 0 && m_controlPort > 0 && m_controlPort <= 0xFFFF) {
        m_socket.open(m_host, static_cast<quint16>(m_controlPort));
    } else if (state == 1) {
        m_socket.close();
    }
    return {};
}

QByteArray EdgeTechControl::handlePackets(const std::vector<Tvl::IO::DataMessage_Ptr> &, bool &pass)
{
    pass = true;
    return {};
}

void EdgeTechControl::settingsFromWorker(qint32 nToken, const QVariantMap &settings)
{
    if (nToken == StartToken) {
        m_stopPending = false;
        m_socket.startLogging(settings.value(QStringLiteral("LogName")).toString());
        return;
    }
    // Left unsaid, Discover would go on logging.
    if (m_socket.sendState() == EdgeTechCtrlSocket::Closed) {
        m_stopPending = true;
        return;
    }
    m_socket.stopLogging();
}

void EdgeTechControl::onControlConnected()
{
    if (m_stopPending) {
        m_stopPending = false;
        m_socket.stopLogging();
    }
}
