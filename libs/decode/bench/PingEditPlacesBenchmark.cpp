// What knowing an edit's ping by its soundings' places adds to the write of an edit: the fold of
// the places beside the decode of the record the write reads, for a multibeam ping and a
// single-beam one.

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/sp/PingEdit.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

QByteArray pingRecord(int beams)
{
    Tvl::Data::PingResult ping;
    ping.pingNumber = 17;
    ping.time = 1.7e9;
    ping.tdEasting = 512345.25;
    ping.tdNorthing = 6201234.75;
    ping.beams.resize(size_t(beams));
    for (int b = 0; b < beams; ++b) {
        ping.beams[size_t(b)].easting = ping.tdEasting - 60.0 + b * 0.23;
        ping.beams[size_t(b)].northing = ping.tdNorthing + (b % 7) * 0.01;
        ping.beams[size_t(b)].height = -20.0 - (b % 5) * 0.1;
    }
    QByteArray bytes;
    Tvl::Decode::CodecTvlResult codec;
    codec.encodePing(bytes, ping,
        Tvl::Decode::ICodec::AcceptedBeams | Tvl::Decode::ICodec::RejectedBeams);
    return bytes;
}

void BM_DecodePingRecord(benchmark::State &state)
{
    const QByteArray bytes = pingRecord(int(state.range(0)));
    Tvl::Decode::CodecTvlResult codec;
    Tvl::Data::PingResult ping;
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.decodePing(ping, bytes.constData(), bytes.size()));
}
BENCHMARK(BM_DecodePingRecord)->Arg(1)->Arg(512);

void BM_PlacesOfPing(benchmark::State &state)
{
    const QByteArray bytes = pingRecord(int(state.range(0)));
    Tvl::Decode::CodecTvlResult codec;
    Tvl::Data::PingResult ping;
    codec.decodePing(ping, bytes.constData(), bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Tvl::Sp::PingEdit::placesOf(ping));
}
BENCHMARK(BM_PlacesOfPing)->Arg(1)->Arg(512);

} // namespace
