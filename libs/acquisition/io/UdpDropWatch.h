#pragma once

#include "platform/udpdrops/UdpDropCounter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace Tvl::IO {

// Tells a UDP port how many datagrams the system dropped for its socket since it last
// asked. The system's count is read at most every CheckIntervalMs; an ask that comes sooner
// is put off, and recheckDue asks the port to read again once it is due, so that the last
// drops of a burst are never left uncounted.
class UdpDropWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckIntervalMs = 50;

    explicit UdpDropWatch(QObject *parent = nullptr);
    ~UdpDropWatch() override;

    // Counts from now on for a bound socket, forgetting the one before.
    void watch(qintptr socketDescriptor);
    void stop();
    // Drops since the previous call; 0 while the next read of the system is not due.
    qint64 takeNewDrops();

signals:
    void recheckDue();

private:
    Platform::UdpDropCounter m_counter;
    QElapsedTimer m_sinceCheck;
    QTimer m_recheck;
    qint64 m_reported = 0;
};

} // namespace Tvl::IO
