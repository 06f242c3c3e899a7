/*
 * Asks the kernel to reset this process's peak resident size by writing 5 to clear_refs, and reads
 * the peak back from the VmHWM line of status.
 */
#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>

namespace PeakMemory {

bool reset()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            // "VmHWM:  20480 kB" yields 20480: label cut, padding trimmed, unit dropped.
            const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kb : -1;
        }
    }
    return -1;
}

} // namespace PeakMemory
