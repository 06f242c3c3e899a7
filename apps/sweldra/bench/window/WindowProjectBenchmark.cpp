// Sweldra's window opening and closing projects of two sizes: each project is made by a
// "#CreateProject" script line from that many small XYZ lines, opened in the window (until its
// title names the project) and closed with the window, as a user quits with the project open.
//
//   sweldra_window_bench [--lines A,B] [--dir FOLDER]
//
// A and B default to 500 and 5000; the files go to a new folder in FOLDER (default
// $TVL_BENCH_DIR, else the system's temporary folder), removed at the end. Run it offscreen
// (QT_QPA_PLATFORM=offscreen). The last line gives the ratio of B's times to A's.

#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/BenchRun.h"
#include "testing/YesNoPrompt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

// The project made as Sweldra runs a "#CreateProject" line; its index, empty when it failed.
QString makeProject(const QString &folder, int lines)
{
    const QString sources = folder + QStringLiteral("/xyz%1").arg(lines);
    // Lines of 20 m, 25 m apart in a row.
    if (Tvl::Testing::BenchRun::writeXyzLines(sources, lines, 20, 25.0).size() != lines)
        return QString();
    const QString name = QStringLiteral("Lines%1").arg(lines);
    BatchScript script;
    if (!script.addLine(QStringLiteral("#CreateProject,Name=%1,Parentfolder=%2,ImportFolder=%3,"
                                       "Filter=*.xyz")
                            .arg(name, folder, sources)))
        return QString();
    AddFilesSetup setup;
    const auto line = std::find_if(script.begin(), script.end(),
        [](const BatchScriptLine &l) { return l.command == QLatin1String("#CreateProject"); });
    if (line == script.end() || !BatchScript::createProjectSetup(*line, setup))
        return QString();
    ProjectManagement project;
    const AddFilesResult added = project.addFiles(setup, nullptr);
    if (added.status != 0 || project.getIndex().fileCount() != size_t(lines)) {
        print(QStringLiteral("making the project of %1 lines failed: ").arg(lines) + added.message);
        return QString();
    }
    const QString index = project.getIndexFilePath();
    return project.closeProject() ? index : QString();
}

struct Times
{
    double make = 0.0;
    double open = 0.0;
    double close = 0.0;
    bool ok = false;
};

Times run(const QString &folder, int lines)
{
    Times times;
    QElapsedTimer timer;
    timer.start();
    const QString index = makeProject(folder, lines);
    times.make = secondsOf(timer);
    if (index.isEmpty())
        return times;
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    auto *window = new MainWindow(prompt);
    window->show();
    QCoreApplication::processEvents();
    const QString title = QStringLiteral("Lines%1 - ").arg(lines);
    timer.restart();
    const bool loaded = window->loadProject(index);
    while (loaded && !window->windowTitle().startsWith(title))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    times.open = secondsOf(timer);
    const bool open = loaded && window->projectIsOpen()
        && window->project().getIndex().fileCount() == size_t(lines);
    timer.restart();
    window->close();
    delete window;
    times.close = secondsOf(timer);
    times.ok = open && prompt->messages.isEmpty();
    if (!prompt->messages.isEmpty())
        print(QStringLiteral("  the window said: ") + prompt->messages.join(QStringLiteral(" | ")));
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinBench"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraWindowBench"));
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 500, 5000 },
        QStringLiteral("sweldra_window_bench [--lines A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const std::vector<int> &sizes = options.sizes;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("windowbench"));
    if (!folder)
        return 1;

    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("lines"), 6)
              .arg(QStringLiteral("make s"), 8)
              .arg(QStringLiteral("open s"), 8)
              .arg(QStringLiteral("close s"), 8));
    std::vector<Times> all;
    bool ok = true;
    for (const int lines : sizes) {
        const Times times = run(folder->path(), lines);
        ok = ok && times.ok;
        all.push_back(times);
        print(QStringLiteral("%1 %2 %3 %4%5")
                  .arg(lines, 6)
                  .arg(times.make, 8, 'f', 2)
                  .arg(times.open, 8, 'f', 2)
                  .arg(times.close, 8, 'f', 2)
                  .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
    }
    if (all.size() >= 2 && all.front().open > 0.0 && all.front().close > 0.0)
        print(QStringLiteral("ratio %1/%2 lines: open %3, close %4")
                  .arg(sizes.back())
                  .arg(sizes.front())
                  .arg(all.back().open / all.front().open, 0, 'f', 1)
                  .arg(all.back().close / all.front().close, 0, 'f', 1));
    return ok ? 0 : 1;
}
