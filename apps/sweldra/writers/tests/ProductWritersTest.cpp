/*
 * Checks what the hull, track, index and grid writers make of pings built in memory. Some tests
 * drive one writer: open it, call writePing with a PingWriteInfo for each ping, flush or
 * consolidate, then read the result from memory. Others go through a ResultWriterSet, which runs
 * the writers it is asked for and, once closed, leaves their files in the output folder.
 * PingWriteInfo carries facts about one ping between writers: the hull fills in its footprint,
 * while the index reads from it whether and where the ping was stored.
 */
#include "writers/ResultWriterSet.h"
#include "writers/WriterGrid.h"
#include "writers/WriterHull.h"
#include "writers/WriterIndex.h"
#include "writers/WriterTrack.h"

#include "WriterFixtures.h"

#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "store/SpatialIndexFile.h"
#include "store/SpatialTree.h"
#include "util/areas/TvlGeometryCollection.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Tvl::MbeProc::SWShared;
using Tvl::Data::PingResult;
using WriterFixtures::makePing;

namespace {

using Corners = std::vector<std::pair<double, double>>;

// The first corner doubles as the reference position, so corners must not be empty: front() of an
// empty vector is undefined.
PingResult cornerPing(double time, const Corners &corners, qint32 systemId = 1)
{
    std::vector<std::pair<std::pair<double, double>, double>> beams;
    for (const auto &c : corners)
        beams.push_back({ c, -5.0 });
    return makePing(time, corners.front().first, corners.front().second, beams, systemId);
}

// The beams are snapped to single precision around the reference position, so vertices are
// compared to 1e-4.
std::set<std::pair<double, double>> vertexSet(const Tvl::Math::PolyLine3D &line)
{
    // A set ignores the start vertex, the direction and a repeated closing vertex, so a closed
    // rectangle of five vertices equals its four corners.
    std::set<std::pair<double, double>> set;
    for (uint32_t i = 0; i < line.count(); ++i)
        set.insert({ std::round(line[i].x * 1e4) / 1e4, std::round(line[i].y * 1e4) / 1e4 });
    return set;
}

constexpr double snapTolerance = 1e-5;

class ProductWritersTest : public ::testing::Test
{
protected:
    // Each test gets a new fixture and so an empty folder. A failed assertion here keeps the test
    // body from running.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Nothing here creates this file. Its name returns in the outputs, such as line1.all.hull,
    // while the pings come from memory.
    QString input() const { return m_dir.filePath(QStringLiteral("in/line1.all")); }
    QString folder() const { return m_dir.path(); }

    // A failed open is recorded but does not end the calling test; even a fatal assertion would
    // leave only this helper.
    template <typename Writer> void openWriter(Writer &writer, const SystemIdSet &excluded = {})
    {
        const WriterOpenResult result
            = writer.open(folder(), input(), 5, nullptr, PointImportOptions(), excluded, {});
        EXPECT_TRUE(result.ok);
    }

