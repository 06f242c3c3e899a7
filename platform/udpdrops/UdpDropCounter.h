#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Platform {

// The datagrams that the system dropped for one UDP socket because its receive buffer was
// full: they never reach the program, so only the system can count them. On Linux the
// socket's row of /proc/net/udp (or udp6) carries the count.
class UdpDropCounter
{
public:
    UdpDropCounter() = default;
    // Starts counting from the socket's present count; a descriptor below 0 counts nothing.
    explicit UdpDropCounter(qintptr socketDescriptor);

    // False where the system gives no count for the socket; dropped() then stays 0.
    bool isAvailable() const { return m_available; }
    // Datagrams dropped since the counter was made. Reads the system's tables, so callers
    // ask now and then, not for every datagram.
    qint64 dropped();

    // The drop count in the row of the socket with the given inode in a table of the
    // /proc/net/udp form; -1 without such a row.
    static qint64 dropsInTable(const QByteArray &table, quint64 inode);

private:
    qint64 systemCount() const;

    quint64 m_inode = 0;
    bool m_available = false;
    qint64 m_start = 0;
    qint64 m_last = 0;
};

} // namespace Tvl::Platform
