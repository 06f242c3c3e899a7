// Auto Import on a share times each new file, and forgets each once it is taken: a folder of
// 2,000 and of 20,000 files that all stayed unchanged, taken in one check. per_file (seconds per
// file) shows whether the time follows the folder.

#include "util/RecordingLock.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

void BM_ForgetEveryFileOfAFolder(benchmark::State &state)
{
    const int count = int(state.range(0));
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/mnt/share/survey/%1_line.tvlres").arg(i, 6, 10, QLatin1Char('0'));
    qint64 now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tvl::Util::ChangeWatch watch([&now] { return now; });
        for (const QString &path : paths)
            watch.unchangedFor(path, { path });
        now += 1000;
        state.ResumeTiming();
        for (const QString &path : paths)
            watch.forget(path);
        state.PauseTiming();
        // Forgotten: each is seen as new again.
        if (watch.unchangedFor(paths.last(), { paths.last() }) != 0)
            state.SkipWithError("a file was not forgotten");
        state.ResumeTiming();
    }
    state.counters["files"] = count;
    state.counters["per_file"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ForgetEveryFileOfAFolder)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
