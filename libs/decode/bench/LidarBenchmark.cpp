// Points per second through the Velodyne, Ouster and Hesai decoders on synthetic packets of a
// whole number of revolutions, with the ratio to the sensor's own point rate (single return):
// VLP-16 about 300,000 points a second, a 64-beam Ouster at 1024 columns and 10 Hz 655,360,
// a 32-laser Hesai at 10 Hz about 640,000.

#include "decode/decoders/DecoderHesai.h"
#include "decode/decoders/DecoderOuster.h"
#include "decode/decoders/DecoderVelodyne.h"
#include "decode/tests/DecoderTestPackets.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <vector>

namespace {

using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace DecoderTestPackets;

template <typename Decoder>
void run(benchmark::State &state, const std::vector<QByteArray> &packets, qint64 pointsPerPacket,
    double sensorRate)
{
    Decoder decoder;
    decoder.configure({}, {});
    DecoderPacket packet;
    packet.deviceId = 1;
    packet.timeTag = 1700000000.0;
    std::size_t next = 0;
    qint64 points = 0;
    for (auto _ : state) {
        const QByteArray &bytes = packets[next];
        next = (next + 1) % packets.size();
        packet.bytes = bytes.constData();
        packet.byteCount = bytes.size();
        benchmark::DoNotOptimize(decoder.decode(packet));
        points += pointsPerPacket;
    }
    state.counters["points_per_s"]
        = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
    state.counters["x_sensor_rate"]
        = benchmark::Counter(double(points) / sensorRate, benchmark::Counter::kIsRate);
}

void BM_Velodyne(benchmark::State &state)
{
    // 2.4 degrees a packet: 150 packets a revolution.
    std::vector<QByteArray> packets;
    for (int i = 0; i < 150; ++i)
        packets.push_back(velodyneData(0x22, velodyneAzimuths(240 * i), 1000000 + 1327 * i));
    run<Tvl::Decode::DecoderVelodyne>(state, packets, 384, 300000.0);
}

void BM_Ouster(benchmark::State &state)
{
    // 1024 columns a frame: 64 packets of 16.
    std::vector<QByteArray> packets;
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < 64; ++i)
            packets.push_back(ousterPacket(64,
                { { 1000000000ULL + 1562500ULL * i, quint16(frame), quint32(1408 * i), 12500 } }));
    run<Tvl::Decode::DecoderOuster>(state, packets, 16 * 64, 655360.0);
}

void BM_Hesai(benchmark::State &state)
{
    // 8 blocks 0.4 degrees apart: 3.2 degrees a packet, about 113 packets a revolution.
    std::vector<QByteArray> packets;
    for (int i = 0; i < 113; ++i) {
        std::vector<quint16> azimuths;
        for (int b = 0; b < 8; ++b)
            azimuths.push_back(quint16((320 * i + 40 * b) % 36000));
        packets.push_back(hesaiPacket(1080, 32, 8, azimuths, 250));
    }
    run<Tvl::Decode::DecoderHesai>(state, packets, 8 * 32, 640000.0);
}

} // namespace

BENCHMARK(BM_Velodyne);
BENCHMARK(BM_Ouster);
BENCHMARK(BM_Hesai);
