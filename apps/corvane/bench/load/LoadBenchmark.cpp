// Corvane's load of a patch-test project (ProjectData::load: reading the lines, the pings'
// footprints, the pairing of every two enabled lines) at two numbers of lines. The lines are
// written as Reson 7k files by the known-answer script beside the tests (its --grid option:
// 60 m lines 25 m apart, 50 to a row); writing them is not timed.
//
//   corvane_load_bench [--lines A,B]
//
// A and B default to 50 and 500. The last line gives the ratio of B's time to A's.

#include "bench/PatchLines.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"
#include "testing/BenchRun.h"
#include "util/ProgressDummy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Figures
{
    bool ok = false;
    double seconds = 0.0;
    int files = 0;
    std::size_t pairs = 0;
};

Figures run(int lines)
{
    Figures figures;
    QTemporaryDir folder;
    if (!folder.isValid() || !CorvaneBench::writePatchLines(folder.path(), lines))
        return figures;
    ProjectData project;
    setCurrentProject(&project);
    Tvl::Util::ProgressDummy progress;
    QElapsedTimer timer;
    timer.start();
    const uint32_t result = project.load(folder.filePath(QStringLiteral("patch.prj")), progress);
    figures.seconds = secondsOf(timer);
    figures.files = project.fileCount();
    for (const auto &transducer : project.transducers)
        figures.pairs += transducer->pairs.size();
    figures.ok = result == 0 && figures.files == lines;
    setCurrentProject(nullptr);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 50, 500 },
        QStringLiteral("corvane_load_bench [--lines A,B]"));
    if (!options.ok)
        return 2;
    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("lines"), 6)
              .arg(QStringLiteral("loaded"), 7)
              .arg(QStringLiteral("pairs"), 8)
              .arg(QStringLiteral("load s"), 10));
    std::vector<Figures> all;
    bool ok = true;
    for (const int lines : options.sizes) {
        const Figures figures = run(lines);
        ok = ok && figures.ok;
        all.push_back(figures);
        print(QStringLiteral("%1 %2 %3 %4")
                  .arg(lines, 6)
                  .arg(figures.files, 7)
                  .arg(static_cast<qulonglong>(figures.pairs), 8)
                  .arg(figures.seconds, 10, 'f', 3));
    }
    if (all.size() >= 2 && all.front().seconds > 0.0)
        print(QStringLiteral("ratio %1/%2 lines: load %3")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().seconds / all.front().seconds, 0, 'f', 1));
    return ok ? 0 : 1;
}
