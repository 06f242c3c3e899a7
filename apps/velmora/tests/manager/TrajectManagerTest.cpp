/*
 * Exercises TrajectManager as a document: load, manual edits with undo, time shift, virtual tide,
 * save and import. The fixture writes a geographic trajectory to a temporary file and loads it, so
 * the positions in memory are grid coordinates and cannot be compared directly with the degrees
 * they came from. Edits go in through applyManualEdit as a plot and a range of indices; the tests
 * then read the positions back and follow the onModified signal and the undo list. An
 * interpolation leaves the measured x, y and z and stores its shift in dx, dy and dz.
 */
#include "editor/TrajectManager.h"
#include "data/traject/Trajectory.h"
#include "mbeproc/TrajectorySettings.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "testing/MappedSbetFile.h"
#include "traject/VTideCalculator.h"
#include "traject/VTideSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using Tvl::Traject::Motion;
using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

// Positions along a parallel near 52 N 4 E, one second apart, all accepted.
Trajectory geographicTrajectory(int count)
{
    Trajectory t;
    t.coordinateState = Trajectory::StateGeographic;
    t.crs = Tvl::Math::CRSDef::wgs84();
    t.fileNames[1] = QStringLiteral("run1.db");
    for (int i = 0; i < count; ++i) {
        Position p;
        p.fileNumber = 1;
        p.flags = Position::FlagAccepted;
        p.time = 1000.0 + i;
        // x is the longitude in degrees; a step of 1e-4 is about 6.9 m at this latitude.
        p.x = 4.0 + i * 1e-4;
        p.y = 52.0;
        // Linear in time, so a height interpolated from measured neighbours equals the measured
        // one.
        p.z = 10.0f + float(i);
        t.positions.push_back(p);
    }
    t.sortAndMarkSections();
    Motion m;
    // At the time of the first position, whose meridian convergence therefore applies to this
    // heading.
    m.time = 1000.0;
    m.heading = 90.0f;
    t.motions.push_back(m);
    return t;
}

class TrajectManagerTest : public ::testing::Test
{
protected:
    void loadWith(int count) { loadInto(manager, geographicTrajectory(count)); }

    // An ASSERT that fails in here leaves only this helper; the calling test goes on with an
    // unloaded manager.
    void loadInto(TrajectManager &into, Trajectory t)
    {
        ASSERT_TRUE(dir.isValid());
        // The name is the same for every call, so a second load in one test overwrites the file of
        // the first.
        path = dir.filePath(QStringLiteral("run1.tvltrj"));
        ASSERT_TRUE(t.saveToFile(path));
        // Has to precede load, which converts the degrees of the file into this grid.
        into.setCrs(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(into.load(path, nullptr));
    }

    // Reads the current list at each call. A reference kept from it may dangle once an edit, an
    // undo or a reset replaces the list.
    const Position &at(size_t i) const { return manager.trajectory().positions[i]; }

    // Both ends belong to the range: 1, 2 selects two positions.
    static sSelectionSet request(int32_t mode, int64_t first, int64_t last)
    {
        sSelectionSet s;
        s.mode = mode;
        s.ranges.emplace_back(first, last);
        return s;
    }

    QTemporaryDir dir;
    QString path;
    TrajectManager manager;
};

} // namespace

TEST_F(TrajectManagerTest, LoadBringsPositionsIntoGridAndSaveBackToWgs84)
{
    loadWith(3);
    // 52 N 4 E in UTM 31N and its meridian convergence, from GeoConvert.
    EXPECT_NEAR(at(0).x, 568649.705, 0.001);
    EXPECT_NEAR(at(0).y, 5761510.317, 0.001);
    EXPECT_EQ(manager.trajectory().coordinateState, Trajectory::StateProjected);
    ASSERT_EQ(manager.sections().size(), 1u);
    EXPECT_EQ(manager.sections()[0].name, QStringLiteral("run1.db-1"));

    // A changed reference system must not re-interpret the grid coordinates in memory.
    manager.setCrs(Tvl::Math::CRSDef(32632));
    const QString out = dir.filePath(QStringLiteral("out.tvltrj"));
    ASSERT_TRUE(manager.save(nullptr, out));
    EXPECT_EQ(manager.fileName(), out);
    EXPECT_FALSE(manager.isModified());
    // The file gets degrees, but the document must stay in the grid after saving.
    EXPECT_EQ(manager.trajectory().coordinateState, Trajectory::StateProjected);

    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(out));
    // Shows that save used zone 31, into which the positions were loaded. Read as zone 32, the
    // same easting would come out near 10 E.
    EXPECT_NEAR(back.positions[0].x, 4.0, 1e-9);
    EXPECT_NEAR(back.positions[0].y, 52.0, 1e-9);
    ASSERT_EQ(back.motions.size(), 1u);
    // Saving adds the convergence back that loading took off the heading.
    EXPECT_NEAR(back.motions[0].heading, 90.0, 1e-3);
}

