// Raw-file recording with the disk synced at an interval, as the logger syncs its files, side by
// side with no syncs: throughput and each packet's latency (its write and, when one falls due
// after it, the sync the packet behind it waits for). Arguments: packet bytes, 1 through a
// mapping (raw files) or 0 by write calls (result files), sync interval in ms (0: none).
// The file is written to $TVL_BENCH_DIR (default: the current folder).
//
// BM_RecordPaced records at a survey's pace instead (packet bytes, bytes per second, 0: each
// second's sync in the thread, 1: started in the file's worker, as the logger does): the longest
// time one write or one sync held the thread, as the logger's thread, which also takes the packets
// and sends the status, is held. Run it with $TVL_BENCH_DIR on a disk held to a rate (a loop disk
// under a cgroup's io limit) and on one that is not.

#include "decode/files/FileWriterTvl.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <array>
#include <thread>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 restartSize = 512LL * 1024 * 1024;

QString benchFile()
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    return QDir(QString::fromLocal8Bit(dir != nullptr ? dir : "."))
        .filePath(QStringLiteral("tvl_synced_bench.tvlraw"));
}

// Latencies in buckets of an eighth of a power of two (12 % wide), the largest kept exactly.
class LatencyHistogram
{
public:
    void add(double ns)
    {
        const int bucket = ns < 1.0 ? 0 : std::min(int(std::log2(ns) * 8.0), int(m_counts.size()) - 1);
        ++m_counts[std::size_t(bucket)];
        ++m_total;
        m_max = std::max(m_max, ns);
    }
    // The upper edge of the bucket holding the fraction's rank.
    double percentile(double fraction) const
    {
        const auto rank = static_cast<quint64>(fraction * double(m_total));
        quint64 seen = 0;
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            seen += m_counts[i];
            if (seen > rank)
                return std::min(m_max, std::exp2(double(i + 1) / 8.0));
        }
        return m_max;
    }
    double max() const { return m_max; }

private:
    std::array<quint64, 8 * 40> m_counts {};
    quint64 m_total = 0;
    double m_max = 0.0;
};

void BM_RecordSynced(benchmark::State &state)
{
    const QByteArray packet(static_cast<int>(state.range(0)), 'p');
    const bool mapped = state.range(1) != 0;
    const auto interval = std::chrono::milliseconds(state.range(2));
    const QString path = benchFile();
    Tvl::Decode::FileWriterTvl writer;
    writer.setAppendThroughMapping(mapped);
    if (!writer.openFile(path, true)) {
        state.SkipWithError("cannot open the benchmark file");
        return;
    }
    LatencyHistogram latency;
    double time = 1700000000.0;
    qint64 written = 0;
    qint64 syncs = 0;
    Clock::time_point lastSync = Clock::now();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const qint64 bytes = writer.writeRawPacket(1, 10101, 107, time, time, packet);
        benchmark::DoNotOptimize(bytes);
        Clock::time_point end = Clock::now();
        if (interval.count() > 0 && end - lastSync >= interval) {
            if (!writer.sync()) {
                state.SkipWithError("the sync failed");
                break;
            }
            ++syncs;
            lastSync = end = Clock::now();
        }
        latency.add(double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
        written += bytes;
        time += 0.01;
        if (writer.position() > restartSize) {
            // Keeps the file from filling the disk; the restart is not timed.
            state.PauseTiming();
            writer.openFile(path, true);
            state.ResumeTiming();
        }
    }
    writer.close();
    QFile::remove(path);
    state.SetBytesProcessed(written);
    state.counters["p50_us"] = latency.percentile(0.50) / 1000.0;
    state.counters["p99_us"] = latency.percentile(0.99) / 1000.0;
    state.counters["p99.99_us"] = latency.percentile(0.9999) / 1000.0;
    state.counters["max_ms"] = latency.max() / 1e6;
    state.counters["syncs"] = double(syncs);
}

// Packet bytes x (mapped, by writes) x (no syncs as before, a sync a second as the logger).
BENCHMARK(BM_RecordSynced)
    ->ArgsProduct({ { 80, 65536 }, { 1, 0 }, { 0, 1000 } })
    ->MinTime(5.0)
    ->Unit(benchmark::kNanosecond);

void BM_RecordPaced(benchmark::State &state)
{
    const QByteArray packet(static_cast<int>(state.range(0)), 'p');
    const qint64 rate = state.range(1);
    const bool inWorker = state.range(2) != 0;
    const qint64 perSecond = std::max<qint64>(1, rate / std::max<qint64>(1, packet.size()));
    const auto gap = std::chrono::nanoseconds(1000000000LL / perSecond);
    const QString path = benchFile();
    Tvl::Decode::FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    if (!writer.openFile(path, true)) {
        state.SkipWithError("cannot open the benchmark file");
        return;
    }
    double time = 1700000000.0;
    double longestWrite = 0.0;
    double longestSync = 0.0;
    qint64 written = 0;
    qint64 syncsRunning = 0;
    const auto held = [](Clock::time_point from) {
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - from).count());
    };
    // One iteration is one second of recording and its sync.
    for (auto _ : state) {
        const Clock::time_point second = Clock::now();
        for (qint64 i = 0; i < perSecond; ++i) {
            std::this_thread::sleep_until(second + i * gap);
            const Clock::time_point start = Clock::now();
            written += writer.writeRawPacket(1, 10101, 107, time, time, packet);
            longestWrite = std::max(longestWrite, held(start));
            time += 0.01;
        }
        std::this_thread::sleep_until(second + std::chrono::seconds(1));
        syncsRunning += writer.syncRunning() ? 1 : 0;
        const Clock::time_point start = Clock::now();
        if (!(inWorker ? writer.startSync() : writer.sync())) {
            state.SkipWithError("the sync failed");
            break;
        }
        longestSync = std::max(longestSync, held(start));
    }
    // Not timed as a hold: the close waits for the last sync.
    writer.finishSync();
    writer.close();
    QFile::remove(path);
    state.SetBytesProcessed(written);
    state.counters["max_write_ms"] = longestWrite / 1e6;
    state.counters["max_sync_ms"] = longestSync / 1e6;
    // Seconds whose sync was still running a second later: the disk behind the data.
    state.counters["syncs_running"] = double(syncsRunning);
}

// 80 B and 64 KiB packets at 100 kB/s and 300 kB/s, synced in the thread and in the worker;
// thirty seconds each, so that the run meets a new 8 MiB window at the faster rate.
BENCHMARK(BM_RecordPaced)
    ->ArgsProduct({ { 80, 65536 }, { 100000, 300000 }, { 0, 1 } })
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
