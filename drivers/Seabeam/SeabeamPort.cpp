#include "SeabeamPort.h"

#include "HydrostarMessages.h"

#include "acquisition/drivers/DriverLog.h"
#include "acquisition/io/PortTcpClient.h"
#include "acquisition/packetizers/PacketizerSeabeam.h"
#include "widgets/network/NetworkLists.h"

#include <QThread>
#include <QTimer>

using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

enum HandshakeState
{
    Registering = 0,
    AwaitingReply = 1,
    MovingToDataPort = 2,
    AwaitingSubscriptionReply = 3,
    Streaming = 4
};

} // namespace

SeabeamPort::SeabeamPort() = default;

SeabeamPort::~SeabeamPort()
{
    m_client.reset();
}

void SeabeamPort::setPacketizer(const Tvl::IO::IPacketizer &) { }

bool SeabeamPort::open(const sPortProperties &properties)
{
    if (m_open) {
        close();
    }
    m_state = Registering;
    m_properties = properties;
    m_portId = properties.portId;
    m_localAddress = Tvl::Widgets::matchingLocalAddress(properties.networkIp);
    // The pseudo side takes the frames the host reads.
    PortPseudo::open(properties);
    m_open = connectClient(false);
    return m_open;
}

bool SeabeamPort::close()
{
    if (m_open) {
        m_open = false;
        if (m_client) {
            m_client->disconnect(this);
            m_client->close();
            m_client.reset();
        }
        PortPseudo::close();
        // Lets Hydrostar see the connection go before a new one comes.
        QThread::msleep(SettleMs);
    }
    return true;
}

bool SeabeamPort::isOpen() const
{
    return m_open;
}

void SeabeamPort::stopHook() { }

void SeabeamPort::spareHook() { }

bool SeabeamPort::write(const Tvl::IO::DataMessage &)
{
    return false;
}

qint32 SeabeamPort::portId() const
{
    return m_portId;
}

bool SeabeamPort::connectClient(bool shiftPort)
{
    m_client = std::make_unique<Tvl::IO::PortTcpClient>();
    m_client->setPacketizer(Tvl::Decode::PacketizerSeabeam());
    // The client's own thread runs these: the one that opened the port.
    Tvl::IO::PortTcpClient *client = m_client.get();
    connect(client, &QPort::portIsConnected, client, [this] { onClientConnected(); });
    connect(client, &QPort::hasNewData, client, [this] { onClientData(); });
    connect(client, &QPort::portIsDisconnected, client, [this] { onClientDisconnected(); });
    connect(client, &QPort::portError, client,
        [this](qint32 code, const QString &text) { onClientError(code, text); });
    return client->open(shiftPort ? shiftedProperties() : m_properties);
}

qint32 SeabeamPort::listedPort() const
{
    return m_properties.networkPorts.empty() ? 0 : *m_properties.networkPorts.begin();
}

sPortProperties SeabeamPort::shiftedProperties() const
{
    sPortProperties shifted = m_properties;
    shifted.networkPorts = { listedPort() + 1 };
    return shifted;
}

void SeabeamPort::send(const QByteArray &bytes)
{
    if (!m_client) {
        return;
    }
    const auto *first = reinterpret_cast<const uint8_t *>(bytes.constData());
    const Tvl::IO::DataMessage_Ptr message = Tvl::IO::makeDataMessage(
        m_portId, 0.0, 0.0, Tvl::IO::ByteVector(first, first + bytes.size()));
    const bool written = m_client->write(*message);
    qCDebug(lcDrivers) << "Connection OK"
                       << "Write:" << written;
}

void SeabeamPort::onClientConnected()
{
    const quint32 address = Tvl::Widgets::ipv4Value(m_localAddress);
    switch (m_state) {
    case Registering:
        m_messageNumber = 1;
        send(HydrostarMessages::registration(listedPort(), address));
        m_state = AwaitingReply;
        break;
    case MovingToDataPort:
        m_messageNumber = 1;
        send(HydrostarMessages::subscription(address));
        m_state = AwaitingSubscriptionReply;
        break;
    default:
        // A reconnection of the client after a loss: the subscription stands.
        m_messageNumber = 0;
        break;
    }
}

void SeabeamPort::onClientData()
{
    if (!m_client) {
        return;
    }
    const Tvl::IO::sReadResult result = m_client->read();
    switch (m_state) {
    case AwaitingReply: {
        ++m_messageNumber;
        send(HydrostarMessages::followUp(
            m_messageNumber, listedPort(), Tvl::Widgets::ipv4Value(m_localAddress)));
        m_state = MovingToDataPort;
        Tvl::IO::PortTcpClient *client = m_client.get();
        QTimer::singleShot(SettleMs, client, [this, client] {
            if (m_client.get() == client && m_state == MovingToDataPort) {
                m_messageNumber = 0;
                client->open(shiftedProperties());
            }
        });
        break;
    }
    case AwaitingSubscriptionReply:
        m_state = Streaming;
        break;
    case Streaming:
        for (const Tvl::IO::DataMessage_Ptr &packet : result.packets) {
            pushData(packet->bytes);
        }
        break;
    default:
        break;
    }
}

void SeabeamPort::onClientDisconnected()
{
    qCDebug(lcDrivers) << "Connection is lost";
}

void SeabeamPort::onClientError(qint32 code, const QString &text)
{
    qCDebug(lcDrivers) << "Hydrostar connection error" << code << text;
}
