#include "editor/TrajectManager.h"
#include "data/traject/Trajectory.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        p.x = 4.0 + i * 1e-4;
        p.y = 52.0;
        p.z = 10.0f + float(i);
        t.positions.push_back(p);
    }
    t.sortAndMarkSections();
    Motion m;
    m.time = 1000.0;
    m.heading = 90.0f;
    t.motions.push_back(m);
    return t;
}

class TrajectManagerTest : public ::testing::Test
{
protected:
    void loadWith(int count)
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("run1.tvltrj"));
        ASSERT_TRUE(geographicTrajectory(count).saveToFile(path));
        manager.setCrs(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(manager.load(path, nullptr));
    }

    const Position &at(size_t i) const { return manager.trajectory().positions[i]; }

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
    EXPECT_EQ(manager.trajectory().coordinateState, Trajectory::StateProjected);

    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(out));
    EXPECT_NEAR(back.positions[0].x, 4.0, 1e-9);
    EXPECT_NEAR(back.positions[0].y, 52.0, 1e-9);
    ASSERT_EQ(back.motions.size(), 1u);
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
    EXPECT_FALSE(manager.save(nullptr));
}

TEST_F(TrajectManagerTest, LoadOfMissingFileLeavesEmptyDocument)
{
    EXPECT_FALSE(manager.load(dir.filePath(QStringLiteral("none.tvltrj")), nullptr));
    EXPECT_TRUE(manager.trajectory().positions.empty());
    EXPECT_TRUE(manager.fileName().isEmpty());
}

TEST_F(TrajectManagerTest, RejectAndUndo)
{
    loadWith(5);
    QSignalSpy spy(&manager, &TrajectManager::onModified);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 2));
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
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 3, 9));
    // Code 2 does nothing.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(2, 0, 4));
    EXPECT_EQ(spy.count(), 0);
    manager.undo();
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(TrajectManagerTest, AcceptClearsShiftOfPlotInUse)
{
    loadWith(5);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Interpolate, 2, 2));
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 2, 2));
    ASSERT_NE(at(2).dx, 0.0);
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Accept, 2, 2));
    EXPECT_NE(at(2).dx, 0.0); // the height plot leaves the plan shift
    EXPECT_EQ(at(2).rejectCode, 1);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 2, 2));
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Accept, 2, 2));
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
    EXPECT_NE(at(2).flags & Position::FlagEditedOther, 0u);

    // At the start of the list the two positions after the range are used; position 0 is a
    // file-block start, so a range from 0 carries the next height instead.
    manager.applyManualEdit(TrajectManager::HeightPlot, request(sSelectionSet::Interpolate, 0, 1));
    EXPECT_FLOAT_EQ(at(0).z + at(0).dz, at(2).z + at(2).dz);
    EXPECT_FLOAT_EQ(at(1).z + at(1).dz, at(2).z + at(2).dz);
}

TEST_F(TrajectManagerTest, PlanInterpolationPutsPointOnStraightLine)
{
    loadWith(6);
    const Position a = at(2);
    const Position b = at(4);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Interpolate, 3, 3));
    const Position &p = at(3);
    const double f = (p.time - a.time) / (b.time - a.time);
    EXPECT_NEAR(p.x + p.dx, a.x + (b.x - a.x) * f, 1e-6);
    EXPECT_NEAR(p.y + p.dy, a.y + (b.y - a.y) * f, 1e-6);
    EXPECT_NE(p.flags & Position::FlagEdited, 0u);
}

TEST_F(TrajectManagerTest, ResetAllThatRemovesPositionsDropsOlderUndoEntries)
{
    loadWith(5);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 4, 4));
    ASSERT_TRUE(manager.canUndo());
    // An inserted position, as a fix would leave it.
    manager.markModified(4);
    const_cast<Trajectory &>(manager.trajectory()).positions[2].flags |= Position::FlagAdded;
    manager.resetAll();
    EXPECT_EQ(manager.trajectory().positions.size(), 4u);
    EXPECT_EQ(at(3).rejectCode, 0);
    // The reject entry addresses five positions: it may not write into the four left.
    EXPECT_FALSE(manager.canUndo());
    manager.undo();
    EXPECT_EQ(at(3).rejectCode, 0);
}

TEST_F(TrajectManagerTest, ResetAllIsUndoable)
{
    loadWith(5);
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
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
    manager.applyManualEdit(TrajectManager::PlanPlot, request(sSelectionSet::Reject, 1, 1));
    manager.clear();
    EXPECT_FALSE(manager.isModified());
    EXPECT_TRUE(manager.fileName().isEmpty());
    EXPECT_TRUE(manager.sections().empty());
    EXPECT_FALSE(manager.canUndo());
}
