/*
 * Runs the two filter providers that serve footprints held in memory, one over the pings of an
 * inspection area and one over a list of footprints with some of them picked. A provider is
 * started with an area and options, then drained through nextPatch() or nextPing() until it
 * signals the end. The tests check which footprints become the patch and which only its context,
 * and that flags set by a ping filter reach the caller's own pings. The helpers build pings with
 * cells and area flags already filled in, since the providers are handed loaded data.
 */
#include "editing/operations/FilterProviderInspectionArea.h"
#include "editing/operations/FilterProviderPoints.h"

#include "data/results/PingResult.h"
#include "filter/FilterArea.h"
#include "filter/FilterRunInfo.h"
#include "filter/Patch.h"
#include "filter/PatchCellGrid.h"
#include "grid/Grid.h"
#include "project/InspectionAreaPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Filter::FilterArea;
using Tvl::Filter::sFilterOptions;
using Tvl::Filter::sFilterStartResult;
using Tvl::Filter::sPatch;
using Tvl::Filter::sPatchCell;

namespace {

// A ping of one file with one footprint per x at y, loaded as the inspection area's loader
// leaves it: its cell noted, inside (x and y in 0..10) or around the area.
PingResult pingOf(
    const Tvl::Grid::Grid &grid, qint32 fileId, double y, std::initializer_list<double> xs)
{
    PingResult ping;
    ping.fileId = fileId;
    ping.tdEasting = 5.0;
    ping.tdNorthing = y;
    for (const double x : xs) {
        PingBeam beam;
        beam.fileId = fileId;
        beam.easting = x;
        beam.northing = y;
        beam.height = -10.0;
        // Fills in the footprint's column and row as well as checking them, so the call must stay
        // even if the expectation goes.
        EXPECT_TRUE(grid.cellIndexAt(x, y, beam.cellColumn, beam.cellRow));
        // The edges count as inside: x = 10.0 is in the area, x = 11.5 becomes border.
        const bool inside = x >= 0.0 && x <= 10.0 && y >= 0.0 && y <= 10.0;
        beam.areaFlags
            = inside ? InspectionAreaPoints::AreaInside : InspectionAreaPoints::AreaBorder;
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

sFilterOptions cellOptions(int border, bool perFile)
{
    sFilterOptions options;
    options.mode = sFilterOptions::ModeCell;
    options.borderCells = border;
    options.cellSize = 1.0;
    options.perFile = perFile;
    options.needsGridReference = true;
    return options;
}

// Drains a started provider. The end is an empty pointer or a patch without a cell grid, so the
// grid must be tested before a patch is kept. Each round takes a fresh pointer, so the patches
// already collected are not overwritten.
std::vector<std::shared_ptr<sPatch>> allPatches(Tvl::Filter::IFilterProvider &provider)
{
    std::vector<std::shared_ptr<sPatch>> patches;
    for (;;) {
        std::shared_ptr<sPatch> patch;
        provider.nextPatch(patch);
        if (!patch || !patch->cellGrid)
            return patches;
        patches.push_back(patch);
    }
}

// The ids of the files with a footprint in cells of the given kind; a file found in several cells
// counts once.
std::set<qint32> filesOf(const sPatch &patch, int kind)
{
    std::set<qint32> ids;
    for (const sPatchCell &cell : patch.cellGrid->cells) {
        if (cell.kind != kind)
            continue;
        for (const PingBeam *beam : cell.footprints)
            ids.insert(beam->fileId);
    }
    return ids;
}

class InMemoryProvidersTest : public ::testing::Test
{
protected:
    // The files go in as 3, 1, 2, so patches in ascending id can only come from the provider's own
    // ordering.
    InMemoryProvidersTest()
        : grid(0.0, 0.0, 1.0, false)
        , area(Tvl::Math::Point3D(5.0, 5.0, 0.0), 10.0, 10.0, 0.0)
    {
        // Three files inside the 10 m square, file 2 also outside it.
        pings.push_back(pingOf(grid, 3, 2.5, { 1.5, 2.5 }));
        pings.push_back(pingOf(grid, 1, 4.5, { 3.5, 4.5, 5.5 }));
        pings.push_back(pingOf(grid, 2, 6.5, { 6.5, 11.5 }));
        pings.push_back(PingResult()); // a ping without footprints is passed over
    }

    // The provider gets a function, not a vector: it reads the preview switch at each call and
    // returns a reference, so changed flags land in the fixture's own pings. It captures the
    // fixture and must not outlive it.
    FilterProviderInspectionArea provider()
    {
        return FilterProviderInspectionArea(grid, 1.5,
            [this]() -> std::vector<PingResult> & { return preview ? previewPings : pings; });
    }

    Tvl::Grid::Grid grid;
    Tvl::Math::OrientedBox2D area;
    std::vector<PingResult> pings;
    std::vector<PingResult> previewPings;
    bool preview = false;
};

} // namespace

TEST_F(InMemoryProvidersTest, PerFileGivesOnePatchPerFileInAscendingIdAndOneWithout)
{
    FilterProviderInspectionArea byFile = provider();
    sFilterStartResult started;
    byFile.start(started, FilterArea(area.toPolyLine()), cellOptions(1, true));
    EXPECT_EQ(started.patchCount, 3);
    const auto patches = allPatches(byFile);
    ASSERT_EQ(patches.size(), 3u);
    // Patch i holds file i + 1 alone, and its number is its place in the order served.
    for (qint32 i = 0; i < 3; ++i) {
        EXPECT_EQ(patches[size_t(i)]->number, i);
        EXPECT_EQ(
            filesOf(*patches[size_t(i)], sPatchCell::KindPatch), (std::set<qint32> { i + 1 }));
    }
    EXPECT_EQ(patches[1]->footprintCount, 1); // file 2 inside: one; the one outside is context
    // Context is kept per file too: no footprint of file 1 or 3 shows up around the patch of file
    // 2.
    EXPECT_EQ(filesOf(*patches[1], sPatchCell::KindBorder), (std::set<qint32> { 2 }));

    FilterProviderInspectionArea together = provider();
    together.start(started, FilterArea(area.toPolyLine()), cellOptions(1, false));
    EXPECT_EQ(started.patchCount, 1);
    const auto one = allPatches(together);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(filesOf(*one[0], sPatchCell::KindPatch), (std::set<qint32> { 1, 2, 3 }));
    // Two of file 3, three of file 1 and one of file 2; the footprint at x = 11.5 is not counted.
    EXPECT_EQ(one[0]->footprintCount, 6);
    // Nothing here writes heights into the grid, so each cell in use carries the largest finite
    // float as its reference.
    for (const sPatchCell &cell : one[0]->cellGrid->cells) {
        if (cell.kind != sPatchCell::KindEmpty) {
            EXPECT_EQ(cell.referenceHeight, 3.4028235e38f);
        }
    }
}

TEST_F(InMemoryProvidersTest, APingFilterChangesOnlyTheFootprintsInsideAndOnlyTheServedPings)
{
    FilterProviderInspectionArea pingStage = provider();
    sFilterStartResult started;
    pingStage.start(started, FilterArea(), sFilterOptions());
    int served = 0;
    while (PingResult *ping = pingStage.nextPing()) {
        EXPECT_EQ(pingStage.progress(), 50);
        // Flags every footprint, those outside the area too, as a filter that knows nothing of the
        // area would. Keeping the outside ones unchanged is the provider's work.
        for (PingBeam &beam : ping->beams)
            beam.flags |= 0x01 | 0x08 | 0x20;
        ++served;
    }
    EXPECT_EQ(served, 3);
    // 0x01, 0x08 and 0x20 together are 0x29. Checked after the loop, when the provider has
    // finished with the last ping.
    EXPECT_EQ(pings[2].beams[0].flags, 0x29);
    EXPECT_EQ(pings[2].beams[1].flags, 0x00); // context, outside the area
    // Pings can move when their vector grows, so a footprint must point to the ping where it lies
    // now.
    EXPECT_EQ(pings[2].beams[0].ping, &pings[2]);
    EXPECT_EQ(pings[0].beams[1].flags, 0x29);

    // With the preview on, only the preview copy changes.
    previewPings = { pingOf(grid, 1, 4.5, { 3.5 }) };
    preview = true;
    // Cleared from the first stage, so that a flag written to the wrong vector would show.
    pings[1].beams[0].flags = 0;
    FilterProviderInspectionArea previewStage = provider();
    previewStage.start(started, FilterArea(), sFilterOptions());
    while (PingResult *ping = previewStage.nextPing())
        ping->beams[0].flags |= 0x21;
    EXPECT_EQ(previewPings[0].beams[0].flags, 0x21);
    EXPECT_EQ(pings[1].beams[0].flags, 0x00);
}

TEST_F(InMemoryProvidersTest, PickedFootprintsAndOneContextFootprintPerOtherCell)
{
    // Two footprints in each cell of x, y in 0..4, in row order.
    std::vector<PingResult> grid5;
    for (int row = 0; row < 5; ++row)
        grid5.push_back(pingOf(
            grid, 1, row + 0.5, { 0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75, 4.25, 4.75 }));
    // Filled only once all five pings are in place, as it holds pointers into them. Ten footprints
    // a row make the index 10 x row + position: 24 and 25 are x = 2.25 and 2.75 in row 2, 26 is x
    // = 3.25.
    std::vector<const PingBeam *> list;
    for (PingResult &ping : grid5)
        for (PingBeam &beam : ping.beams)
            list.push_back(&beam);
    // Both footprints of cell (2, 2) and one of (3, 2).
    const std::vector<int> picked { 24, 25, 26 };
    FilterProviderPoints points(grid, 0.0, list, picked);
    sFilterStartResult started;
    points.start(started, FilterArea(), cellOptions(1, false));
    EXPECT_EQ(started.patchCount, 1);
    const auto patches = allPatches(points);
    ASSERT_EQ(patches.size(), 1u);
    const sPatch &patch = *patches[0];
    // Only picked footprints count: number 27 shares cell (3, 2) with number 26 but is left out.
    EXPECT_EQ(patch.footprintCount, 3);
    int inner = 0;
    int context = 0;
    for (const sPatchCell &cell : patch.cellGrid->cells) {
        if (cell.kind == sPatchCell::KindPatch) {
            ++inner;
        } else if (cell.kind == sPatchCell::KindBorder) {
            // Context is thinned to one footprint a cell, though each cell here holds two.
            ASSERT_EQ(cell.footprints.size(), 1u);
            // The first of the cell's two footprints in list order.
            EXPECT_LT(cell.footprints[0]->easting - std::floor(cell.footprints[0]->easting), 0.5);
            ++context;
        }
    }
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(context, 4 * 3 - 2); // the 4 x 3 block of (2..3) grown by one, less the picked cells
    std::shared_ptr<sPatch> next;
    // The end comes as a patch without a cell grid, not as an empty pointer, or the next line
    // could not read it.
    points.nextPatch(next);
    EXPECT_FALSE(next->cellGrid);
    // This provider has no pings to serve, even though its footprints came from some.
    EXPECT_EQ(points.nextPing(), nullptr);
}
