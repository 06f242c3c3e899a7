#include "filter/FilterExecuter.h"
#include "filter/DefaultFilterGroups.h"
#include "filter/FilterGroup.h"
#include "data/results/PingResult.h"
#include "filter/CellContext.h"
#include "filter/FilterFactory.h"
#include "filter/FilterOptions.h"
#include "filter/FilterRunInfo.h"
#include "filter/FootPrintFlags.h"
#include "filter/IFilterProvider.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"
#include "filter/testing/MeanClipFilter.h"
#include "filter/testing/ThreadCountGuard.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

using namespace Tvl::Filter;
using Tvl::Filter::Testing::ThreadCountGuard;
using Tvl::Data::PingResult;
using Tvl::Filter::Testing::MeanClipFilter;

namespace {

// Counts the patches whose tasks are through, across all clones.
class CountingFilter : public MeanClipFilter
{
public:
    explicit CountingFilter(std::shared_ptr<std::atomic<int>> done)
        : MeanClipFilter(1, 200)
        , m_done(std::move(done))
    { }
    std::unique_ptr<FilterBase> clone() const override
    {
        return std::make_unique<CountingFilter>(*this);
    }
    void endPatch() override { ++*m_done; }

private:
    std::shared_ptr<std::atomic<int>> m_done;
};

// Serves patches of 6 x 6 own cells with one ring of border, each with its own pings.
class TestProvider : public IFilterProvider
{
public:
    explicit TestProvider(int patches)
        : m_patchCount(patches)
    { }

    void prepare(sFilterRunInfo &info) override
    {
        info.cellSize = 1.0;
        ++prepareCalls;
    }
    void start(sFilterStartResult &result, const FilterArea &, const sFilterOptions &o) override
    {
        options.push_back(o);
        result.patchCount = m_patchCount;
        reset();
    }
    void reset() override
    {
        m_served = 0;
        m_pingIndex = 0;
    }
    void nextPatch(std::shared_ptr<sPatch> &patch) override
    {
        patch = std::make_shared<sPatch>();
        if (m_served >= m_patchCount)
            return;
        patch->number = m_served++;
        patch->cellSize = 1.0;
        patch->firstColumn = 0;
        patch->lastColumn = 5;
        patch->firstRow = 0;
        patch->lastRow = 5;
        patch->borderCells = 1;
        patch->cellGrid = std::make_shared<sPatchCellGrid>();
        patch->cellGrid->resize(-1, -1, 6, 6);
        auto ping = std::make_shared<PingResult>();
        for (int i = 0; i < 8 * 8 * 3; ++i) {
            Tvl::Data::PingBeam beam;
            beam.easting = (i / 3) % 8 - 1 + 0.5;
            beam.northing = (i / 3) / 8 - 1 + 0.5;
            // A spike in every seventh sounding, varied by patch.
            beam.height = (i + patch->number) % 7 == 0 ? 5.0 : 0.1 * (i % 3);
            ping->beams.push_back(beam);
        }
        for (auto &beam : ping->beams) {
            sPatchCell *cell = patch->cellGrid->cellAt(
                int(std::floor(beam.easting)), int(std::floor(beam.northing)));
            const bool inside
                = cell->column >= 0 && cell->column <= 5 && cell->row >= 0 && cell->row <= 5;
            cell->kind = inside ? sPatchCell::KindPatch : sPatchCell::KindBorder;
            cell->footprints.push_back(&beam);
            ++patch->footprintCount;
        }
        patch->pings.push_back(ping);
        // Served, and its task not through yet: queued or running.
        if (tasksDone)
            maxUnfinished = std::max(maxUnfinished, m_served - tasksDone->load());
    }
    void writeBackPatch(const std::shared_ptr<sPatch> &patch) override
    {
        std::vector<quint8> &flags = written[patch->number];
        for (const auto &beam : patch->pings.front()->beams)
            flags.push_back(beam.flags);
    }
    PingResult *nextPing() override
    {
        if (m_pingIndex >= 3)
            return nullptr;
        ++m_pingIndex;
        ++pingsServed;
        return &m_ping;
    }
    int progress() override { return m_pingIndex * 30; }
    void finish() override { ++finishCalls; }

