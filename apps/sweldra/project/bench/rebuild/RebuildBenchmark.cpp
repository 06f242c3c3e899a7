// The whole-grid rebuild of a project of many short lines (the case where what is done once per
// file weighs most), and the look-up of where each file's last known record ends alone, from
// the spatial files as a project opened again has them. The files are made in $TVL_BENCH_DIR
// (default: the current folder).

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "bench/SwathLine.h"
#include "store/Index.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <map>

namespace {

// Multibeam lines of 100 pings of 100 soundings, or single-beam lines of 1,000 soundings, where
// a spatial index is about as large as its point file.
int pingsFor(int beams)
{
    return beams == 1 ? 1000 : 100;
}

QString folder(const QString &name)
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    const QString path = QDir(QString::fromLocal8Bit(dir != nullptr ? dir : ".")).absolutePath()
        + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

// A project of that many lines, 30 m apart, made once and opened again for each use.
QString projectOf(int files, int beamsPerPing)
{
    static std::map<std::pair<int, int>, QString> made;
    const auto known = made.find({ files, beamsPerPing });
    if (known != made.end())
        return known->second;
    const int pingsPerFile = pingsFor(beamsPerPing);
    const QString sources
        = folder(QStringLiteral("rebuild_bench_source_%1_%2").arg(files).arg(beamsPerPing));
    AddFilesSetup setup;
    for (int f = 0; f < files; ++f) {
        const QString path = sources + QStringLiteral("/l%1.tvlres").arg(f);
        setup.files << path;
        if (QFileInfo::exists(path))
            continue;
        SwathLine line;
        line.pings = pingsPerFile;
        line.beams = beamsPerPing;
        line.startTime = 1.7e9 + f * 100.0;
        line.easting = 400000.0 + f * 30.0;
        line.northing = 6000000.0;
        line.firstBeam = -12.5;
        line.writeTo(path);
    }
    const QString parent = folder(QStringLiteral("rebuild_bench_projects"));
    const QString name = QStringLiteral("R%1_%2").arg(files).arg(beamsPerPing);
    QDir(parent + QLatin1Char('/') + name).removeRecursively();
    ProjectManagement project;
    setup.parentFolder = parent;
    setup.projectName = name;
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    project.addFiles(setup, nullptr);
    const QString index = project.getIndexFilePath();
    made[{ files, beamsPerPing }] = index;
    project.closeProject();
    return index;
}

void BM_RebuildGrid(benchmark::State &state)
{
    const QString index = projectOf(int(state.range(0)), int(state.range(1)));
    ProjectManagement project;
    project.openProject(index, nullptr);
    unsigned problems = 0;
    for (auto _ : state)
        problems += project.rebuildGrid(nullptr, 0, false, 0, 0);
    state.counters["problems"] = double(problems);
    state.counters["files_per_second"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    project.closeProject(ProjectManagement::Closing::WriteNothing);
}

void BM_KnownRecordsEnd(benchmark::State &state)
{
    const QString index = projectOf(int(state.range(0)), int(state.range(1)));
    Tvl::Sp::Index loaded;
    loaded.load(index);
    int64_t ends = 0;
    for (auto _ : state) {
        for (auto it = loaded.entries().begin(); it != loaded.entries().end(); ++it)
            ends += loaded.knownRecordsEnd(it);
    }
    benchmark::DoNotOptimize(ends);
    state.counters["files_per_second"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// (files, soundings per ping)
BENCHMARK(BM_RebuildGrid)
    ->Args({ 500, 100 })
    ->Args({ 2000, 100 })
    ->Args({ 500, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_KnownRecordsEnd)
    ->Args({ 500, 100 })
    ->Args({ 2000, 100 })
    ->Args({ 500, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();
