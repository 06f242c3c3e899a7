#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A caster on loopback, written from the NTRIP 1.0 description: it reads one request up to
// its empty line, then sends the answer pieces one write each, and keeps what the client
// sends afterwards.
class FakeCaster : public QObject
{
public:
    FakeCaster()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_socket = socket;
                ++connections;
                request.clear();
                afterRequest.clear();
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    const QByteArray bytes = socket->readAll();
                    if (!request.endsWith("\r\n\r\n")) {
                        request += bytes;
                        if (request.endsWith("\r\n\r\n")) {
                            for (const QByteArray &piece : answer) {
                                socket->write(piece);
                                socket->flush();
                                socket->waitForBytesWritten(1000);
                            }
                            if (closeAfterAnswer)
                                socket->disconnectFromHost();
                        }
                    } else {
                        afterRequest += bytes;
                    }
                });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    void send(const QByteArray &bytes)
    {
        if (m_socket) {
            m_socket->write(bytes);
            m_socket->flush();
        }
    }
    void dropClient()
    {
        if (m_socket)
            m_socket->disconnectFromHost();
    }

    QList<QByteArray> answer;
    bool closeAfterAnswer = false;
    QByteArray request;
    QByteArray afterRequest;
    int connections = 0;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
};

inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

inline void spin(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
