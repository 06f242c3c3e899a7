// Raw-file recording throughput of the own-file writer, one packet per iteration, appending
// through a mapping as the logger does and with one write per record.
// The file is written to $TVL_BENCH_DIR (default: the current folder), so that the
// figures can be set against dd writing to the same disk (record_vs_dd.sh).

#include "decode/files/FileWriterTvl.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

constexpr qint64 restartSize = 512LL * 1024 * 1024;

QString benchFile()
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    return QDir(QString::fromLocal8Bit(dir != nullptr ? dir : "."))
        .filePath(QStringLiteral("tvl_bench.tvlraw"));
}

void record(benchmark::State &state, bool mapped)
{
    const QByteArray packet(static_cast<int>(state.range(0)), 'p');
    const QString path = benchFile();
    Tvl::Decode::FileWriterTvl writer;
    writer.setAppendThroughMapping(mapped);
    if (!writer.openFile(path, true)) {
        state.SkipWithError("cannot open the benchmark file");
        return;
    }
    double time = 1700000000.0;
    qint64 written = 0;
    for (auto _ : state) {
        const qint64 bytes = writer.writeRawPacket(1, 10101, 107, time, time, packet);
        benchmark::DoNotOptimize(bytes);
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
    state.counters["record_bytes"] = double(packet.size() + 30);
}

// As the logger records raw files: through a mapping of the file's tail.
void BM_RecordRawPacket(benchmark::State &state)
{
    record(state, true);
}

// One write call per record.
void BM_RecordRawPacketPerWrite(benchmark::State &state)
{
    record(state, false);
}

BENCHMARK(BM_RecordRawPacket)->Arg(80)->Arg(65536)->MinTime(2.0);
BENCHMARK(BM_RecordRawPacketPerWrite)->Arg(80)->Arg(65536)->MinTime(2.0);

} // namespace
