#include "EdgeTechCtrlSocket.h"

#include "EdgeTechMessages.h"

#include "acquisition/packetizers/PacketizerEdgeTech.h"

#include <QDebug>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

EdgeTechCtrlSocket::EdgeTechCtrlSocket() = default;

EdgeTechCtrlSocket::~EdgeTechCtrlSocket()
{
    close();
}

void EdgeTechCtrlSocket::open(const QString &host, quint16 port)
{
    close();
    // Parented, so that the socket goes with this object at the latest.
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &EdgeTechCtrlSocket::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [] { qDebug() << "Socket error"; });
    connect(m_socket, &QTcpSocket::disconnected, this, &EdgeTechCtrlSocket::onDisconnected);
    connect(m_socket, &QTcpSocket::connected, this, &EdgeTechCtrlSocket::onConnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &EdgeTechCtrlSocket::onBytesWritten);
    m_replies = std::make_unique<Tvl::Decode::PacketizerEdgeTech>();
    m_socket->connectToHost(host, port, QIODevice::ReadWrite);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(PauseMs);
    connect(m_pause, &QTimer::timeout, this, &EdgeTechCtrlSocket::onPauseElapsed);
}

void EdgeTechCtrlSocket::close()
{
    qDebug() << "closing control socket";
    if (m_socket) {
        m_socket->blockSignals(true);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
        m_replies.reset();
    }
    if (m_pause) {
        m_pause->stop();
        m_pause->deleteLater();
        m_pause = nullptr;
    }
    m_queue.clear();
    m_sendState = Closed;
}

void EdgeTechCtrlSocket::send(const QByteArray &bytes)
{
    if (m_sendState == Closed) {
        return;
    }
    m_queue.enqueue(bytes);
    serve();
}

void EdgeTechCtrlSocket::startLogging(const QString &rawFilePath)
{
    if (!m_socket) {
        return;
    }
    qDebug() << "Start Logging command";
    send(EdgeTechMessages::startLogging(rawFilePath));
    send(EdgeTechMessages::loggingRequest());
}

void EdgeTechCtrlSocket::stopLogging()
{
    if (!m_socket) {
        return;
    }
    qDebug() << "Stop Logging command";
    send(EdgeTechMessages::stopLogging());
    send(EdgeTechMessages::loggingRequest());
}

void EdgeTechCtrlSocket::serve()
{
    if (m_sendState != Idle || m_queue.isEmpty() || !m_socket) {
        return;
    }
    m_socket->write(m_queue.dequeue());
    m_sendState = Writing;
}

void EdgeTechCtrlSocket::onConnected()
{
    qDebug() << "CTRL is connected Thread" << QThread::currentThreadId();
    m_sendState = Idle;
    send(EdgeTechMessages::message3033Request());
    send(EdgeTechMessages::message3033WithData());
    emit controlConnected();
}

void EdgeTechCtrlSocket::onBytesWritten(qint64 count)
{
    qDebug() << count << "Bytes written to socket";
    if (m_sendState == Writing && m_pause) {
        m_sendState = Pausing;
        m_pause->start();
    }
}

void EdgeTechCtrlSocket::onPauseElapsed()
{
    if (m_sendState == Pausing) {
        m_sendState = Idle;
        serve();
    }
}

void EdgeTechCtrlSocket::onReadyRead()
{
    if (!m_socket || !m_replies) {
        return;
    }
    const QByteArray bytes = m_socket->readAll();
    const auto messages
        = m_replies->packetize(Tvl::IO::ByteVector(bytes.begin(), bytes.end()), 0.0, 0.0);
    qDebug() << "Recieved" << messages.size() << "packets";
    for (const Tvl::IO::DataMessage_Ptr &message : messages) {
        emit messageRecieved(message);
    }
    serve();
}

void EdgeTechCtrlSocket::onDisconnected()
{
    qDebug() << "CTRL is DISconnected Thread" << QThread::currentThreadId();
    m_sendState = Closed;
    close();
}
