#pragma once

#include "modules/clock/NtpReply.h"
#include "modules/clock/NtpTimestamp.h"

#include <QHostAddress>
#include <QObject>

#include <deque>

class QHostInfo;
class QTimer;
class QUdpSocket;

// Asks a time server for the time at a fixed interval over SNTP and hands
// every checked answer on, stamped with the process-clock time of arrival.
// All times it sends and compares are process-clock times.
class NtpClient : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 123;
    // Requests whose answers are still taken; older ones are forgotten.
    static constexpr int OutstandingRequests = 8;

    explicit NtpClient(QObject *parent = nullptr);
    ~NtpClient() override;

    // A dotted address is used at once; a host name is looked up and no
    // request leaves until the look-up has answered.
    void setServer(const QString &host, quint16 port, int pollIntervalMs);
    // On: a socket on a port of the system's choosing and the poll timer.
    void setActive(bool active);

    bool isActive() const { return m_socket != nullptr; }
    QHostAddress serverAddress() const { return m_serverAddress; }
    quint16 serverPort() const { return m_serverPort; }
    // The socket's own port; 0 while inactive.
    quint16 localPort() const;

    // The 48-byte request carrying that transmit time.
    static QByteArray requestPacket(const NtpTimestamp &transmit);

public slots:
    // True when a request was handed to the socket.
    bool sendRequest();

signals:
    // dArrivalClock: seconds since start-up at which the reply was read.
    void replyReceived(double dArrivalClock, NtpReply reply);

private slots:
    void readPendingDatagrams();
    void onlookupHostInfo(const QHostInfo &info);

private:
    // Checks the reply and takes the request it answers out of the
    // outstanding list; false when the reply must be dropped.
    bool acceptReply(const NtpReply &reply);

    QUdpSocket *m_socket = nullptr;
    QTimer *m_pollTimer = nullptr;
    QHostAddress m_serverAddress;
    quint16 m_serverPort = DefaultPort;
    // Only the newest look-up may set the address.
    int m_lookupId = -1;
    std::deque<NtpTimestamp> m_outstanding;
};
