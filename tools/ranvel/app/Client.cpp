#include "ranvel/app/Client.h"

#include "ranvel/app/RanvelLog.h"

#include "decode/formats/PositionOutputEncoder.h"
#include "util/TimeConversion.h"

Client::Client(const RanvelSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_encoder(std::make_unique<Tvl::Decode::Fmt::PositionOutputEncoder>())
{
    m_encoder->selectGga();
    connect(&m_socket, &QTcpSocket::connected, this, &Client::onSocketConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &Client::onSocketDisconnected);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &Client::onSocketError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &Client::onSocketReplied);
    m_rxTimer.setInterval(m_settings.rxTimeOut * 1000);
    connect(&m_rxTimer, &QTimer::timeout, this, &Client::onRxTimeOut);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(connectTimeOutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &Client::onConnectTimeOut);
}

Client::~Client()
{
    // A socket closing in its destructor must not call back into a half-destroyed client.
    m_socket.disconnect(this);
    m_socket.abort();
}

void Client::setState(eClientState state, bool notify)
{
    m_state = state;
    if (notify)
        emit connectionStateChanged(state);
}

void Client::clearCounters()
{
    m_bytesReceived = 0;
    m_chunksReceived = 0;
}

void Client::connectToCaster()
{
    m_reply.clear();
    m_socket.connectToHost(m_settings.casterHost, static_cast<quint16>(m_settings.casterPort),
        QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    clearCounters();
    setState(eConnecting, false);
    m_connectTimer.start();
}

void Client::disconnectFromCaster()
{
    setState(eDisconnecting, false);
    m_socket.disconnectFromHost();
    clearCounters();
    m_rxTimer.stop();
    m_connectTimer.stop();
}

QByteArray Client::request(bool showCredentials) const
{
    QString text = QStringLiteral("GET /") + m_settings.mountPointId
        + QStringLiteral(" HTTP/1.0\r\n") + QStringLiteral("User-Agent: ") + m_settings.userAgent
        + QStringLiteral("\r\n") + QStringLiteral("Accept: */*\r\n")
        + QStringLiteral("Connection: close\r\n");
    if (showCredentials && (!m_settings.user.isEmpty() || !m_settings.password.isEmpty())) {
        const QByteArray login
            = (m_settings.user + QLatin1Char(':') + m_settings.password).toLatin1();
        text += QStringLiteral("Authorization: Basic ") + QString::fromLatin1(login.toBase64())
            + QStringLiteral("\r\n");
    }
    text += QStringLiteral("\r\n");
    return text.toLatin1();
}

void Client::onSocketConnected()
{
    m_connectTimer.stop();
    setState(eConnected, true);
    m_socket.write(request(true));
    qCDebug(lcRanvel).noquote() << "Writing request" << QString::fromLatin1(request(false));
}

void Client::onSocketError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    if (m_state != eConnecting && m_state != eDisconnecting)
        return;
    const QString phase
        = m_state == eConnecting ? QStringLiteral("Connecting") : QStringLiteral("Disconnecting");
    // The attempt is over: a later "Connect Timeout." would hide this message.
    m_connectTimer.stop();
    setState(eNotConnected, true);
    emit clientError(QStringLiteral("Error occurred during %1(Code:%2)")
                         .arg(phase)
                         .arg(static_cast<int>(error)));
}

void Client::onSocketDisconnected()
{
    m_connectTimer.stop();
    if (m_state != eDisconnecting)
        emit clientError(QStringLiteral("Disconnected from other side."));
    setState(eNotConnected, true);
}

void Client::refuseLogin(const QString &message)
{
    setState(eDisconnecting, true);
    emit clientError(message);
}

void Client::onSocketReplied()
{
    const QByteArray bytes = m_socket.readAll();
    m_bytesReceived += static_cast<quint64>(bytes.size());
    ++m_chunksReceived;
    qCDebug(lcRanvel).noquote() << "Client Recieved:" << QString::fromLatin1(bytes);

    if (m_state == eLoggedIn) {
        emit receivedData(bytes);
        m_rxTimer.start();
        return;
    }
    if (m_state != eConnected)
        return;

    switch (m_reply.feed(bytes)) {
    case CasterReply::ePending:
        return;
    case CasterReply::eLoggedIn: {
        setState(eLoggedIn, true);
        m_rxTimer.start();
        const QByteArray first = m_reply.payload();
        if (!first.isEmpty() && m_state == eLoggedIn)
            emit receivedData(first);
        return;
    }
    case CasterReply::eUnauthorized:
        refuseLogin(QStringLiteral("Login failed (401), check stream name/username/password."));
        return;
    case CasterReply::eForbidden:
        refuseLogin(QStringLiteral("Login failed:\r\n") + QString::fromLatin1(m_reply.received()));
        return;
    case CasterReply::eNotFound:
        refuseLogin(
            QStringLiteral("Login failed, mount point not found: ") + m_settings.mountPointId);
        return;
    case CasterReply::eRefused:
        refuseLogin(QStringLiteral("Login failed:\r\n")
            + QString::fromLatin1(m_reply.statusLine().left(200)));
        return;
    }
}

void Client::onRxTimeOut()
{
    if (!m_settings.autoReconnect)
        return;
    clearCounters();
    m_rxTimer.stop();
    m_connectTimer.stop();
    setState(eDisconnecting, true);
    emit clientError(QStringLiteral("Receive Timeout, connection dropped."));
    emit rxTimeOutOccurred();
    // Last: an idle socket reports its disconnection at once, which ends in eNotConnected.
    m_socket.disconnectFromHost();
}

void Client::onConnectTimeOut()
{
    setState(eDisconnecting, false);
    m_socket.disconnectFromHost();
    clearCounters();
    m_rxTimer.stop();
    m_connectTimer.stop();
    setState(eNotConnected, true);
    emit clientError(QStringLiteral("Connect Timeout."));
}

void Client::sendPosition(double latitude, double longitude)
{
    if (m_state != eLoggedIn)
        return;
    m_socket.write(
        m_encoder->encode(Tvl::Util::currentTimeSeconds(), latitude, longitude, 0.0, 0.0, 0.0));
}
