// Soundings per second through the multi-layer updater, 10^7 points of 400-beam pings on a
// 1 m grid, in ping order and shuffled, and the bytes of peak memory per occupied cell.
// TVL_GRID_BENCH_XYZ=<path> also writes the points as binary doubles (x, y, z) for
// grid_vs_gmt.sh.

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/LayerChecksum.h"
#include "grid/updaters/GridUpdaterMulti.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int Beams = 400;
constexpr int Pings = 25000;

const std::vector<Tvl::Data::PingBeam> &pingOrder()
{
    static const std::vector<Tvl::Data::PingBeam> points = [] {
        std::vector<Tvl::Data::PingBeam> v;
        v.reserve(static_cast<size_t>(Beams) * Pings);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        for (int p = 0; p < Pings; ++p) {
            for (int b = 0; b < Beams; ++b) {
                Tvl::Data::PingBeam beam;
                beam.easting = 500000.0 + b * 0.5 + noise(random);
                beam.northing = 5800000.0 + p * 0.2 + noise(random);
                beam.height = -12.0 - 0.01 * b + noise(random);
                beam.intensity = 50.0f;
                v.push_back(beam);
            }
        }
        if (const char *path = std::getenv("TVL_GRID_BENCH_XYZ")) {
            if (FILE *f = std::fopen(path, "wb")) {
                for (const auto &beam : v) {
                    const double xyz[3] = { beam.easting, beam.northing, beam.height };
                    std::fwrite(xyz, sizeof xyz, 1, f);
                }
                std::fclose(f);
            }
        }
        return v;
    }();
    return points;
}

const std::vector<Tvl::Data::PingBeam> &shuffled()
{
    static const std::vector<Tvl::Data::PingBeam> points = [] {
        std::vector<Tvl::Data::PingBeam> v = pingOrder();
        std::shuffle(v.begin(), v.end(), std::mt19937(11));
        return v;
    }();
    return points;
}

int64_t occupiedCells(const Tvl::Grid::Grid &grid)
{
    int64_t cells = 0;
    for (const auto &entry : grid.layer(0)->partitions()) {
        for (int32_t i = 0; i < 16384; ++i)
            cells += entry.second->cell(i)->count() > 0 ? 1 : 0;
    }
    return cells;
}

// copies: how many copies of the points the process holds.
void run(benchmark::State &state, const char *name, const std::vector<Tvl::Data::PingBeam> &points,
    int copies)
{
    int64_t cells = 0;
    int64_t storage = 0;
    uint64_t checksum = 0;
    for (auto _ : state) {
        Tvl::Grid::Grid grid;
        Tvl::Grid::GridUpdaterMulti updater(grid, 0, -1, -1, -1);
        // A ping's worth of soundings at a time, as the importers hand them over.
        for (size_t i = 0; i < points.size(); i += Beams)
            updater.addSoundings(points.data() + i, std::min<size_t>(Beams, points.size() - i));
        state.PauseTiming();
        cells = occupiedCells(grid);
        storage = grid.estimatedSize();
        checksum = Tvl::Grid::layerChecksum(*grid.layer(0));
        state.ResumeTiming();
    }
    std::fprintf(stderr, "%s grid checksum %016llx\n", name,
        static_cast<unsigned long long>(checksum));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["occupied_cells"] = static_cast<double>(cells);
    const double perCell = 1.0 / static_cast<double>(std::max<int64_t>(cells, 1));
    state.counters["grid_bytes_per_cell"] = static_cast<double>(storage) * perCell;
    // Peak resident memory of the whole process less the input points; run each benchmark in
    // a process of its own (--benchmark_filter) for a fair figure.
    const double input = copies * sizeof(Tvl::Data::PingBeam) * static_cast<double>(points.size());
    state.counters["peak_rss_less_input_bytes_per_cell"]
        = (static_cast<double>(usage.ru_maxrss) * 1024.0 - input) * perCell;
}

void BM_UpdaterMultiPingOrder(benchmark::State &state)
{
    run(state, "ping order", pingOrder(), 1);
}

void BM_UpdaterMultiShuffled(benchmark::State &state)
{
    run(state, "shuffled", shuffled(), 2);
}

} // namespace

BENCHMARK(BM_UpdaterMultiPingOrder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdaterMultiShuffled)->Unit(benchmark::kMillisecond)->Iterations(3);