    std::vector<sFilterOptions> options;
    std::map<int, std::vector<quint8>> written;
    std::shared_ptr<std::atomic<int>> tasksDone;
    int maxUnfinished = 0;
    int prepareCalls = 0;
    int finishCalls = 0;
    int pingsServed = 0;

private:
    int m_patchCount;
    int m_served = 0;
    int m_pingIndex = 0;
    PingResult m_ping;
};

class RecordingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return cancelAfter >= 0 && int(percents.size()) > cancelAfter;
    }
    bool isCancelled() override { return false; }
    std::vector<int> percents;
    int cancelAfter = -1;
};

FilterGroup groupOfTypes(std::initializer_list<int> ids)
{
    FilterGroup group(QStringLiteral("g"), QString());
    for (int id : ids) {
        auto f = createFilter(id);
        group.addFilter(f.get());
    }
    return group;
}

FilterArea polygonArea()
{
    Tvl::Math::PolyLine3D polygon;
    polygon.addPoint({ 0, 0, 0 });
    polygon.addPoint({ 10, 0, 0 });
    polygon.addPoint({ 10, 10, 0 });
    return FilterArea(polygon);
}

} // namespace

TEST(FilterExecuterTest, StagesByKindAndArea)
{
    const struct
    {
        std::initializer_list<int> ids;
        bool unbounded;
        size_t pingCount;
        size_t cellCount;
    } cases[] = {
        { { 13 }, true, 1, 0 }, // kind 3 alone over the project: per ping
        { { 13 }, false, 0, 1 }, // ... over a polygon: per cell
        { { 15, 17 }, false, 2, 0 }, // a kind-1 filter keeps kind 3 per ping
        { { 11, 17 }, true, 0, 2 }, // a kind-2 filter takes kind 3 along per cell
        { { 15, 11 }, true, 1, 1 },
    };
    for (const auto &c : cases) {
        std::vector<const FilterBase *> ping, cell;
        FilterExecuter::splitStages(groupOfTypes(c.ids), c.unbounded, ping, cell);
        EXPECT_EQ(ping.size(), c.pingCount);
        EXPECT_EQ(cell.size(), c.cellCount);
    }
}

TEST(FilterExecuterTest, NothingEnabledTouchesNoProvider)
{
    FilterGroup group = groupOfTypes({ 15 });
    group.filters[0]->enabled = false;
    TestProvider provider(2);
    FilterExecuter executer(group, FilterArea(), &provider);
    EXPECT_TRUE(executer.RunFilters(nullptr));
    EXPECT_EQ(provider.prepareCalls, 0);
    EXPECT_EQ(provider.finishCalls, 0);
}

TEST(FilterExecuterTest, PingStageCancelIsNotTheResult)
{
    FilterGroup group = groupOfTypes({ 15, 37 });
    group.filters[1]->enabled = false; // still asks for beam angles
    TestProvider provider(2);
    RecordingProgress progress;
    progress.cancelAfter = 1;
    FilterExecuter executer(group, FilterArea(), &provider);
    EXPECT_FALSE(executer.RunFilters(&progress));
    EXPECT_EQ(provider.pingsServed, 1);
    ASSERT_EQ(provider.options.size(), 1u);
    EXPECT_EQ(provider.options[0].mode, 1);
    EXPECT_TRUE(provider.options[0].needsBeamAngles);
    EXPECT_EQ(provider.finishCalls, 1);
}

