// The filter executer's cell stage with one pool thread and with all of them; compare the
// soundings per second of the two (the ratio is the gain of running patches in parallel).
#include "data/results/PingResult.h"
#include "filter/CellContext.h"
#include "filter/FilterExecuter.h"
#include "filter/FilterOptions.h"
#include "filter/FilterRunInfo.h"
#include "filter/FootPrintFlags.h"
#include "filter/IFilterProvider.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"
#include "filter/testing/MeanClipFilter.h"

#include <benchmark/benchmark.h>

#include <QThread>
#include <QThreadPool>

#include <cmath>

using namespace Tvl::Filter;
using Tvl::Filter::Testing::MeanClipFilter;

namespace {

constexpr int patchCells = 64;
constexpr int soundingsPerCell = 16;
constexpr int patchCount = 32;

// Feeds the executer patches built in memory, so no file reading enters the timing. Each patch is
// a square of 64 by 64 cells with a ring of border cells around it, and every cell, border
// included, gets 16 soundings.
class SyntheticProvider : public IFilterProvider
{
public:
    void prepare(sFilterRunInfo &info) override { info.cellSize = 1.0; }
    void start(sFilterStartResult &result, const FilterArea &, const sFilterOptions &) override
    {
        result.patchCount = patchCount;
        reset();
    }
    void reset() override { m_served = 0; }
    void nextPatch(std::shared_ptr<sPatch> &patch) override
    {
        patch = std::make_shared<sPatch>();
        // After patches 0 to 31 the caller gets a fresh patch without a grid or soundings, not a
        // null pointer.
        if (m_served >= patchCount)
            return;
        patch->number = m_served++;
        patch->cellSize = 1.0;
        patch->lastColumn = patch->lastRow = patchCells - 1;
        patch->cellGrid = std::make_shared<sPatchCellGrid>();
        // Columns and rows run from -1 to 64, which makes the 66 per side used below.
        patch->cellGrid->resize(-1, -1, patchCells, patchCells);
        auto ping = std::make_shared<Tvl::Data::PingResult>();
        const int side = patchCells + 2;
        // Sized once up front, because the cells keep pointers into this vector and a later
        // reallocation would leave them dangling.
        ping->beams.resize(size_t(side * side * soundingsPerCell));
        for (size_t i = 0; i < ping->beams.size(); ++i) {
            auto &beam = ping->beams[i];
            const int cell = int(i) / soundingsPerCell;
            // Puts the sounding at the centre of its cell. For i = 1072, cell is 67, which gives
            // column 0 and row 0, so both coordinates are 0.5.
            beam.easting = cell % side - 1 + 0.5;
            beam.northing = cell / side - 1 + 0.5;
            // Every 13th sounding is a spike at 4.0 above noise within 0.2 of zero, so 16
            // consecutive soundings hold one or two spikes.
            beam.height = (i % 13 == 0) ? 4.0 : std::sin(double(i)) * 0.2;
            sPatchCell *c = patch->cellGrid->cellAt(
                int(std::floor(beam.easting)), int(std::floor(beam.northing)));
            const bool inside = c->column >= 0 && c->column < patchCells && c->row >= 0
                && c->row < patchCells;
            c->kind = inside ? sPatchCell::KindPatch : sPatchCell::KindBorder;
            c->footprints.push_back(&beam);
            ++patch->footprintCount;
        }
        // The patch shares ownership of the ping, which keeps the beams behind the footprint
        // pointers alive.
        patch->pings.push_back(ping);
    }
    void writeBackPatch(const std::shared_ptr<sPatch> &) override { }
    Tvl::Data::PingResult *nextPing() override { return nullptr; }
    int progress() override { return 50; }
    void finish() override { }

private:
    int m_served = 0;
};

void runWithThreads(benchmark::State &state, int threads)
{
    FilterGroup group(QStringLiteral("bench"), QString());
    MeanClipFilter filter;
    group.addFilter(&filter);
    for (auto _ : state) {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        // A new provider per iteration starts again at patch 0; it is declared before the
        // executer, which holds a pointer to it.
        SyntheticProvider provider;
        FilterExecuter executer(group, FilterArea(), &provider);
        executer.RunFilters(nullptr);
    }
    // Counts patch cells only, 32 * 64 * 64 * 16 = 2097152 soundings per iteration; the 4160
    // border soundings of each patch are left out.
    const double soundings = double(patchCount) * patchCells * patchCells * soundingsPerCell;
    state.counters["soundings/s"] =
        benchmark::Counter(soundings, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["threads"] = threads;
}

void BM_FilterExecuterOneThread(benchmark::State &state)
{
    runWithThreads(state, 1);
}

void BM_FilterExecuterAllThreads(benchmark::State &state)
{
    runWithThreads(state, QThread::idealThreadCount());
}

} // namespace

// Wall time is needed here, since the CPU time of the main thread would miss work done on pool
// threads.
BENCHMARK(BM_FilterExecuterOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterExecuterAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
