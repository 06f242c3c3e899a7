#include "platform/udpdrops/UdpDropCounter.h"

#include <QFile>
#include <QList>

#if defined(Q_OS_LINUX)
#include <sys/stat.h>
#endif

namespace Tvl::Platform {

namespace {

// Columns of a row: sl, local and remote address, state, queues, timer, retransmits, uid,
// timeout, inode, reference count, pointer, drops.
constexpr int inodeColumn = 9;
constexpr int dropsColumn = 12;

QByteArray readTable(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // The proc files report no size: read them to the end.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

UdpDropCounter::UdpDropCounter(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    struct stat status
    { };
    if (socketDescriptor < 0 || fstat(int(socketDescriptor), &status) != 0
        || !S_ISSOCK(status.st_mode))
        return;
    m_inode = quint64(status.st_ino);
    const qint64 count = systemCount();
    if (count < 0)
        return;
    m_available = true;
    m_start = count;
    m_last = count;
#else
    Q_UNUSED(socketDescriptor);
#endif
}

qint64 UdpDropCounter::dropped()
{
    if (!m_available)
        return 0;
    const qint64 count = systemCount();
    // A socket that is gone keeps the last count it had.
    if (count >= m_last)
        m_last = count;
    return m_last - m_start;
}

qint64 UdpDropCounter::dropsInTable(const QByteArray &table, quint64 inode)
{
    const QList<QByteArray> rows = table.split('\n');
    // The first row holds the column names.
    for (int i = 1; i < rows.size(); ++i) {
        const QList<QByteArray> columns = rows[i].simplified().split(' ');
        if (columns.size() <= dropsColumn)
            continue;
        bool inodeOk = false;
        if (columns[inodeColumn].toULongLong(&inodeOk) != inode || !inodeOk)
            continue;
        bool dropsOk = false;
        const qint64 drops = columns[dropsColumn].toLongLong(&dropsOk);
        return dropsOk && drops >= 0 ? drops : -1;
    }
    return -1;
}

qint64 UdpDropCounter::systemCount() const
{
    for (const char *path : { "/proc/net/udp", "/proc/net/udp6" }) {
        const qint64 drops = dropsInTable(readTable(path), m_inode);
        if (drops >= 0)
            return drops;
    }
    return -1;
}

} // namespace Tvl::Platform
