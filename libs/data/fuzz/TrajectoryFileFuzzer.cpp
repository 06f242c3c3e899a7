// Feeds arbitrary bytes to the own trajectory file reader as a file, whole and in a window,
// and writes what it read back out.

#include "data/traject/IO.h"
#include "data/traject/Trajectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

QString scratchPath(const char *what)
{
    return QDir::temp().filePath(QStringLiteral("tvl_fuzz_trajectory_%1_%2.tvltrj")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QLatin1String(what)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = scratchPath("in");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    for (const auto &window : { std::pair(0.0, 0.0), std::pair(100.0, -100.0) }) {
        Tvl::Traject::IO io;
        io.open(input, true);
        Tvl::Traject::Trajectory trajectory;
        if (io.read(trajectory, window.first, window.second)) {
            trajectory.sortAndMarkSections();
            trajectory.saveToFile(scratchPath("out"));
        }
    }
    return 0;
}
