#include "util/MemoryInfo.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace Tvl::Util {

namespace {

// "Name:   1234 kB" lines of /proc/meminfo and /proc/self/status, by name, in bytes.
quint64 kilobyteField(const QByteArray &text, const QByteArray &name)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return 0;
        return parts.value(1) == "kB" ? value * 1024 : value;
    }
    return 0;
}

QByteArray readProcFile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files under /proc report size 0: read until the end.
    return file.readAll();
}

} // namespace

MemoryInfo memoryInfo()
{
    MemoryInfo info;
    const QByteArray system = readProcFile("/proc/meminfo");
    info.totalPageFile = kilobyteField(system, "SwapTotal");
    const quint64 freePageFile = kilobyteField(system, "SwapFree");
    info.usedPageFile = info.totalPageFile >= freePageFile ? info.totalPageFile - freePageFile : 0;
    info.totalPhysical = kilobyteField(system, "MemTotal");
    const quint64 available = kilobyteField(system, "MemAvailable");
    info.usedPhysical = info.totalPhysical >= available ? info.totalPhysical - available : 0;

    const QByteArray process = readProcFile("/proc/self/status");
    info.workingSet = kilobyteField(process, "VmRSS");
    info.privateBytes = kilobyteField(process, "RssAnon");
    return info;
}

} // namespace Tvl::Util
