// Grid cells per second read as soundings by the GDAL grid reader, from the raster named by
// $TVL_GRID_FILE (GridBenchRatio.sh makes a 4000 x 2500 one and compares with gdal_translate).

#include "data/results/PingResult.h"
#include "decode/files/GDALGridReader.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdlib>

namespace {

void BM_GdalGridRead(benchmark::State &state)
{
    const char *path = std::getenv("TVL_GRID_FILE");
    if (path == nullptr) {
        state.SkipWithError("TVL_GRID_FILE not set");
        return;
    }
    Tvl::Data::PingResult ping;
    qint64 cells = 0;
    for (auto _ : state) {
        Tvl::Decode::GDALGridReader reader;
        if (!reader.open(QString::fromLocal8Bit(path))) {
            state.SkipWithError("grid does not open");
            return;
        }
        while (reader.readNextPing(ping))
            cells += qint64(ping.beams.size());
        benchmark::DoNotOptimize(ping.beams.data());
    }
    state.SetItemsProcessed(cells);
}

BENCHMARK(BM_GdalGridRead)->Unit(benchmark::kMillisecond);

} // namespace