TEST_F(TrajectManagerTest, HeadingIsGridHeadingInMemory)
{
    loadWith(1);
    // The convergence at the only position is 0.78804 deg (GeoConvert).
    EXPECT_NEAR(manager.trajectory().motions[0].heading, 90.0 - 0.78804, 1e-3);
}

TEST_F(TrajectManagerTest, SaveWithoutNameFails)
{
    // Nothing was loaded and no name is passed, so there is no file to write to.
    EXPECT_FALSE(manager.save(nullptr));
}

TEST_F(TrajectManagerTest, LoadOfMissingFileLeavesEmptyDocument)
{
    // The failed load must not leave the name behind either, or a later save without a name would
    // write to it.
    EXPECT_FALSE(manager.load(dir.filePath(QStringLiteral("none.tvltrj")), nullptr));
    EXPECT_TRUE(manager.trajectory().positions.empty());
    EXPECT_TRUE(manager.fileName().isEmpty());
}

TEST_F(TrajectManagerTest, RejectAndUndo)
{
    loadWith(5);
    QSignalSpy spy(&manager, &TrajectManager::onModified);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 2));
    // A rejection shows in two places, the code and the cleared accepted flag, and undo has to
    // restore both.
    EXPECT_EQ(at(1).rejectCode, 1);
    EXPECT_EQ(at(2).flags & Position::FlagAccepted, 0u);
    EXPECT_EQ(at(3).rejectCode, 0);
    EXPECT_TRUE(manager.isModified());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), 4u);
    EXPECT_EQ(manager.undoText(), QStringLiteral("Manual Edit"));

    manager.undo();
    EXPECT_EQ(at(1).rejectCode, 0);
    EXPECT_NE(at(1).flags & Position::FlagAccepted, 0u);
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(TrajectManagerTest, EditChangingNothingAddsNoUndoEntry)
{
    loadWith(5);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
    QSignalSpy spy(&manager, &TrajectManager::onModified);
    // Already rejected, and a range outside the list.
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
    // The list ends at index 4. The range is dropped as a whole and not clipped: positions 3 and 4
    // are still accepted, and rejecting them would have sent a signal.
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 3, 9));
    // Code 2 does nothing.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(2, 0, 4));
    EXPECT_EQ(spy.count(), 0);
    // One undo takes back the first rejection. An entry left by one of the edits without effect
    // would keep canUndo true.
    manager.undo();
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(TrajectManagerTest, AcceptClearsShiftOfPlotInUse)
{
    loadWith(5);
    // Gives position 2 both a shift and a rejection, so that the accepts below have something to
    // clear or to leave. The parallel is slightly curved in the grid, so the shift is small but
    // not zero.
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Interpolate, 2, 2));
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 2, 2));
    ASSERT_NE(at(2).dx, 0.0);
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Accept, 2, 2));
    EXPECT_NE(at(2).dx, 0.0); // the height plot leaves the plan shift
    // The rejection made in the plan plot survives an accept from the height plot as well.
    EXPECT_EQ(at(2).rejectCode, 1);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 2, 2));
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Accept, 2, 2));
    // Compared exactly, because accepting resets the shift to zero and does not compute it.
    EXPECT_EQ(at(2).dx, 0.0);
    EXPECT_EQ(at(2).dy, 0.0);
}

TEST_F(TrajectManagerTest, InterpolateLiesOnLineThroughNeighbours)
{
    loadWith(6);
    // Move position 2 off the line in height, then interpolate it from 1 and 3.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Interpolate, 2, 2));
    // Heights 11 and 13 at t = 1001 and 1003 give 12 at 1002.
    EXPECT_FLOAT_EQ(at(2).z + at(2).dz, 12.0f);
    // A height interpolation marks the position with this flag, a plan interpolation with
    // FlagEdited.
    EXPECT_NE(at(2).flags & Position::FlagEditedOther, 0u);

    // At the start of the list the two positions after the range are used; position 0 is a
    // file-block start, so a range from 0 carries the next height instead.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Interpolate, 0, 1));
    // Positions 0 and 1 were measured at 10 and 11 and are both carried to 12, the height of
    // position 2 with its shift.
    EXPECT_FLOAT_EQ(at(0).z + at(0).dz, at(2).z + at(2).dz);
    EXPECT_FLOAT_EQ(at(1).z + at(1).dz, at(2).z + at(2).dz);
}

