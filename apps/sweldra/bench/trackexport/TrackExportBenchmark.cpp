// The track export's "one output file per point file": one staged export of one track per line,
// all into one folder, at two counts of exports, and a number of exports into a folder that
// already holds many files. An export's cost should not grow with the folder.
//
//   sweldra_trackexport_bench [--exports A,B] [--crowd C] [--dir FOLDER]
//
// A and B default to 500 and 5000 exports into a new folder; C (default 100000) is the number
// of files already in the folder that the last run's 100 exports go to. The format is the
// export's default, DXF. Folders go to FOLDER (default $TVL_BENCH_DIR, else the system's
// temporary folder) and are removed at the end. Each export syncs its file, so the wall time
// follows the disk's sync latency; the process's CPU time is printed beside it.

#include "export/TrackExporterGDAL.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "testing/BenchRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

constexpr int crowdExports = 100;

QString lineName(int i)
{
    return QStringLiteral("Line%1").arg(i, 6, 10, QLatin1Char('0'));
}

double cpuSeconds()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Seconds
{
    double wall = -1.0;
    double cpu = 0.0;
};

// Wall and CPU seconds for count exports of one 20-point track each into folder; wall negative
// when one failed.
Seconds exportInto(const QString &folder, int count)
{
    Tvl::Math::PolyLine3D line;
    for (int p = 0; p < 20; ++p)
        line.addPoint(Tvl::Math::Point3D(500000.5 + p, 6000000.5, -10.0 - 0.01 * p));
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        TrackExporterGDAL exporter(QStringLiteral("DXF"));
        QString error;
        if (!exporter.open(folder + QLatin1Char('/') + lineName(i) + QStringLiteral(".dxf"), Tvl::Math::CRSDef())
            || !exporter.writeTrack(lineName(i), Qt::red, line, nullptr) || !exporter.close(&error)) {
            print(QStringLiteral("export %1 failed: %2").arg(i).arg(error));
            return Seconds();
        }
    }
    return Seconds { secondsOf(timer), cpuSeconds() - cpuStart };
}

QString perExport(const Seconds &seconds, int count)
{
    return QStringLiteral("%1 s (CPU %2 s), %3 ms an export (CPU %4 ms)")
        .arg(seconds.wall, 0, 'f', 2)
        .arg(seconds.cpu, 0, 'f', 2)
        .arg(seconds.wall * 1000.0 / count, 0, 'f', 2)
        .arg(seconds.cpu * 1000.0 / count, 0, 'f', 2);
}

bool crowd(const QString &folder, int files)
{
    for (int i = 0; i < files; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/other%1.txt").arg(i, 6, 10, QLatin1Char('0')));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int crowdFiles = 100000;
    const int at = arguments.indexOf(QStringLiteral("--crowd"));
    if (at >= 0 && at + 1 < arguments.size()) {
        crowdFiles = arguments.at(at + 1).toInt();
        arguments.removeAt(at + 1);
        arguments.removeAt(at);
    }
    const auto options = Tvl::Testing::BenchRun::parse(arguments, QStringLiteral("--exports"), { 500, 5000 },
        QStringLiteral("sweldra_trackexport_bench [--exports A,B] [--crowd C] [--dir FOLDER]"));
    if (!options.ok || options.sizes.size() != 2)
        return 2;
    const auto scratch = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("trackexport"));
    if (!scratch)
        return 1;
    Seconds seconds[2];
    for (int k = 0; k < 2; ++k) {
        const QString folder = scratch->filePath(QStringLiteral("exports%1").arg(options.sizes[k]));
        QDir().mkpath(folder);
        seconds[k] = exportInto(folder, options.sizes[k]);
        if (seconds[k].wall < 0)
            return 1;
        print(QStringLiteral("%1 exports into one folder: %2").arg(options.sizes[k]).arg(perExport(seconds[k], options.sizes[k])));
        QDir(folder).removeRecursively();
    }
    print(QStringLiteral("ratio %1 / %2 exports: %3, CPU %4 (%5 for a cost independent of the folder)")
              .arg(options.sizes[1])
              .arg(options.sizes[0])
              .arg(seconds[1].wall / seconds[0].wall, 0, 'f', 2)
              .arg(seconds[1].cpu / seconds[0].cpu, 0, 'f', 2)
              .arg(double(options.sizes[1]) / options.sizes[0], 0, 'f', 0));
    const QString crowded = scratch->filePath(QStringLiteral("crowded"));
    QDir().mkpath(crowded);
    if (!crowd(crowded, crowdFiles))
        return 1;
    const Seconds crowdSeconds = exportInto(crowded, crowdExports);
    if (crowdSeconds.wall < 0)
        return 1;
    print(QStringLiteral("%1 exports into a folder of %2 files: %3").arg(crowdExports).arg(crowdFiles).arg(perExport(crowdSeconds, crowdExports)));
    const double share = double(crowdExports) / options.sizes[0];
    print(QStringLiteral("ratio of an export's time in the folder of %1 files to one among %2 exports: %3, CPU %4")
              .arg(crowdFiles)
              .arg(options.sizes[0])
              .arg(crowdSeconds.wall / (seconds[0].wall * share), 0, 'f', 2)
              .arg(crowdSeconds.cpu / (seconds[0].cpu * share), 0, 'f', 2));
    QDir(crowded).removeRecursively();
    return 0;
}
