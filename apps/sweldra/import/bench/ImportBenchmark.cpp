// Points per second of importing own result files into a project folder: with neutral options
// (the file is copied and indexed) and with a height factor of 2.0 (every ping re-encoded),
// against a pass that only decodes the file; one file per thread. The files are made in
// $TVL_BENCH_DIR (default: the current folder).

#include "import/TaskPointImporter.h"

#include "bench/SwathLine.h"
#include "data/results/PingResult.h"
#include "decode/registry/ResultFileReader.h"
#include "util/IOAccess.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

// With 500 beams per ping this makes 2000 * 500 = 1,000,000 points per file.
constexpr int pingsPerFile = 2000;
constexpr int beamsPerPing = 500;

QString benchFolder()
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    return QDir(QString::fromLocal8Bit(dir != nullptr ? dir : ".")).absolutePath();
}

QString sourceFile(int index)
{
    const QString folder = benchFolder() + QStringLiteral("/import_bench_source");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/line%1.tvlres").arg(index);
    // A file left by an earlier run is used as it is. After a change to the constants or the line
    // below, the source folder must be deleted for the change to take effect.
    if (QFileInfo::exists(path))
        return path;
    SwathLine line;
    line.pings = pingsPerFile;
    line.beams = beamsPerPing;
    line.timeStep = 0.1;
    line.easting = 500000.0;
    line.northing = 5800000.0;
    line.northingStep = 0.5;
    line.beamStep = 0.2;
    line.northingCycle = 7;
    line.northingCycleStep = 0.01;
    line.height = -20.0;
    line.heightCycle = 13;
    line.writeTo(path);
    return path;
}

double peakRssBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes. It is the peak over the whole life of the
    // process, so a benchmark also carries the peak of those run before it.
    return double(usage.ru_maxrss) * 1024.0;
}

// User and system time of all the process's threads so far.
double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Whole seconds plus microseconds: 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The work one file costs, on however many cores, and the cores it kept busy: a file whose
// import spreads over n cores can run at most (cores / n) times as fast side by side.
void setCpuCounters(benchmark::State &state, double cpuSeconds, int files)
{
    const double runs = double(state.iterations()) * double(files);
    // 6 CPU seconds over 3 iterations of 4 files are 12 runs, or 500 ms per file. The lower bound
    // of 1 avoids a division by zero when nothing ran.
    state.counters["cpu_ms_per_file"] = cpuSeconds * 1e3 / std::max(1.0, runs);
    // A rate is divided by the measured time: 6 CPU seconds in 2 s of real time show as 3 cores.
    state.counters["cores_busy"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kIsRate);
}

void runImports(benchmark::State &state, const PointImportOptions &options)
{
    // The benchmark's argument is the number of files and also of threads.
    const int threads = int(state.range(0));
    std::vector<QString> inputs;
    // The files are made before the timed loop, so their writing is not measured.
    for (int i = 0; i < threads; ++i)
        inputs.push_back(sourceFile(i));
    const QString project = benchFolder() + QStringLiteral("/import_bench_project");
    qint64 bytes = 0;
    for (const QString &input : inputs)
        bytes += QFileInfo(input).size();
    uint64_t points = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        // Emptying the project folder is kept out of the measured time, and each iteration starts
        // without the files of the one before.
        state.PauseTiming();
        QDir(project).removeRecursively();
        QDir().mkpath(project);
        state.ResumeTiming();
        std::vector<std::thread> workers;
        std::atomic<uint64_t> imported { 0 };
        // Shared by all workers of an iteration, as in a real run: the opening of the inputs is
        // serialised, the rest of the import is not.
        Tvl::Util::IOAccess lock;
        for (const QString &input : inputs) {
            workers.emplace_back([&, input]() {
                // No project grid, no excluded systems and default coordinates. run also accepts
                // the null cancel flag and progress.
                TaskPointImporter task(nullptr, input, project, 1, Tvl::Math::CRSDef(), options, {});
                task.run(nullptr, &lock, nullptr);
                imported += task.pointCount();
            });
        }
        // After the joins no worker adds to the sum any more, and the locals captured by reference
        // may go out of scope.
        for (std::thread &worker : workers)
            worker.join();
        points += imported;
    }
    // Taken before the last clean-up, so that deleting the files does not count.
    const double cpu = processCpuSeconds() - cpuBefore;
    QDir(project).removeRecursively();
    setCpuCounters(state, cpu, threads);
    state.counters["points_per_second"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
    // Divided by the points of one iteration, all files together: 400,000,000 bytes with 2 threads
    // are 200 bytes per point.
    state.counters["peak_rss_bytes_per_point"] = peakRssBytes() / double(threads * pingsPerFile * beamsPerPing);
    // Input bytes, not those written; the library turns them into bytes per second.
    state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
}

void BM_ImportNeutral(benchmark::State &state)
{
    runImports(state, PointImportOptions());
}

void BM_ImportFactor2(benchmark::State &state)
{
    PointImportOptions options;
    options.heightScaleFactor = 2.0;
    runImports(state, options);
}

void BM_DecodeOnly(benchmark::State &state)
{
    const int threads = int(state.range(0));
    std::vector<QString> inputs;
    for (int i = 0; i < threads; ++i)
        inputs.push_back(sourceFile(i));
    uint64_t points = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        std::vector<std::thread> workers;
        std::atomic<uint64_t> decoded { 0 };
        for (const QString &input : inputs) {
            workers.emplace_back([&, input]() {
                Tvl::Decode::ResultFileReader reader(1, true);
                reader.open(input);
                // One ping per worker serves the whole file. There is no read-ahead and no writer
                // here, so each file stays on a single thread.
                Tvl::Data::PingResult ping;
                uint64_t count = 0;
                while (reader.readNextPing(ping))
                    count += ping.beams.size();
                decoded += count;
            });
        }
        for (std::thread &worker : workers)
            worker.join();
        points += decoded;
    }
    setCpuCounters(state, processCpuSeconds() - cpuBefore, threads);
    state.counters["points_per_second"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}

// hardware_concurrency may return 0 when the number is unknown. Defined above the registrations,
// which use it during static initialisation in the order of this file.
const int allThreads = int(std::max(1u, std::thread::hardware_concurrency()));

// Real time is needed because the work runs on other threads: the main thread mostly waits in
// join, and its CPU time would say little.
BENCHMARK(BM_ImportNeutral)->Arg(1)->Arg(allThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFactor2)->Arg(1)->Arg(allThreads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Arg(1)->Arg(allThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