TEST_F(TrajectManagerTest, PlanInterpolationPutsPointOnStraightLine)
{
    loadWith(6);
    // Copies taken before the edit, so the expected line rests on the neighbours as the
    // interpolation found them.
    const Position a = at(2);
    const Position b = at(4);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Interpolate, 3, 3));
    const Position &p = at(3);
    // (1003 - 1002) / (1004 - 1002) = 0.5, halfway between the neighbours.
    const double f = (p.time - a.time) / (b.time - a.time);
    EXPECT_NEAR(p.x + p.dx, a.x + (b.x - a.x) * f, 1e-6);
    EXPECT_NEAR(p.y + p.dy, a.y + (b.y - a.y) * f, 1e-6);
    EXPECT_NE(p.flags & Position::FlagEdited, 0u);
}

TEST_F(TrajectManagerTest, ResetAllThatRemovesPositionsDropsOlderUndoEntries)
{
    loadWith(5);
    // The undo entry of this edit refers to index 4, which no longer exists after the reset below.
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 4, 4));
    ASSERT_TRUE(manager.canUndo());
    // An inserted position, as a fix would leave it.
    manager.markModified(4);
    // Set directly in the list, past the undo list, so the rejection remains the only entry.
    const_cast<Trajectory &>(manager.trajectory()).positions[2].flags |= Position::FlagAdded;
    manager.resetAll();
    EXPECT_EQ(manager.trajectory().positions.size(), 4u);
    // The former position 4, rejected above, has moved to index 3 and has lost its rejection.
    EXPECT_EQ(at(3).rejectCode, 0);
    // The reject entry addresses five positions: it may not write into the four left.
    EXPECT_FALSE(manager.canUndo());
    // An undo on an empty list must change nothing.
    manager.undo();
    EXPECT_EQ(at(3).rejectCode, 0);
}

TEST_F(TrajectManagerTest, ResetAllIsUndoable)
{
    loadWith(5);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
    // No position carries FlagAdded here, so the count stays the same and the older entry remains
    // usable beneath the reset.
    manager.resetAll();
    EXPECT_EQ(manager.undoText(), QStringLiteral("Reset All"));
    EXPECT_EQ(at(1).rejectCode, 0);
    manager.undo();
    EXPECT_EQ(at(1).rejectCode, 1);
    EXPECT_EQ(manager.undoText(), QStringLiteral("Manual Edit"));
}

TEST_F(TrajectManagerTest, ClearEmptiesDocument)
{
    loadWith(3);
    // Gives clear a modified state and an undo entry to drop.
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
    manager.clear();
    EXPECT_FALSE(manager.isModified());
    EXPECT_TRUE(manager.fileName().isEmpty());
    EXPECT_TRUE(manager.sections().empty());
    EXPECT_FALSE(manager.canUndo());
}