    QTemporaryDir m_dir;
};

TEST_F(ProductWritersTest, HullAndFootprintMatchShapely)
{
    // Three pings whose beams are the corners of a rectangle each (one turned by atan(4/3)),
    // plus an inner beam. Reference: shapely 1.8.5 convex_hull and minimum_rotated_rectangle of
    // the twelve corners.
    const std::vector<Corners> pings {
        { { 95, 199 }, { 105, 199 }, { 105, 201 }, { 95, 201 }, { 100, 200 } },
        { { 100, 200 }, { 106, 208 }, { 102, 211 }, { 96, 203 } },
        { { 110, 205 }, { 120, 205 }, { 120, 207 }, { 110, 207 } },
    };
    ResultWriterSet set(input(), 5, nullptr, folder(), PointImportOptions(), WriterKind::All);
    set.open({}, {});
    double time = 1.0e9;
    for (const Corners &corners : pings) {
        PingResult ping = cornerPing(time++, corners);
        ASSERT_TRUE(set.writePing(ping));
    }
    // Files are loaded only after close(). The footprint is read then too, so the set must keep it
    // past closing.
    ASSERT_TRUE(set.close(Tvl::Decode::TvlHeaderSystems()));

    // Seven of the twelve corners are on the hull. (110, 205), for one, is inside: the edge from
    // (105, 199) to (120, 205) passes x = 110 at y = 201, below it.
    const std::set<std::pair<double, double>> shapelyHull { { 95.0, 199.0 }, { 95.0, 201.0 },
        { 96.0, 203.0 }, { 102.0, 211.0 }, { 120.0, 207.0 }, { 120.0, 205.0 }, { 105.0, 199.0 } };
    Tvl::Util::TvlGeometryCollection hullFile;
    ASSERT_TRUE(hullFile.loadFromFile(folder() + QStringLiteral("/line1.all.hull")));
    ASSERT_EQ(hullFile.count(), 1u);
    const std::set<std::pair<double, double>> written = vertexSet(hullFile.entries()[0].line);
    EXPECT_EQ(written, shapelyHull);

    const Tvl::Math::OrientedBox2D *footprint = set.footprint();
    ASSERT_NE(footprint, nullptr);
    // The smallest rectangle is upright: x runs from 95 to 120 and y from 199 to 211, giving half
    // sides 12.5 and 6 and the centre (107.5, 205). The extra 0.0005 is a margin on each half
    // side. min and max are taken because the test does not fix which side is the width.
    const double a = footprint->width() / 2.0;
    const double b = footprint->length() / 2.0;
    EXPECT_NEAR(std::min(a, b), 6.0 + 0.0005, snapTolerance);
    EXPECT_NEAR(std::max(a, b), 12.5 + 0.0005, snapTolerance);
    EXPECT_NEAR(footprint->center().x, 107.5, snapTolerance);
    EXPECT_NEAR(footprint->center().y, 205.0, snapTolerance);

    for (const char *extension : { "tvlres", "hull", "spatial", "track", "filegrid" })
        EXPECT_TRUE(
            QFileInfo::exists(folder() + QStringLiteral("/line1.all.") + QLatin1String(extension)))
            << extension;
    Tvl::Sp::SpatialTree tree;
    ASSERT_TRUE(Tvl::Sp::loadSpatialIndex(tree, folder() + QStringLiteral("/line1.all.spatial")));
    // One entry per ping, not per beam: the three pings have thirteen beams.
    EXPECT_EQ(tree.size(), 3u);
}

// The sides are sqrt(36 + 64) = 10 and sqrt(16 + 9) = 5, at right angles since 6 * -4 + 8 * 3 = 0.
// Eighty repeated points must reduce to these four corners with no spare vertex.
TEST_F(ProductWritersTest, SameFootprintEverywhereGivesThatRectangle)
{
    WriterHull hull;
    openWriter(hull);
    const Corners rectangle { { 0, 0 }, { 6, 8 }, { 2, 11 }, { -4, 3 } }; // 10 by 5, turned
    for (int i = 0; i < 20; ++i) {
        PingWriteInfo info;
        hull.writePing(info, cornerPing(i, rectangle));
    }
    // Unlike the footprint of a single ping in info, the overall hull and footprint are read only
    // after flush().
    hull.flush();
    const std::set<std::pair<double, double>> expected { { 0, 0 }, { 6, 8 }, { 2, 11 }, { -4, 3 } };
    EXPECT_EQ(vertexSet(hull.hull()), expected);
    // 0.001 on the full side is the same margin as 0.0005 on the half side in the test before.
    EXPECT_NEAR(std::min(hull.footprint().width(), hull.footprint().length()), 5.0 + 0.001, 1e-9);
    EXPECT_NEAR(std::max(hull.footprint().width(), hull.footprint().length()), 10.0 + 0.001, 1e-9);
}

TEST_F(ProductWritersTest, PingFootprintDefaults)
{
    WriterHull hull;
    openWriter(hull);
    // No beams: the default box at 0,0 with half sizes 1. One beam: no rectangle, so the default
    // box on that beam.
    PingWriteInfo none;
    // The footprint goes into the info passed in, so it can be read without a flush.
    hull.writePing(none, PingResult());
    EXPECT_NEAR(none.footprint.center().x, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(none.footprint.width(), 2.0);
    PingWriteInfo single;
    hull.writePing(single, makePing(1.0, 50.0, 60.0, { { { 51.0, 62.0 }, -3.0 } }));
    // The box is centred on the beam at (51, 62), not on the reference position (50, 60), and
    // keeps the default full side of 2.
    EXPECT_DOUBLE_EQ(single.footprint.center().x, 51.0);
    EXPECT_DOUBLE_EQ(single.footprint.center().y, 62.0);
    EXPECT_DOUBLE_EQ(single.footprint.length(), 2.0);
}

TEST_F(ProductWritersTest, TwoAndAHalfMillionPointsConsolidateTwice)
{
    // 2,500 pings of 1,000 beams with one footprint: consolidation after pings 1,001 and 2,002
    // leaves the closed rectangle (5 vertices) plus the corners of the last 498 pings.
    ResultWriterSet set(input(), 5, nullptr, folder(), PointImportOptions(), WriterKind::Hull);
    set.open({}, {});
    std::vector<std::pair<std::pair<double, double>, double>> beams;
    // i = 0, 1, 2, 3 give (100, 200), (100, 205), (110, 200), (110, 205), so each corner takes 250
    // of the 1,000 beams.
    for (int i = 0; i < 1000; ++i)
        beams.push_back({ { 100.0 + (i % 4 < 2 ? 0.0 : 10.0), 200.0 + (i % 2) * 5.0 }, -5.0 });
    const PingResult ping = makePing(1.0, 100.0, 200.0, beams);
    for (int p = 0; p < 2500; ++p) {
        // A fresh copy keeps anything writePing does to its ping out of the next round.
        PingResult copy = ping;
        ASSERT_TRUE(set.writePing(copy));
    }
    // The set is neither flushed nor closed at this point, so the count shows what the
    // consolidation during writing left.
    const auto *hull = dynamic_cast<const WriterHull *>(set.writers().front().get());
    ASSERT_NE(hull, nullptr);
    // A ping adds its 4 corners, not its 1,000 beams. The second consolidation folds the first
    // rectangle and pings 1,002 to 2,002 into 5 vertices again; 498 pings follow, so 5 + 1,992 =
    // 1,997.
    EXPECT_EQ(hull->heldPointCount(), 5u + 4u * 498u);
}

// Each ping has its index as its time, so the time of a kept point tells which one survived.
TEST_F(ProductWritersTest, TrackThinning)
{
    struct Case
    {
        int points;
        size_t kept;
        int step;
    };
    // 25,000: every second one from the first, then the last; 19,999: none dropped;
    // 35,001: every third (11,667) and the last.
    for (const Case &c :
        { Case { 25000, 12501, 2 }, Case { 19999, 19999, 1 }, Case { 35001, 11668, 3 } }) {
        WriterTrack track;
        openWriter(track);
        for (int i = 0; i < c.points; ++i) {
            PingWriteInfo info;
            track.writePing(info, makePing(double(i), double(i), 0.0, {}));
        }
        track.consolidate();
        ASSERT_EQ(track.points().size(), c.kept) << c.points;
        // The last kept point need not fall on the step, so it is checked by itself below: with
        // 25,000 points the steps end at 24,998 and the last point is 24,999.
        for (size_t k = 0; k + 1 < c.kept; ++k)
            ASSERT_EQ(track.points()[k].time, double(k * size_t(c.step))) << c.points;
        EXPECT_EQ(track.points().back().time, double(c.points - 1)) << c.points;
    }
}

TEST_F(ProductWritersTest, TrackOfFiftyAveragesToFiveAndKeepsItsEnds)
{
    WriterTrack track;
    openWriter(track);
    // Written out of time order: the track sorts by time.
    for (int i = 49; i >= 0; --i) {
        PingWriteInfo info;
        PingResult ping = makePing(double(i), double(i), 2.0 * i, {});
        // Replaces the 1.5 that makePing sets, so the mean checked below must come from this
        // value.
        ping.tdHeight = 1.0;
        track.writePing(info, ping);
    }
    track.flush();
    ASSERT_EQ(track.track().count(), 5u);
    // Blocks of ten are averaged: points 10 to 19 give 14.5. The outer blocks would give 4.5 and
    // 44.5, but the ends keep the first and last point, so the track is not shortened.
    const double expectedX[] = { 0.0, 14.5, 24.5, 34.5, 49.0 };
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(track.track()[i].x, expectedX[i]);
        EXPECT_DOUBLE_EQ(track.track()[i].y, 2.0 * expectedX[i]);
    }
    EXPECT_DOUBLE_EQ(track.meanTransducerHeight(), 1.0);
    // From (0, 0) to (49, 98): atan2(49, 98) from north.
    EXPECT_NEAR(track.heading(), std::atan2(49.0, 98.0) * 180.0 / M_PI, 1e-9);
    EXPECT_TRUE(track.close(0, ResultStatistics(), Tvl::Decode::TvlHeaderSystems()));
    Tvl::Util::TvlGeometryCollection file;
    ASSERT_TRUE(file.loadFromFile(folder() + QStringLiteral("/line1.all.track")));
    EXPECT_EQ(file.entries()[0].line.count(), 5u);
}

// The averaging depends on the number of points: five stay as they are, fifty went into blocks of
// ten above, and a thousand use the block size worked out below.
TEST_F(ProductWritersTest, ShortAndLongTracks)
{
    WriterTrack five;
    openWriter(five);
    for (int i = 0; i < 5; ++i) {
        PingWriteInfo info;
        // The uneven x values 0, 1, 4, 9, 16 make any averaging show.
        five.writePing(info, makePing(double(i), double(i * i), 0.0, {}));
    }
    five.flush();
    ASSERT_EQ(five.track().count(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(five.track()[i].x, double(i * i));

    // 1,000 points: blocks of 1000 / 100 + 1 = 11 give 91 vertices.
    WriterTrack long_;
    openWriter(long_);
    for (int i = 0; i < 1000; ++i) {
        PingWriteInfo info;
        long_.writePing(info, makePing(double(i), double(i), 0.0, {}));
    }
    long_.flush();
    // 1,000 points fill 90 blocks of 11 and leave 10 for the last one. The ends are again the
    // first and last point, 0 and 999, not block means.
    EXPECT_EQ(long_.track().count(), 91u);
    EXPECT_DOUBLE_EQ(long_.track()[0].x, 0.0);
    EXPECT_DOUBLE_EQ(long_.track()[90].x, 999.0);

    WriterTrack empty;
    openWriter(empty);
    empty.flush();
    EXPECT_EQ(empty.track().count(), 0u);
    // A track without points must give plain zeros, not the NaN of a mean over nothing.
    EXPECT_EQ(empty.heading(), 0.0);
    EXPECT_EQ(empty.meanTransducerHeight(), 0.0);
}

TEST_F(ProductWritersTest, IndexTakesOnlyPingsTheResultFileHolds)
{
    WriterIndex index;
    openWriter(index);
    PingResult ping = cornerPing(1.0, { { 0, 0 }, { 4, 0 }, { 4, 2 }, { 0, 2 } }, 7);
    PingWriteInfo held;
    // The test itself plays the writer that stores the ping. The index must hand back this
    // position and size unchanged.
    held.ok = true;
    held.recordPosition = 256;
    held.recordSize = 120;
    EXPECT_TRUE(index.writePing(held, ping));
    // Left at its defaults, so the same ping is now refused.
    PingWriteInfo notHeld;
    EXPECT_FALSE(index.writePing(notHeld, ping));
    index.flush();
    const auto values = index.tree().values();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].record.systemId, 7u);
    EXPECT_EQ(values[0].record.position, 256u);
    EXPECT_EQ(values[0].record.size, 120u);
    // The box follows the ping's corners, x from 0 to 4 and y from 0 to 2, as the test puts no
    // footprint in the info. Element 3 is the highest y.
    EXPECT_DOUBLE_EQ(values[0].box[0], 0.0);
    EXPECT_DOUBLE_EQ(values[0].box[3], 2.0);
    // A second flush rebuilds from everything written so far.
    EXPECT_TRUE(index.writePing(held, ping));
    index.flush();
    // Two, not one or three: a record written twice is kept twice, and the rebuild does not add
    // the first entry again.
    EXPECT_EQ(index.tree().size(), 2u);
}

TEST_F(ProductWritersTest, ExcludedSystemStaysOutOfTheGridOnly)
{
    // The set's own grid is expected to take over this cell size of 2.
    Tvl::Grid::Grid project(2.0);
    ResultWriterSet set(input(), 5, &project, folder(), PointImportOptions(), WriterKind::All);
    set.open({ 9 }, {});
    PingResult kept
        = makePing(1.0, 10.0, 10.0, { { { 10.5, 10.5 }, -5.0 }, { { 11.0, 11.0 }, -7.0 } }, 1);
    PingResult excluded = makePing(2.0, 20.0, 20.0, { { { 20.5, 20.5 }, -5.0 } }, 9);
    ASSERT_TRUE(set.writePing(kept));
    ASSERT_TRUE(set.writePing(excluded));
    ASSERT_TRUE(set.close(Tvl::Decode::TvlHeaderSystems()));
    EXPECT_EQ(set.indexTree()->size(), 2u);
    // Index 3 rests on the order in which the set holds its writers when all kinds are asked for.
    // If that order changes, the check on the cast fails.
    const auto *track = dynamic_cast<const WriterTrack *>(set.writers()[3].get());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->points().size(), 2u);
    Tvl::Grid::Grid *grid = set.fileGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_DOUBLE_EQ(grid->cellSize(), 2.0);
    Tvl::Grid::ToolCellFinder finder(*grid, grid->indexOfLayerKind(Tvl::Grid::LayerDefault));
    auto cell = finder.valueAt(10.5, 10.5);
    ASSERT_TRUE(cell != nullptr);
    // Both beams of system 1 share a cell, so the mean is (-5 + -7) / 2 = -6.
    EXPECT_EQ(cell->count(), 2u);
    EXPECT_DOUBLE_EQ(cell->mean(), -6.0);
    auto none = finder.valueAt(20.5, 20.5);
    // A place without soundings may have no cell or an empty one; either shows that system 9
    // stayed out.
    EXPECT_TRUE(none == nullptr || none->count() == 0u);
    // The file holds the same grid.
    Tvl::Grid::Grid reread;
    Tvl::Grid::GridFile file(reread);
    ASSERT_TRUE(file.read(folder() + QStringLiteral("/line1.all.filegrid")));
    Tvl::Grid::ToolCellFinder again(reread, reread.indexOfLayerKind(Tvl::Grid::LayerDefault));
    auto fromFile = again.valueAt(10.5, 10.5);
    ASSERT_TRUE(fromFile != nullptr);
    EXPECT_EQ(fromFile->count(), 2u);
}

