#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QString>

#include <memory>

class QTcpSocket;
class QTimer;

namespace Tvl::Decode {
class PacketizerEdgeTech;
}

// The control connection to Discover. Messages are written one at a time,
// each once the previous one was written and a pause has passed.
class EdgeTechCtrlSocket : public QObject
{
    Q_OBJECT

public:
    enum eSendState : qint32
    {
        Closed = 0,
        Idle = 1,
        Writing = 2,
        Pausing = 3
    };
    static constexpr int PauseMs = 100;

    EdgeTechCtrlSocket();
    ~EdgeTechCtrlSocket() override;

    void open(const QString &host, quint16 port);
    void close();
    // Dropped while closed or connecting.
    void send(const QByteArray &bytes);
    void startLogging(const QString &rawFilePath);
    void stopLogging();

    bool isOpen() const { return m_socket != nullptr; }
    qint32 sendState() const { return m_sendState; }

signals:
    void messageRecieved(const Tvl::IO::DataMessage_Ptr &msg);
    // The connection is up and may take messages.
    void controlConnected();

private:
    void serve();
    void onConnected();
    void onBytesWritten(qint64 count);
    void onPauseElapsed();
    void onReadyRead();
    void onDisconnected();

    qint32 m_sendState = Closed;
    QQueue<QByteArray> m_queue;
    // Their deletion is scheduled, as their signals may be on the way.
    QTcpSocket *m_socket = nullptr;
    QTimer *m_pause = nullptr;
    std::unique_ptr<Tvl::Decode::PacketizerEdgeTech> m_replies;
};
