// The remote display link at the highest rate the display carries: pings of 1024 beams, 50 a
// second. BM_PingThroughTheLink takes one ping through the link, from the server's record to
// the display's item: written, carried by an in-memory pipe, cut out and read, with and
// without the record check (HMAC-SHA256 trailer), plain and at zlib's default level (the
// settings' default). BM_RecordSign and BM_RecordVerify are the check alone at each end. The
// counter core_at_50Hz is the share of one core (process CPU time) that 50 pings a second
// take.

#include "data/results/PingResult.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/ReceivedItems.h"
#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteMessage.h"
#include "modules/remoting/RemoteRecordReader.h"

#include <QIODevice>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using Remoting::RecordAuthenticator;
using Remoting::RemoteMessage;

constexpr double pingsPerSecond = 50.0;

// A socket's two ends in one: what is written is read in order.
class Pipe : public QIODevice
{
public:
    Pipe() { open(QIODevice::ReadWrite); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        const qint64 n = qMin<qint64>(most, m_bytes.size());
        std::memcpy(data, m_bytes.constData(), std::size_t(n));
        m_bytes.remove(0, int(n));
        return n;
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_bytes.append(data, int(size));
        return size;
    }

private:
    QByteArray m_bytes;
};

QByteArray pingPayload()
{
    Tvl::Data::PingResult ping;
    ping.systemId = 1;
    ping.pingNumber = 4711;
    for (int i = 0; i < 1024; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = -60.0 + 120.0 * i / 1023.0;
        beam.northing = 0.01 * (i % 7);
        beam.height = -20.0 - 0.01 * (i % 17);
        beam.tvu = 0.1f;
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return Remoting::itemPayload(ping);
}

void report(benchmark::State &state, std::size_t recordBytes)
{
    state.counters["record_bytes"] = double(recordBytes);
    // Seconds per iteration times 50.
    state.counters["core_at_50Hz"] = benchmark::Counter(1.0 / pingsPerSecond,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reader's debug line at the end of every pass would measure the terminal.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

RemoteMessage pingRecord(int level)
{
    RemoteMessage ping;
    ping.type = 100;
    ping.payload = pingPayload();
    ping.setCompression(level);
    return ping;
}

// Arguments: record check (0 off, 1 on), compression level.
void BM_PingThroughTheLink(benchmark::State &state)
{
    qInstallMessageHandler(quiet);
    const bool checked = state.range(0) != 0;
    const int level = int(state.range(1));
    const QByteArray key = QByteArray(32, 'k');
    const RemoteMessage ping = pingRecord(0);
    Pipe pipe;
    Remoting::RemoteRecordReader reader(&pipe, qint64(16) * 1024 * 1024);
    RecordAuthenticator sending(key);
    if (checked)
        reader.authenticate(std::make_unique<RecordAuthenticator>(key));
    std::size_t recordBytes = 0;
    for (auto _ : state) {
        RemoteMessage record = ping;
        record.setCompression(level);
        QByteArray bytes = record.toBytes();
        if (checked)
            bytes += sending.sign(bytes);
        recordBytes = std::size_t(bytes.size());
        pipe.write(bytes);
        const std::vector<RemoteMessage> arrived = reader.readAvailable();
        if (arrived.size() != 1 || !reader.failure().isEmpty()) {
            state.SkipWithError("the record did not come through");
            break;
        }
        const Tvl::Data::IData_Ptr item
            = Remoting::readReceivedItem(arrived.front().type, arrived.front().payload);
        benchmark::DoNotOptimize(item.get());
    }
    report(state, recordBytes);
}
BENCHMARK(BM_PingThroughTheLink)
    ->ArgNames({ "checked", "level" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 0, -1 })
    ->Args({ 1, -1 })
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The server's share of the check: one trailer per ping and display. Argument: compression level.
void BM_RecordSign(benchmark::State &state)
{
    const QByteArray bytes = pingRecord(int(state.range(0))).toBytes();
    RecordAuthenticator sending(QByteArray(32, 'k'));
    for (auto _ : state)
        benchmark::DoNotOptimize(sending.sign(bytes));
    report(state, std::size_t(bytes.size()) + RecordAuthenticator::TrailerBytes);
}
BENCHMARK(BM_RecordSign)->ArgName("level")->Arg(0)->Arg(-1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The display's share: one verification per ping. Argument: compression level.
void BM_RecordVerify(benchmark::State &state)
{
    const QByteArray key(32, 'k');
    const QByteArray bytes = pingRecord(int(state.range(0))).toBytes();
    RecordAuthenticator sending(key);
    RecordAuthenticator receiving(key);
    for (auto _ : state) {
        // Only the verification is timed; each trailer is for the next number.
        state.PauseTiming();
        const QByteArray trailer = sending.sign(bytes);
        state.ResumeTiming();
        if (!receiving.verify(bytes, trailer).isEmpty()) {
            state.SkipWithError("the check failed");
            break;
        }
    }
    report(state, std::size_t(bytes.size()) + RecordAuthenticator::TrailerBytes);
}
BENCHMARK(BM_RecordVerify)->ArgName("level")->Arg(0)->Arg(-1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