namespace {

// Back by 1 h 30 min 15 s, which moves the part of the track after midnight into the previous day.
constexpr double timeOffset = -5415.0;

// 60 positions 1 s apart across midnight (30 from each of two files), quality 4, zigzagging
// in plan and height so that an interpolation moves them.
Trajectory acrossMidnight()
{
    const double midnight = 20820.0 * 86400.0;
    Trajectory t;
    t.coordinateState = Trajectory::StateGeographic;
    t.crs = Tvl::Math::CRSDef::wgs84();
    t.fileNames[1] = QStringLiteral("before.db");
    t.fileNames[2] = QStringLiteral("after.db");
    for (int i = 0; i < 60; ++i) {
        Position p;
        p.fileNumber = i < 30 ? 1 : 2;
        p.quality = 4;
        p.flags = Position::FlagAccepted;
        // Runs from 29.75 s before midnight to 29.25 s after it, and the file changes at the same
        // step as the day. Quarter seconds are exact in a double of this size, so shifted times
        // can be compared with EXPECT_EQ.
        p.time = midnight - 30.0 + i + 0.25;
        p.x = 4.0 + i * 1e-4;
        // Every second position lies about 1.1 m further north.
        p.y = 52.0 + (i % 2) * 1e-5;
        // The heights repeat as 10, 10.5 and 11 m, so a straight line through a range differs from
        // them.
        p.z = 10.0f + float(i % 3) * 0.5f;
        p.secondHeight = p.z;
        p.extra3 = 0.5f;
        t.positions.push_back(p);
    }
    t.sortAndMarkSections();
    return t;
}

// A sea level rising 1/64 m a second under a draft term of 0.5 m, 60 positions of quality 4
// at 1 s; the height at 30 s is 20 m too high.
Trajectory seaLevelWithSpike()
{
    Trajectory t = geographicTrajectory(60);
    for (size_t i = 0; i < t.positions.size(); ++i) {
        Position &p = t.positions[i];
        p.quality = 4;
        // Level plus draft term plus spike. Steps of 1/64 are exact in a float, so the data adds
        // no rounding to the expected means.
        p.z = 1.0f + float(i) / 64.0f + 0.5f + (i == 30 ? 20.0f : 0.0f);
        p.secondHeight = p.z;
        p.extra3 = 0.5f;
    }
    return t;
}

// Compares without tolerance, since undo has to give back stored values and not recomputed ones.
// The time is left to the callers, because a shift has to survive the undo.
void expectSameEdit(const Position &got, const Position &want, const std::string &label)
{
    EXPECT_EQ(got.rejectCode, want.rejectCode) << label;
    EXPECT_EQ(got.flags, want.flags) << label;
    EXPECT_EQ(got.x, want.x) << label;
    EXPECT_EQ(got.y, want.y) << label;
    EXPECT_EQ(got.dx, want.dx) << label;
    EXPECT_EQ(got.dy, want.dy) << label;
    EXPECT_EQ(got.z, want.z) << label;
    EXPECT_EQ(got.dz, want.dz) << label;
    EXPECT_EQ(got.extra1, want.extra1) << label;
}

} // namespace

TEST_F(TrajectManagerTest, UndoAfterATimeOffsetUndoesOnlyTheEdit)
{
    struct Edit
    {
        int plot;
        int32_t mode;
        int64_t first;
        int64_t last;
    };
    struct Case
    {
        const char *name;
        std::vector<Edit> edits;
    };
    const Case cases[] = {
        { "interpolate", { { TrajectManager::PlanPlot, sSelectionSet::Interpolate, 10, 14 } } },
        { "reject", { { TrajectManager::HeightPlot, sSelectionSet::Reject, 10, 14 } } },
        { "two edits",
            { { TrajectManager::HeightPlot, sSelectionSet::Interpolate, 10, 14 },
                { TrajectManager::PlanPlot, sSelectionSet::Reject, 12, 20 } } },
    };
    // Holds degrees, so only its times serve for comparison; the coordinates are compared with the
    // copy taken after loading.
    const Trajectory input = acrossMidnight();
    for (const Case &c : cases) {
        // A new manager for each case starts with an empty undo list, which the count of undos
        // below relies on.
        TrajectManager edited;
        loadInto(edited, input);
        const std::vector<Position> before = edited.trajectory().positions;
        for (const Edit &e : c.edits)
            edited.applyManualEdit(e.plot, request(e.mode, e.first, e.last));
        // Position 12 lies in the range of each edit. If the edits had no effect, the comparison
        // after the undo would prove nothing.
        ASSERT_NE(edited.trajectory().positions[12].flags, before[12].flags) << c.name;
        edited.shiftTime(timeOffset);
        // One undo for each edit and none for the shift: an entry made by shiftTime would leave
        // canUndo true.
        for (size_t i = 0; i < c.edits.size(); ++i)
            edited.undo();
        EXPECT_FALSE(edited.canUndo()) << c.name;

        const auto &after = edited.trajectory().positions;
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const std::string label = std::string(c.name) + " at " + std::to_string(i);
            // An undo that put back whole records would return the old time here.
            EXPECT_EQ(after[i].time, input.positions[i].time + timeOffset) << label;
            expectSameEdit(after[i], before[i], label);
        }

        // The saved file holds the positions in their order, every one at its shifted time.
        const QString out = dir.filePath(QStringLiteral("out.tvltrj"));
        ASSERT_TRUE(edited.save(nullptr, out));
        Trajectory back;
        ASSERT_TRUE(back.loadFromFile(out));
        ASSERT_EQ(back.positions.size(), input.positions.size());
        for (size_t i = 0; i < back.positions.size(); ++i)
            EXPECT_EQ(back.positions[i].time, input.positions[i].time + timeOffset)
                << c.name << " at " << i;
    }
}