TEST_F(ProductWritersTest, IntensityOfAcceptedBeamsWhenAsked)
{
    PointImportOptions options;
    options.useIntensity = true;
    WriterGrid grid;
    ASSERT_TRUE(grid.open(folder(), input(), 5, nullptr, options, {}, {}).ok);
    PingResult ping = makePing(1.0, 0.0, 0.0, { { { 0.5, 0.5 }, -5.0 }, { { 0.6, 0.6 }, -6.0 } });
    ping.beams[0].intensity = -20.0f;
    ping.beams[1].intensity = -40.0f;
    // Both beams fall in one cell, so a rejected beam let through would show: count 2 and mean -30
    // instead of 1 and -20.
    ping.beams[1].flags = PingResult::BeamFlagRejected;
    PingWriteInfo info;
    ASSERT_TRUE(grid.writePing(info, ping));
    Tvl::Grid::ToolCellFinder finder(
        *grid.grid(), grid.grid()->indexOfLayerKind(Tvl::Grid::LayerIntensity));
    auto cell = finder.valueAt(0.5, 0.5);
    ASSERT_TRUE(cell != nullptr);
    EXPECT_EQ(cell->count(), 1u);
    EXPECT_DOUBLE_EQ(cell->mean(), -20.0);
}

// The grid takes each ping's heights with its corrections as they were when written, also when
// the caller changes the ping at once, over more pings than are queued at a time.
TEST_F(ProductWritersTest, GridTakesEachPingAsWritten)
{
    WriterGrid grid;
    ASSERT_TRUE(grid.open(folder(), input(), 5, nullptr, PointImportOptions(), {}, {}).ok);
    PingResult ping = makePing(1.0, 0.0, 0.0, { { { 0.5, 0.5 }, -5.0 } });
    ping.flags |= PingResult::FlagApplyCorrections;
    // 0.25 and 0.5 are exact in single precision, so the corrected height can be compared without
    // a wider tolerance.
    ping.verticalCorrection = 0.25f;
    ping.beams[0].verticalCorrection = 0.5f;
    for (int i = 0; i < 300; ++i) {
        // Three eastings in turn spread the 300 pings over three cells, 100 in each.
        ping.beams[0].easting = 0.5 + i % 3;
        ping.beams[0].height = -5.0;
        PingWriteInfo info;
        ASSERT_TRUE(grid.writePing(info, ping));
        // A grid that kept only a reference to the queued ping would take 99 here instead of -5.
        ping.beams[0].height = 99.0;
    }
    // Pings written after a flush go in as well.
    grid.flush();
    for (int i = 0; i < 3; ++i) {
        ping.beams[0].easting = 0.5 + i;
        ping.beams[0].height = -5.0;
        PingWriteInfo info;
        ASSERT_TRUE(grid.writePing(info, ping));
    }
    // No flush follows the last three pings, so grid() is expected to return a grid that already
    // holds them.
    Tvl::Grid::ToolCellFinder finder(
        *grid.grid(), grid.grid()->indexOfLayerKind(Tvl::Grid::LayerDefault));
    for (double x : { 0.5, 1.5, 2.5 }) {
        auto cell = finder.valueAt(x, 0.5);
        ASSERT_TRUE(cell != nullptr) << x;
        // 100 from the first loop and one from after the flush.
        EXPECT_EQ(cell->count(), 101u) << x;
        EXPECT_DOUBLE_EQ(cell->mean(), -4.25) << x; // -5 + 0.25 + 0.5
    }
}

} // namespace
