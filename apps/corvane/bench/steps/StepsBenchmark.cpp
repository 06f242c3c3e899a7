// Corvane's work after a patch-test project's load, each step timed on its own, at two numbers
// of lines: the calibration of the head (all tasks), the analysis of the automatic pairs, the
// point export, the save on close and the script handed to Sweldra. The lines come from the
// known-answer script beside the tests (--grid); writing and loading them is not timed. Grid
// lines pair but make no calibration combinations, so the calibration has none to run.
//
//   corvane_steps_bench [--lines A,B]
//
// A and B default to 50 and 500. The last line gives the ratio of B's time to A's per step.

#include "calibration/AnalyzeManager.h"
#include "calibration/CalTaskManager.h"
#include "project/Adjust.h"
#include "project/PointExport.h"
#include "bench/PatchLines.h"
#include "project/ProjectData.h"
#include "project/SweldraHandOff.h"
#include "project/Transducer.h"
#include "testing/BenchRun.h"
#include "util/ProgressDummy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

constexpr int StepCount = 5;
const std::array<const char *, StepCount> stepNames { "calibrate", "analyze", "export", "save",
    "handoff" };

struct Figures
{
    bool ok = false;
    std::size_t pairs = 0;
    std::array<double, StepCount> seconds {};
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
    const uint32_t loaded = project.load(folder.filePath(QStringLiteral("patch.prj")), progress);
    // Grid lines make pairs but no calibration combinations (they are for timing).
    bool ok = (loaded & ~uint32_t(ProjectData::LoadNoCombinations)) == 0
        && project.transducerCount() == 1;
    if (!ok) {
        std::fprintf(stderr, "load failed: %u\n", loaded);
        setCurrentProject(nullptr);
        return figures;
    }
    const int32_t id = project.transducers.front()->transducerId;
    figures.pairs = project.transducers.front()->pairs.size();
    QElapsedTimer timer;

    timer.start();
    {
        CalTaskManager manager(project, id);
        ok = manager.runCalibration(progress) && ok;
        project.setCalibrationHistory(id, manager.results());
    }
    figures.seconds[0] = secondsOf(timer);

    timer.start();
    {
        AnalyzeManager manager(&project, AdjustPositionLatency, 0, -1);
        manager.useAutomaticPairs();
        ok = manager.runAdjust(1000.0, 0.0, 11, progress) && ok;
    }
    figures.seconds[1] = secondsOf(timer);

    timer.start();
    ok = PointExport(folder.filePath(QStringLiteral("Export")), project).exportFiles(false, progress)
        && ok;
    figures.seconds[2] = secondsOf(timer);

    timer.start();
    ok = SweldraHandOff::writeScript(folder.filePath(QStringLiteral("ToSWScript.txt")),
             SweldraHandOff::scriptLine(project.projectFile))
        && ok;
    figures.seconds[4] = secondsOf(timer);

    timer.start();
    QString error;
    ok = project.close(true, &error) && ok;
    figures.seconds[3] = secondsOf(timer);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());

    figures.ok = ok;
    setCurrentProject(nullptr);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 50, 500 },
        QStringLiteral("corvane_steps_bench [--lines A,B]"));
    if (!options.ok)
        return 2;
    QString header = QStringLiteral("%1 %2").arg(QStringLiteral("lines"), 6).arg(QStringLiteral("pairs"), 8);
    for (const char *name : stepNames)
        header += QStringLiteral(" %1").arg(QString::fromLatin1(name) + QStringLiteral(" s"), 12);
    print(header);
    std::vector<Figures> all;
    bool ok = true;
    for (const int lines : options.sizes) {
        const Figures figures = run(lines);
        ok = ok && figures.ok;
        all.push_back(figures);
        QString row = QStringLiteral("%1 %2").arg(lines, 6).arg(static_cast<qulonglong>(figures.pairs), 8);
        for (const double s : figures.seconds)
            row += QStringLiteral(" %1").arg(s, 12, 'f', 4);
        print(row);
    }
    if (all.size() >= 2) {
        QString ratio = QStringLiteral("ratio %1/%2 lines:").arg(options.sizes.back()).arg(options.sizes.front());
        for (int i = 0; i < StepCount; ++i)
            ratio += QStringLiteral(" %1 %2").arg(QString::fromLatin1(stepNames[i]))
                         .arg(all.front().seconds[i] > 0.0 ? all.back().seconds[i] / all.front().seconds[i] : 0.0, 0, 'f', 1);
        print(ratio);
    }
    return ok ? 0 : 1;
}
