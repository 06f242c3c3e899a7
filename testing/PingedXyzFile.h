#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Tvl::Testing {

// An XYZ file of pings of 40 points 0.1 m apart, each next ping 0.5 m on, at 10 m depth; 32
// bytes a line, so that a cut on a page boundary leaves whole lines (320 pages are 1024
// pings). False when not written whole.
inline bool writePingedXyz(const QString &path, int pings)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (int ping = 0; ping < pings; ++ping) {
        for (int i = 0; i < 40; ++i)
            bytes += QString::asprintf(
                "%.3f %.3f %.4f\n", 500000.0 + 0.1 * i, 6000000.0 + 0.5 * ping, -10.0)
                         .toLatin1();
    }
    return bytes.size() == pings * 40 * 32 && file.write(bytes) == bytes.size();
}

} // namespace Tvl::Testing