TEST(FilterExecuterTest, OneAndManyThreadsGiveTheSameFlags)
{
    ThreadCountGuard guard;
    FilterGroup group(QStringLiteral("cells"), QString());
    auto done = std::make_shared<std::atomic<int>>(0);
    CountingFilter filter(done);
    group.addFilter(&filter);

    std::map<int, std::vector<quint8>> results[2];
    const int threads[2] = { 1, std::max(4, QThread::idealThreadCount()) };
    for (int k = 0; k < 2; ++k) {
        QThreadPool::globalInstance()->setMaxThreadCount(threads[k]);
        TestProvider provider(12);
        done->store(0);
        provider.tasksDone = done;
        RecordingProgress progress;
        FilterExecuter executer(group, FilterArea(), &provider);
        EXPECT_FALSE(executer.RunFilters(&progress));
        EXPECT_LE(provider.maxUnfinished, threads[k] + 1);
        EXPECT_GE(provider.maxUnfinished, 1);
        ASSERT_EQ(provider.options.size(), 1u);
        EXPECT_EQ(provider.options[0].mode, 2);
        EXPECT_EQ(provider.options[0].borderMode, 2);
        EXPECT_EQ(provider.options[0].borderCells, 1);
        EXPECT_EQ(progress.percents.back(), 100);
        results[k] = provider.written;
    }
    ASSERT_EQ(results[0].size(), 12u);
    EXPECT_EQ(results[0], results[1]);
    int rejected = 0;
    for (const auto &patch : results[0])
        rejected += int(std::count_if(
            patch.second.begin(), patch.second.end(), [](quint8 f) { return f == 0x29; }));
    EXPECT_GT(rejected, 0);
}

TEST(FilterExecuterTest, BuiltInGroupsGiveTheSameFlagsOnAnyThreadCount)
{
    ThreadCountGuard guard;
    for (int index = 1; index <= 4; ++index) {
        FilterGroup group;
        createDefaultFilterGroup(group, index);
        std::map<int, std::vector<quint8>> results[2];
        const int threads[2] = { 1, std::max(4, QThread::idealThreadCount()) };
        for (int k = 0; k < 2; ++k) {
            QThreadPool::globalInstance()->setMaxThreadCount(threads[k]);
            TestProvider provider(8);
            FilterExecuter executer(group, FilterArea(), &provider);
            executer.RunFilters(nullptr);
            results[k] = provider.written;
        }
        EXPECT_EQ(results[0], results[1]) << index;
    }
}

TEST(FilterExecuterTest, PerFilePercentOnlyGrows)
{
    FilterGroup group(QStringLiteral("cells"), QString());
    group.filterApplication = FilterGroup::ApplyPerFile;
    MeanClipFilter filter(1, 200);
    group.addFilter(&filter);
    TestProvider provider(6);
    RecordingProgress progress;
    FilterExecuter executer(group, FilterArea(), &provider);
    EXPECT_FALSE(executer.RunFilters(&progress));
    EXPECT_TRUE(provider.options[0].perFile);
    EXPECT_TRUE(std::is_sorted(progress.percents.begin() + 1, progress.percents.end()));
}

TEST(FilterExecuterTest, NoPatchesReportsAllDone)
{
    FilterGroup group(QStringLiteral("cells"), QString());
    MeanClipFilter filter(1, 200);
    group.addFilter(&filter);
    TestProvider provider(0);
    RecordingProgress progress;
    FilterExecuter executer(group, polygonArea(), &provider);
    EXPECT_FALSE(executer.RunFilters(&progress));
    ASSERT_GE(progress.percents.size(), 2u);
    EXPECT_EQ(progress.percents[1], 100);
}

TEST(FilterExecuterTest, CancelInTheCellStage)
{
    FilterGroup group(QStringLiteral("cells"), QString());
    MeanClipFilter filter(1, 200);
    group.addFilter(&filter);
    TestProvider provider(50);
    RecordingProgress progress;
    progress.cancelAfter = 3;
    FilterExecuter executer(group, FilterArea(), &provider);
    EXPECT_TRUE(executer.RunFilters(&progress));
    EXPECT_LT(provider.written.size(), 50u);
    EXPECT_EQ(progress.percents.back(), 100);
}
