// Points per second of adding own result files to a new project (import, index, grid, history),
// neutral and with a height factor of 2.0, on one pool thread or all of them, beside a pass that
// only decodes the same files; and a "#CreateProject" script as Sweldra runs it
// (createproject_vs_gmt.sh); and a re-import of every line of a project of 400 and of 4000
// lines. The files are made in $TVL_BENCH_DIR (default: the current folder).

#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "project/ProjectManagement.h"

#include "bench/SwathLine.h"
#include "data/results/PingResult.h"
#include "decode/registry/ResultFileReader.h"
#include "grid/Grid.h"
#include "grid/tools/LayerChecksum.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>
#include <sys/resource.h>

namespace {

constexpr int fileCount = 8;
constexpr int pingsPerFile = 1000;
constexpr int beamsPerPing = 400;

QString folder(const char *name)
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    const QString path = QDir(QString::fromLocal8Bit(dir != nullptr ? dir : ".")).absolutePath()
        + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(path);
    return path;
}

// Parallel lines 120 m apart, so every file fills its own cells.
QStringList sourceFiles()
{
    QStringList files;
    for (int f = 0; f < fileCount; ++f) {
        const QString path = folder("addfiles_bench_source") + QStringLiteral("/s%1.tvlres").arg(f);
        files << path;
        if (QFileInfo::exists(path))
            continue;
        SwathLine line;
        line.pings = pingsPerFile;
        line.beams = beamsPerPing;
        line.easting = 400000.0 + f * 120.0;
        line.northing = 6000000.0;
        line.writeTo(path);
    }
    return files;
}

// A new project of the name in parent (removed first) taking the files.
AddFilesSetup newProject(const QString &parent, const QString &name, const QStringList &files)
{
    QDir(parent + QLatin1Char('/') + name).removeRecursively();
    AddFilesSetup setup;
    setup.parentFolder = parent;
    setup.projectName = name;
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    return setup;
}

void addFiles(benchmark::State &state, double heightFactor)
{
    const QStringList files = sourceFiles();
    const int found = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(
        state.range(0) == 1 ? 1 : QThread::idealThreadCount());
    const QString parent = folder("addfiles_bench_projects");
    uint64_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProjectManagement project;
        AddFilesSetup setup = newProject(parent, QStringLiteral("B"), files);
        setup.heightScaleFactor = heightFactor;
        state.ResumeTiming();
        points += project.addFiles(setup, nullptr).pointCount;
        state.PauseTiming();
        project.closeProject();
        state.ResumeTiming();
    }
    QDir(parent).removeRecursively();
    QThreadPool::globalInstance()->setMaxThreadCount(found);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["points_per_second"]
        = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
    state.counters["peak_rss_bytes_per_point"] = double(usage.ru_maxrss) * 1024.0
        / double(fileCount * pingsPerFile * beamsPerPing);
}

// The files read one after another (1) or one thread each (0), nothing written.
void BM_DecodeOnly(benchmark::State &state)
{
    const QStringList files = sourceFiles();
    uint64_t points = 0;
    for (auto _ : state) {
        std::atomic<uint64_t> decoded { 0 };
        const auto decode = [&decoded](const QString &path) {
            Tvl::Decode::ResultFileReader reader(1, true);
            if (!reader.open(path))
                return;
            Tvl::Data::PingResult ping;
            uint64_t count = 0;
            while (reader.readNextPing(ping))
                count += ping.beams.size();
            decoded += count;
        };
        if (state.range(0) == 1) {
            for (const QString &path : files)
                decode(path);
        } else {
            std::vector<std::thread> workers;
            for (const QString &path : files)
                workers.emplace_back(decode, path);
            for (std::thread &worker : workers)
                worker.join();
        }
        points += decoded;
    }
    state.counters["points_per_second"]
        = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}

// The first "#CreateProject" line of the script in $TVL_BENCH_SCRIPT run as Sweldra runs it, from
// the start to the grid written; the layer's checksum tells whether two builds grid alike.
void BM_CreateProjectScript(benchmark::State &state)
{
    const QString path = QString::fromLocal8Bit(qgetenv("TVL_BENCH_SCRIPT"));
    BatchScript script;
    const auto line = !path.isEmpty() && script.load(path)
        ? std::find_if(script.begin(), script.end(),
            [](const BatchScriptLine &l) { return l.command == QLatin1String("#CreateProject"); })
        : script.end();
    if (line == script.end()) {
        state.SkipWithError("TVL_BENCH_SCRIPT names no script with a #CreateProject line");
        return;
    }
    uint64_t points = 0;
    uint64_t checksum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AddFilesSetup setup;
        if (!BatchScript::createProjectSetup(*line, setup)) {
            state.SkipWithError("the #CreateProject line names no project or parent folder");
            return;
        }
        QDir(setup.parentFolder + QLatin1Char('/') + setup.projectName).removeRecursively();
        setup.newProject = true;
        setup.includeRejected = true;
        setup.heightScaleFactor = 1.0;
        ProjectManagement project;
        state.ResumeTiming();
        points += project.addFiles(setup, nullptr).pointCount;
        state.PauseTiming();
        checksum = Tvl::Grid::layerChecksum(*project.getGrid().layer(0));
        project.closeProject();
        state.ResumeTiming();
    }
    std::fprintf(stderr, "grid checksum %016llx\n", static_cast<unsigned long long>(checksum));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["points_per_second"]
        = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
    state.counters["peak_rss_bytes_per_point"] = double(usage.ru_maxrss) * 1024.0
        / double(std::max<uint64_t>(points / std::max<int64_t>(state.iterations(), 1), 1));
}

// Every line of a project of range(0) short lines imported again, the time of that import alone:
// each line is put in place as its task ends, so the time per line stays as the lines grow.
void BM_ReimportEveryLine(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString sources = folder("reimport_bench_source") + QStringLiteral("/%1").arg(lines);
    QDir().mkpath(sources);
    QStringList files;
    for (int f = 0; f < lines; ++f) {
        const QString path = sources + QStringLiteral("/l%1.tvlres").arg(f);
        files << path;
        if (QFileInfo::exists(path))
            continue;
        SwathLine line;
        line.pings = 2;
        line.beams = 4;
        line.easting = 400000.0 + f * 3.0;
        line.northing = 6000000.0;
        line.writeTo(path);
    }
    const QString parent = folder("reimport_bench_projects");
    ProjectManagement project;
    AddFilesSetup setup = newProject(parent, QStringLiteral("R"), files);
    if (project.addFiles(setup, nullptr).status != 0) {
        state.SkipWithError("the project could not be made");
        return;
    }
    setup.newProject = false;
    setup.reimportExisting = true;
    for (auto _ : state) {
        if (project.addFiles(setup, nullptr).fileCount != lines)
            state.SkipWithError("a line did not come in again");
    }
    project.closeProject();
    QDir(parent).removeRecursively();
    state.counters["lines_per_second"] = benchmark::Counter(
        double(lines) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AddFilesNeutral(benchmark::State &state) { addFiles(state, 1.0); }
void BM_AddFilesFactor2(benchmark::State &state) { addFiles(state, 2.0); }

} // namespace

// Argument: 1 = one pool thread, 0 = all of them.
BENCHMARK(BM_AddFilesNeutral)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddFilesFactor2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateProjectScript)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Lines of the project: the two times should stay within 12 times of each other.
BENCHMARK(BM_ReimportEveryLine)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DecodeOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
