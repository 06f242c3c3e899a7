// The remote display link at the highest rate the display carries: pings of 1024 beams, 50 a
// second. One iteration is one ping through the link, from the server's record to the
// display's item: written, carried by an in-memory pipe, cut out and read, with and without
// the record check (HMAC-SHA256 trailer), plain and at zlib's default level. The counter
// core_at_50Hz is the share of one core that 50 pings a second take; the check's cost is the
// difference of the two rows of a level, and check_only measures it alone.

#include "data/results/PingResult.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/ReceivedItems.h"
#include "modules/remoting/RecordAuthenticator.h"
#include "modules/remoting/RemoteMessage.h"
#include "modules/remoting/RemoteRecordReader.h"

#include <QIODevice>

#include <benchmark/benchmark.h>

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
    state.counters["core_at_50Hz"]
        = benchmark::Counter(pingsPerSecond, benchmark::Counter::kIsIterationInvariantRate
                | benchmark::Counter::kInvert);
}

// Arguments: record check (0 off, 1 on), compression level.
void BM_PingThroughTheLink(benchmark::State &state)
{
    const bool checked = state.range(0) != 0;
    const int level = int(state.range(1));
    const QByteArray key = QByteArray(32, 'k');
    RemoteMessage ping;
    ping.type = 100;
    ping.payload = pingPayload();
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
        const Tvl::Data::IData_Ptr item = Remoting::readReceivedItem(arrived.front().type, arrived.front().payload);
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
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Only the check: the sender's trailer and the receiver's verification of one plain ping.
void BM_RecordCheckOnly(benchmark::State &state)
{
    const QByteArray key = QByteArray(32, 'k');
    RemoteMessage ping;
    ping.type = 100;
    ping.payload = pingPayload();
    const QByteArray bytes = ping.toBytes();
    RecordAuthenticator sending(key);
    RecordAuthenticator receiving(key);
    for (auto _ : state) {
        const QByteArray trailer = sending.sign(bytes);
        if (!receiving.verify(bytes, trailer).isEmpty()) {
            state.SkipWithError("the check failed");
            break;
        }
    }
    report(state, std::size_t(bytes.size()) + RecordAuthenticator::TrailerBytes);
}
BENCHMARK(BM_RecordCheckOnly)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
