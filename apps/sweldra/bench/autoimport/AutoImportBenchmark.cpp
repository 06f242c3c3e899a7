// Auto Import's start and its once-a-second check over a watched folder of two sizes: the
// folder holds that many point files, all of them the project's (known by their point files'
// paths, as the main window gives them), plus 10 new ones that arrive after the start.
//
//   sweldra_autoimport_bench [--files A,B] [--dir FOLDER]
//
// A and B default to 2000 and 100000; the files go to a new folder in FOLDER (default
// $TVL_BENCH_DIR, else the system's temporary folder), removed at the end. Run it offscreen
// (QT_QPA_PLATFORM=offscreen). "check" is the median of five checks that find nothing new;
// "new" the checks until the 10 new files were reported; "list" the folder's listing alone.
// A second table runs the same with every old file's name not UTF-8 (a Latin-1 byte), which
// each check names in the history once.

#include "project/widgets/DiaAutoImport.h"
#include "testing/BenchRun.h"
#include "testing/BytesNamedFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

constexpr int newFiles = 10;

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

QString lineName(int i)
{
    return QStringLiteral("line%1.xyz").arg(i, 6, 10, QLatin1Char('0'));
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("1 2 3\n") == 6;
}

struct Times
{
    double start = 0.0;
    double check = 0.0;
    double newFiles = 0.0;
    double listing = 0.0;
    int reported = 0;
    QStringList names;
};

Times run(const QString &parent, int files, bool undecodable)
{
    Times times;
    const QString folder = parent + QStringLiteral("/watched%1").arg(files);
    QDir().mkpath(folder);
    const Tvl::Testing::UndecodableCleanup cleanup(folder);
    QStringList known;
    for (int i = 0; i < files; ++i) {
        if (undecodable)
            Tvl::Testing::makeBytesNamedFile(folder, "\xfc" + lineName(i).toLatin1(), "1 2 3\n");
        else
            touch(folder + QLatin1Char('/') + lineName(i));
        known << QStringLiteral("/survey/project/") + lineName(i) + QStringLiteral(".tvlres");
    }
    DiaAutoImport dialog(QStringLiteral("Default"));
    QObject::connect(&dialog, &DiaAutoImport::OnNewFiles, [&times](const QStringList &found, bool) {
        times.reported += found.size();
        times.names += found;
    });
    dialog.setMonitorFolder(folder);
    dialog.setKnownFiles(known);
    QElapsedTimer timer;
    timer.start();
    dialog.OnStartStopMonitoring();
    times.start = secondsOf(timer);
    std::vector<double> checks;
    for (int k = 0; k < 5; ++k) {
        timer.restart();
        dialog.OnCheckFiles();
        checks.push_back(secondsOf(timer));
    }
    std::sort(checks.begin(), checks.end());
    times.check = checks[checks.size() / 2];
    // The folder's listing alone, which each check makes once.
    timer.restart();
    const int listed = dialog.listFolder().size();
    times.listing = listed == (undecodable ? 0 : files) ? secondsOf(timer) : -1.0;
    for (int i = 0; i < newFiles; ++i)
        touch(folder + QStringLiteral("/new%1.xyz").arg(i));
    timer.restart();
    for (int k = 0; k < 3 && times.reported < newFiles; ++k)
        dialog.OnCheckFiles();
    times.newFiles = secondsOf(timer);
    dialog.OnStartStopMonitoring();
    QDir(folder).removeRecursively();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinBench"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraAutoImportBench"));
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--files"), { 2000, 100000 },
        QStringLiteral("sweldra_autoimport_bench [--files A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const std::vector<int> &sizes = options.sizes;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("autoimportbench"));
    if (!folder)
        return 1;

    bool ok = true;
    for (const bool undecodable : { false, true }) {
        if (undecodable)
            print(QStringLiteral("old files' names not UTF-8"));
        std::vector<Times> all;
        print(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(QStringLiteral("files"), 7)
                  .arg(QStringLiteral("start s"), 8)
                  .arg(QStringLiteral("check s"), 8)
                  .arg(QStringLiteral("list s"), 8)
                  .arg(QStringLiteral("new s"), 8)
                  .arg(QStringLiteral("reported"), 9));
        for (const int files : sizes) {
            const Times times = run(folder->path(), files, undecodable);
            ok = ok && times.reported == newFiles;
            all.push_back(times);
            print(QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(files, 7)
                      .arg(times.start, 8, 'f', 3)
                      .arg(times.check, 8, 'f', 3)
                      .arg(times.listing, 8, 'f', 3)
                      .arg(times.newFiles, 8, 'f', 3)
                      .arg(times.reported, 9));
            if (times.reported != newFiles)
                print(QStringLiteral("  reported: ") + times.names.join(QStringLiteral(", ")));
        }
        if (all.size() >= 2 && all.front().start > 0.0 && all.front().check > 0.0)
            print(QStringLiteral("ratio %1/%2 files: start %3, check %4")
                      .arg(sizes.back())
                      .arg(sizes.front())
                      .arg(all.back().start / all.front().start, 0, 'f', 1)
                      .arg(all.back().check / all.front().check, 0, 'f', 1));
    }
    return ok ? 0 : 1;
}