TEST_F(TrajectManagerTest, OffsetThenEditThenUndoGivesTheShiftedRecordsBack)
{
    loadInto(manager, acrossMidnight());
    manager.shiftTime(timeOffset);
    // Taken after the shift: the entry recorded from here on has to lead back to the shifted
    // times, not to those of the file.
    const std::vector<Position> shifted = manager.trajectory().positions;
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Interpolate, 10, 14));
    manager.undo();
    const auto &after = manager.trajectory().positions;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].time, shifted[i].time) << i;
        expectSameEdit(after[i], shifted[i], std::to_string(i));
    }
}

TEST_F(TrajectManagerTest, VirtualTideCalculatedAfterAnEditStaysAfterItsUndo)
{
    loadInto(manager, acrossMidnight());
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Reject, 10, 14));
    ASSERT_TRUE(manager.calculateVirtualTide(Tvl::Traject::VTideSettings(), nullptr));
    // Calculated while 10..14 were rejected. Undo accepts them again but does not recalculate the
    // tide, so these values must stay as they are.
    const std::vector<Position> withTide = manager.trajectory().positions;
    manager.undo();
    const auto &after = manager.trajectory().positions;
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i].flags & Tvl::Traject::VTideCalculator::FlagVirtualTide, 0u) << i;
        EXPECT_EQ(after[i].extra1, withTide[i].extra1) << i;
        EXPECT_EQ(after[i].rejectCode, 0) << i;
    }
}

TEST_F(TrajectManagerTest, AHeightRejectedByHandLeavesTheVirtualTide)
{
    loadInto(manager, seaLevelWithSpike());
    // Has to come before the calculation, which leaves rejected heights out of its means.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Reject, 30, 30));
    ASSERT_TRUE(manager.calculateVirtualTide(Tvl::Traject::VTideSettings(), nullptr));
    const auto &p = manager.trajectory().positions;
    // Half width 15 s. At 30 s: forward levels 15..29, backward 31..45 (in 1/64 m over 1 m),
    // means 22/64 and 38/64, so 1 + 30/64.
    EXPECT_NEAR(p[30].extra1, 1.46875, 1e-6);
    // At 35 s: forward 20..35 without 30, mean 410/15; backward 35..50, mean 42.5.
    EXPECT_NEAR(p[35].extra1, 1.0 + (410.0 / 15.0 + 42.5) / 2.0 / 64.0, 1e-6);
    // The level ends at 1 + 59/64, so no mean of levels reaches this bound. The spike would: at 35
    // s it adds 20/16 m to the forward mean, 0.625 m to the result, and 1.547 becomes 2.17.
    for (size_t i = 0; i < p.size(); ++i)
        EXPECT_LT(p[i].extra1, 1.0f + 60.0f / 64.0f) << i;
}

// Another program cuts a mapped SBET file inside a page while it is imported: the import fails,
// keeps nothing of what was read up to the cut as the trajectory, and names the file and the
// first record it did not read.
TEST_F(TrajectManagerTest, ATrajectoryCutWhileImportedIsNotTakenAndIsNamed)
{
    ASSERT_TRUE(dir.isValid());
    const qint64 recordSize = Tvl::Testing::sbetRecordSize;
    const QString sbet = dir.filePath(QStringLiteral("nav.out"));
    ASSERT_TRUE(Tvl::Testing::writeMappedSbet(sbet));
    // 20000 whole records and 50 bytes of the next, so the first record not read starts at 20000 *
    // recordSize, the offset expected in the message.
    const qint64 cut = recordSize * 20000 + 50;
    // Off a page boundary, the remainder of the last page can usually still be read through the
    // mapping, so reading there does not by itself reveal the cut.
    ASSERT_NE(0, cut % 4096);
    Tvl::MbeProc::TrajectorySettings settings;
    settings.file = sbet;
    settings.limitUpdateRate = 0.0;
    Tvl::Testing::CutAtFirstProgress progress(sbet, cut);
    manager.setCrs(Tvl::Math::CRSDef(32631));
    EXPECT_FALSE(manager.importTrajectory(settings, &progress));
    // The 20000 records before the cut were complete, yet none of them may remain: a partial track
    // would look like a finished import.
    EXPECT_TRUE(manager.trajectory().positions.empty());
    EXPECT_TRUE(manager.sections().empty());
    EXPECT_FALSE(manager.isModified());
    EXPECT_EQ(manager.readError(),
        Tvl::Testing::changedWhileReadText(sbet, QStringLiteral("records"), 20000 * recordSize));
}
