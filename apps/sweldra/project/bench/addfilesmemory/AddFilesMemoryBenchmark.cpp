// An add-files run of many small XYZ lines (about 4 KB each) into a new project, at two sizes,
// each in a process of its own: its time and the peak resident memory of the run.
//
//   sweldra_addfiles_memory_bench [--files A,B] [--dir FOLDER]
//
// A and B default to 500 and 5000; the files go to a new folder in FOLDER (default
// $TVL_BENCH_DIR, else the system's temporary folder), removed at the end. The last line gives
// the ratio of B's figures to A's.

#include "PeakMemory.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "testing/BenchRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <vector>

namespace {

const char *const childFlag = "--one";

using Tvl::Testing::BenchRun::print;

// The child: one run, its figures on one line "files seconds peak-KiB points status".
int runOne(const QString &folder, int lines)
{
    // Lines of 150 m, 160 m apart in a row.
    const QStringList files = Tvl::Testing::BenchRun::writeXyzLines(
        folder + QStringLiteral("/xyz%1").arg(lines), lines, 150, 160.0);
    if (files.size() != lines)
        return 1;
    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Add%1").arg(lines);
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    ProjectManagement project;
    const bool reset = PeakMemory::reset();
    QElapsedTimer timer;
    timer.start();
    const AddFilesResult added = project.addFiles(setup, nullptr);
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    const qint64 peak = PeakMemory::peakKb();
    const bool ok = added.status == 0 && project.getIndex().fileCount() == size_t(lines);
    print(QStringLiteral("%1 %2 %3 %4 %5 %6")
              .arg(lines)
              .arg(seconds, 0, 'f', 3)
              .arg(peak)
              .arg(added.pointCount)
              .arg(ok ? 1 : 0)
              .arg(reset ? 1 : 0));
    project.closeProject();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 3 && arguments.front() == QLatin1String(childFlag))
        return runOne(arguments.at(2), arguments.at(1).toInt());
    const Tvl::Testing::BenchRun::Options options
        = Tvl::Testing::BenchRun::parse(arguments, QStringLiteral("--files"), { 500, 5000 },
            QStringLiteral("sweldra_addfiles_memory_bench [--files A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const std::vector<int> &sizes = options.sizes;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("addfilesmem"));
    if (!folder)
        return 1;
    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("files"), 6)
              .arg(QStringLiteral("add s"), 8)
              .arg(QStringLiteral("peak MB"), 8)
              .arg(QStringLiteral("points"), 9));
    struct Figures
    {
        double seconds = 0.0;
        double peakMb = 0.0;
    };
    std::vector<Figures> all;
    bool ok = true;
    for (const int files : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
            { QLatin1String(childFlag), QString::number(files),
                folder->path() + QStringLiteral("/run%1").arg(files) });
        child.waitForFinished(-1);
        const QStringList fields = QString::fromLocal8Bit(child.readAllStandardOutput())
                                       .trimmed()
                                       .split(QLatin1Char(' '));
        if (child.exitCode() != 0 || fields.size() != 6) {
            ok = false;
            print(
                QStringLiteral("%1 the run failed (exit %2)").arg(files, 6).arg(child.exitCode()));
            continue;
        }
        Figures figures { fields.at(1).toDouble(), fields.at(2).toDouble() / 1024.0 };
        all.push_back(figures);
        print(QStringLiteral("%1 %2 %3 %4%5")
                  .arg(files, 6)
                  .arg(figures.seconds, 8, 'f', 2)
                  .arg(figures.peakMb, 8, 'f', 0)
                  .arg(fields.at(3), 9)
                  .arg(fields.at(5) == QLatin1String("1")
                          ? QString()
                          : QStringLiteral("  (peak since the start: no reset offered)")));
    }
    if (all.size() >= 2 && all.front().seconds > 0.0 && all.front().peakMb > 0.0)
        print(QStringLiteral("ratio %1/%2 files: time %3, peak memory %4")
                  .arg(sizes.back())
                  .arg(sizes.front())
                  .arg(all.back().seconds / all.front().seconds, 0, 'f', 1)
                  .arg(all.back().peakMb / all.front().peakMb, 0, 'f', 1));
    return ok ? 0 : 1;
}
