#include "project/InspectionAreaPoints.h"

#include "ProjectFixture.h"

#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "history/IUndoExecuter.h"
#include "testing/ReadOnlyFolder.h"

#include <QDir>
#include <QSignalSpy>

#include <cmath>

using ProjectFixtures::ProjectFixture;
using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;

namespace {

struct NoExecuter : IUndoExecuter
{
    void executeUndoItem(UndoItem *, bool) override { }
};

// Pings of file 1 at x = 0.5 .. 9.5, file 2 at 100.5 .. 109.5, two soundings each at
// y = 0.5 (height -4) and 1.5 (height -5), in 1 m cells.
class InspectionAreaPointsTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 100.0) });
        project.setUndoExecuter(&executer);
    }

    // x 3 .. 7, y 0 .. 2: the pings at 3.5 .. 6.5 with both soundings.
    static OrientedBox2D area() { return OrientedBox2D(Point3D(5.0, 1.0), 4.0, 2.0, 0.0); }

    quint8 storedFlags(int32_t fileId, int ping, int beam)
    {
        return storedPings(fileId).at(size_t(ping)).beams.at(size_t(beam)).flags;
    }

    NoExecuter executer;
};

} // namespace

TEST_F(InspectionAreaPointsTest, LoadMarksInsideAndBorderBeams)
{
    QSignalSpy changes(&project, &ProjectManagement::OnChanged);
    EXPECT_FALSE(project.setInspectionArea(true, area(), nullptr));
    const InspectionAreaPoints &points = project.inspection();
    EXPECT_EQ(points.record().insideCount, 8);
    EXPECT_EQ(points.insideBeams().size(), 8u);
    // Grown by 1.5 cells: x 1.5 .. 8.5 and y -1.5 .. 3.5 give the pings at 1.5, 2.5, 7.5, 8.5.
    EXPECT_EQ(points.record().borderCount, 8);
    EXPECT_GE(points.record().pingCount, 8);
    EXPECT_EQ(points.record().area, area());
    EXPECT_EQ(project.inspectionLoadCount(), 1);
    EXPECT_EQ(project.getLoadedFileIds(), std::set<qint32>({ 1 }));
    for (const Tvl::Data::PingBeam *beam : points.insideBeams()) {
        EXPECT_EQ(beam->areaFlags, InspectionAreaPoints::AreaInside);
        // The noted cell is the one holding the sounding.
        const Point3D centre = project.getGrid().cellCentre(beam->cellColumn, beam->cellRow);
        EXPECT_LE(std::fabs(centre.x - beam->easting), 0.5);
        EXPECT_LE(std::fabs(centre.y - beam->northing), 0.5);
    }
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), int(ProjectManagement::ChangeInspectionArea));

    const Tvl::Data::PingBeam *shallowest = project.getShallowestBeam();
    ASSERT_NE(shallowest, nullptr);
    EXPECT_DOUBLE_EQ(Tvl::Data::getBeamZ(*shallowest), -4.0);

    // Without load: emptied.
    project.setInspectionArea(false, area(), nullptr);
    EXPECT_TRUE(project.inspection().insideBeams().empty());
    EXPECT_TRUE(project.inspection().pings().empty());
    EXPECT_EQ(project.inspectionLoadCount(), 1);
    // The next project starts without a loaded inspection area.
    ASSERT_TRUE(project.closeProject());
    EXPECT_EQ(project.inspectionLoadCount(), 0);
}

TEST_F(InspectionAreaPointsTest, RejectingARejectedBeamWritesNothing)
{
    project.setInspectionArea(true, area(), nullptr);
    EXPECT_TRUE(project.setPointsRejected(true, { 0 }));
    const quint8 stored = storedFlags(1, 3, 0);
    EXPECT_EQ(stored, 0x05);
    const QByteArray before = bytesOf(pointFile(1));
    const QStringList history = historyLines();
    const int steps = project.undoStack().count();
    EXPECT_EQ(steps, 1);

    Tvl::Math::Rect2D extent(1, 1, 2, 2);
    EXPECT_FALSE(project.setPointsRejected(true, { 0, 999, -1 }, &extent));
    EXPECT_TRUE(extent.isNull());
    EXPECT_EQ(bytesOf(pointFile(1)), before);
    EXPECT_EQ(historyLines(), history);
    EXPECT_EQ(project.undoStack().count(), steps);
}

TEST_F(InspectionAreaPointsTest, WrittenEditsRebuildTheCellsUnderThem)
{
    project.setInspectionArea(true, area(), nullptr);
    Tvl::Grid::ToolCellFinder before(project.getGrid(), 0);
    ASSERT_NE(before.valueAt(3.5, 0.5), nullptr);
    ASSERT_EQ(before.valueAt(3.5, 0.5)->count(), 1u);
    // Beam 0 is the sounding of the ping at x 3.5, y 0.5: its cell now holds one rejection.
    ASSERT_TRUE(project.setPointsRejected(true, { 0 }));
    Tvl::Grid::ToolCellFinder after(project.getGrid(), 0);
    EXPECT_EQ(after.valueAt(3.5, 0.5)->count(), 0u);
    EXPECT_EQ(after.valueAt(3.5, 0.5)->rejectedCount(), 1u);
    EXPECT_EQ(after.valueAt(4.5, 0.5)->count(), 1u);
    EXPECT_TRUE(project.isGridDirty());
}

TEST_F(InspectionAreaPointsTest, AcceptingAfterARejectLeavesTheManualMark)
{
    project.setInspectionArea(true, area(), nullptr);
    Tvl::Math::Rect2D extent;
    ASSERT_TRUE(project.setPointsRejected(true, { 0, 1 }, &extent));
    EXPECT_DOUBLE_EQ(extent.left, 3.5);
    EXPECT_DOUBLE_EQ(extent.bottom, 0.5);
    EXPECT_DOUBLE_EQ(extent.top, 1.5);
    ASSERT_TRUE(project.setPointsRejected(false, { 0, 1 }));
    EXPECT_EQ(storedFlags(1, 3, 0), 0x04);
    EXPECT_EQ(storedFlags(1, 3, 1), 0x04);
    EXPECT_EQ(project.undoStack().count(), 2);
    EXPECT_FALSE(project.hasChangedBeams());
    const QStringList history = historyLines();
    ASSERT_GE(history.size(), 2);
    EXPECT_TRUE(history.last().startsWith(QStringLiteral("#EDITED,")))
        << history.last().toStdString();
}

// An edit its file refuses (here a record length that would overwrite the next record) stays
// marked; a load elsewhere holds it, a load of its ping again shows it on its beam, and the next
// commit writes it from there.
TEST_F(InspectionAreaPointsTest, ARefusedEditIsHeldThroughALoadElsewhereAndShowsOnItsPingAgain)
{
    project.setInspectionArea(true, area(), nullptr);
    auto &beam = const_cast<Tvl::Data::PingBeam &>(*project.inspection().insideBeams()[2]);
    const qint64 record = beam.recordPosition;
    beam.flags |= 0x01 | 0x04 | 0x20;
    const_cast<Tvl::Data::PingResult *>(beam.ping)->recordLength += 1;
    const QByteArray before = bytesOf(pointFile(1));

    EXPECT_TRUE(project.commitPointEdits(false, 0, QString()));
    EXPECT_FALSE(project.lastCommitWritten());
    EXPECT_TRUE(project.refusedPointEditsNotice().contains(QDir::toNativeSeparators(pointFile(1))
        + QStringLiteral(": 1 point edit(s) (the file did not take what was written into it)")))
        << project.refusedPointEditsNotice().toStdString();
    EXPECT_EQ(beam.flags, 0x25);
    EXPECT_EQ(bytesOf(pointFile(1)), before);

    const OrientedBox2D elsewhere(Point3D(50.0, 1.0), 4.0, 2.0, 0.0);
    project.setInspectionArea(true, elsewhere, nullptr);
    EXPECT_FALSE(project.lastCommitWritten());
    EXPECT_TRUE(project.inspection().pings().empty());
    project.setInspectionArea(true, area(), nullptr);
    const Tvl::Data::PingBeam *again = nullptr;
    for (const Tvl::Data::PingResult &ping : project.inspection().pings()) {
        if (ping.recordPosition == record && ping.fileId == 1)
            again = &ping.beams.at(0);
    }
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->flags, 0x25);
    EXPECT_EQ(bytesOf(pointFile(1)), before);

    EXPECT_TRUE(project.commitPointEdits(false, 0, QString()));
    EXPECT_TRUE(project.lastCommitWritten());
    EXPECT_TRUE(project.refusedPointEditsNotice().isEmpty());
    EXPECT_EQ(storedFlags(1, 4, 0), 0x05);
    EXPECT_FALSE(project.hasChangedBeams());
    EXPECT_FALSE(project.commitPointEdits(false, 0, QString()));
}

// A refused edit of a file then removed from the project is let go with it, loaded or held:
// the id goes to the next file added, and the save has nothing left to write.
TEST_F(InspectionAreaPointsTest, ARefusedEditOfARemovedFileIsLetGo)
{
    // File 1 with its ping loaded; file 2 with the area moved away from it.
    const struct
    {
        const char *name;
        int32_t id;
        double x;
        bool movedAway;
    } cases[] = { { "a.tvlres", 1, 5.0, false }, { "b.tvlres", 2, 105.0, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        project.setInspectionArea(true, OrientedBox2D(Point3D(c.x, 1.0), 4.0, 2.0, 0.0), nullptr);
        ASSERT_FALSE(project.inspection().insideBeams().empty());
        auto &beam = const_cast<Tvl::Data::PingBeam &>(*project.inspection().insideBeams()[2]);
        ASSERT_EQ(beam.fileId, c.id);
        beam.flags |= 0x01 | 0x04 | 0x20;
        const_cast<Tvl::Data::PingResult *>(beam.ping)->recordLength += 1;
        EXPECT_TRUE(project.commitPointEdits(false, 0, QString()));
        ASSERT_FALSE(project.lastCommitWritten());
        if (c.movedAway)
            project.setInspectionArea(
                true, OrientedBox2D(Point3D(50.0, 1.0), 4.0, 2.0, 0.0), nullptr);
        ASSERT_TRUE(project.holdsRefusedEdits());

        EXPECT_EQ(project.removeFiles({ QString::fromLatin1(c.name) }),
            std::vector<int32_t>({ c.id }));
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        EXPECT_FALSE(project.holdsRefusedEdits());
        EXPECT_TRUE(project.lastCommitWritten());
    }
}

TEST_F(InspectionAreaPointsTest, PendingEditsAreWrittenBeforeTheNextLoadAndNotDuringAPreview)
{
    project.setInspectionArea(true, area(), nullptr);
    auto &beam = const_cast<Tvl::Data::PingBeam &>(*project.inspection().insideBeams()[2]);
    beam.flags |= 0x01 | 0x04 | 0x20;
    EXPECT_TRUE(project.hasChangedBeams());

    project.setFilterPreview(true);
    const QByteArray before = bytesOf(pointFile(1));
    EXPECT_FALSE(project.commitPointEdits(false, 3, QStringLiteral("Reject")));
    EXPECT_EQ(bytesOf(pointFile(1)), before);
    // The slice shows the preview copy meanwhile.
    project.buildSlice(area(), Tvl::Math::PolyLine3D(), false, false);
    ASSERT_EQ(project.inspection().sliceBeams().size(), 8u);
    EXPECT_EQ(project.inspection().sliceBeams()[0], project.inspection().previewBeams()[0]);
    project.setFilterPreview(false);

    EXPECT_TRUE(project.setInspectionArea(false, area(), nullptr));
    EXPECT_TRUE(project.lastCommitWritten());
    EXPECT_EQ(storedFlags(1, 4, 0), 0x05);
    // Kind 0 keeps no undo step.
    EXPECT_EQ(project.undoStack().count(), 0);
}

TEST_F(InspectionAreaPointsTest, SliceTakesItsBeamsAndTheCellsUnderThem)
{
    project.setInspectionArea(true, area(), nullptr);
    // The strip x 4 .. 5 across the area: the ping at 4.5, both soundings.
    const OrientedBox2D slice(Point3D(4.5, 1.0), 1.0, 2.0, 0.0);
    Tvl::Math::PolyLine3D line;
    line.addPoint(Point3D(4.5, 0.0));
    line.addPoint(Point3D(4.5, 2.0));
    project.buildSlice(slice, line, true, true);
    const InspectionAreaPoints &points = project.inspection();
    ASSERT_EQ(points.sliceBeams().size(), 2u);
    EXPECT_TRUE(project.hasMultiBeamPings());
    ASSERT_EQ(points.sliceCells().size(), 2);
    for (const Point3D &cell : points.sliceCells()) {
        EXPECT_DOUBLE_EQ(cell.x, 4.5);
        EXPECT_DOUBLE_EQ(cell.z, cell.y == 0.5 ? -4.0 : -5.0);
    }
    // No reference layer data: no profile.
    EXPECT_TRUE(points.sliceProfile().isEmpty());
}

namespace {

// Pings along x = 0.5 .. 19.5 at y = 6.5 with beamsPerPing soundings each, and a grid of 1 m
// cells whose reference layer holds one cell, (10, 6), at -7 (x 10 .. 11, y 6 .. 7).
struct ProfileSetup
{
    explicit ProfileSetup(int beamsPerPing)
    {
        grid.setOrigin(64.0, 64.0, 1.0, false);
        grid.layer(1)->partitionAtIndex(0, 0);
        Tvl::Grid::ToolCellFinder(grid, 1).cellAt(10, 6)->add(-7.0, true, 0.0, Tvl::Grid::Merge);
        for (int p = 0; p < 20; ++p) {
            Tvl::Data::PingResult ping;
            ping.beams.resize(size_t(beamsPerPing));
            for (Tvl::Data::PingBeam &beam : ping.beams) {
                beam.easting = p + 0.5;
                beam.northing = 6.5;
                beam.height = -7.0;
            }
            ping.updateBeamsFromHeader();
            points.addPing(ping, area, area, grid);
        }
        points.finishLoad(area);
        line.addPoint(Point3D(0.0, 6.2));
        line.addPoint(Point3D(20.0, 6.2));
    }

    Tvl::Grid::Grid grid;
    // x 0 .. 20, y 0 .. 12.
    OrientedBox2D area { Point3D(10.0, 6.0), 20.0, 12.0, 0.0 };
    InspectionAreaPoints points;
    Tvl::Math::PolyLine3D line;
};

} // namespace

TEST(InspectionAreaProfileTest, SingleBeamLinesOverTheWholeAreaSearchFurther)
{
    ASSERT_GE(ProfileSetup(1).grid.layerCount(), 2);
    // Single-beam pings, slice = area: 1.2 x 12 cells gives a ring of 14, so every sample
    // from x 0 to 20 (41 of them, half a cell apart) finds the reference cell.
    ProfileSetup single(1);
    single.points.buildSlice(single.area, single.line, false, true, single.grid);
    EXPECT_EQ(single.points.sliceBeams().size(), 20u);
    ASSERT_EQ(single.points.sliceProfile().count(), 41u);
    EXPECT_DOUBLE_EQ(single.points.sliceProfile().at(0).z, -7.0);
    EXPECT_DOUBLE_EQ(single.points.sliceProfile().at(40).x, 20.0);

    // Multibeam pings: only the cell under each sample, at x 10 and 10.5.
    ProfileSetup multi(2);
    multi.points.buildSlice(multi.area, multi.line, false, true, multi.grid);
    ASSERT_EQ(multi.points.sliceProfile().count(), 2u);
    EXPECT_DOUBLE_EQ(multi.points.sliceProfile().at(0).x, 10.0);
    EXPECT_DOUBLE_EQ(multi.points.sliceProfile().at(1).x, 10.5);

    // A slice narrower than the area is no whole-area slice: the cell at the point only.
    ProfileSetup strip(1);
    const OrientedBox2D slice(Point3D(10.0, 6.0), 20.0, 1.0, 0.0);
    strip.points.buildSlice(slice, strip.line, false, true, strip.grid);
    EXPECT_EQ(strip.points.sliceProfile().count(), 2u);
}

TEST(InspectionAreaProfileTest, TheSearchStaysInsideTheSliceAndTheTimeLimit)
{
    // The reference cell lies outside a whole-area slice of y 8 .. 12 although within the ring.
    ProfileSetup setup(1);
    const OrientedBox2D area(Point3D(10.0, 10.0), 20.0, 4.0, 0.0);
    InspectionAreaPoints points;
    Tvl::Data::PingResult ping;
    ping.beams.resize(1);
    ping.beams[0].easting = 10.5;
    ping.beams[0].northing = 9.5;
    ping.updateBeamsFromHeader();
    points.addPing(ping, area, area, setup.grid);
    points.finishLoad(area);
    Tvl::Math::PolyLine3D line;
    line.addPoint(Point3D(0.0, 9.5));
    line.addPoint(Point3D(20.0, 9.5));
    points.buildSlice(area, line, false, true, setup.grid);
    ASSERT_EQ(points.sliceBeams().size(), 1u);
    EXPECT_TRUE(points.sliceProfile().isEmpty());

    // Out of time before the first sample: the profile ends short.
    ProfileSetup late(1);
    late.points.setProfileTimeLimitMs(-1);
    late.points.buildSlice(late.area, late.line, false, true, late.grid);
    EXPECT_TRUE(late.points.sliceProfile().isEmpty());
}

// A reject its file refused (made immutable) is held; an import of the file again that does not
// come in (its source no longer reads) leaves the point file as it was, so the edit stays held
// and nothing tells it dropped; once the file takes writes the save writes it.
TEST_F(InspectionAreaPointsTest, AHeldEditStaysWhenTheFilesImportAgainDoesNotComeIn)
{
    const QString file = pointFile(1);
    project.setInspectionArea(true, area(), nullptr);
    const Tvl::Data::PingBeam &beam = *project.inspection().insideBeams().at(0);
    ASSERT_EQ(beam.fileId, 1);
    const double x = beam.easting;
    const double y = beam.northing;
    if (!Tvl::Testing::setImmutableFlag(file, true))
        GTEST_SKIP() << "chattr +i does not work here";
    project.fileCache().closeStreams();
    project.setPointsRejected(true, { 0 });
    const bool held = project.holdsRefusedEdits();
    project.takeNotices();

    // The source now reads as no point file at all.
    QFile source(sources() + QStringLiteral("/a.tvlres"));
    EXPECT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(QByteArray(64, 'x'));
    source.close();
    AddFilesSetup again;
    again.parentFolder = m_dir.path();
    again.projectName = QStringLiteral("Quay");
    again.files = QStringList { source.fileName() };
    again.reimportExisting = true;
    project.addFiles(again, nullptr);
    const QStringList told = project.takeNotices();
    const bool heldAfter = project.holdsRefusedEdits();
    ASSERT_TRUE(Tvl::Testing::setImmutableFlag(file, false));
    ASSERT_TRUE(held);

    EXPECT_TRUE(heldAfter);
    EXPECT_TRUE(told.filter(QStringLiteral("dropped")).isEmpty()) << told.join('\n').toStdString();
    EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    quint8 flags = 0;
    for (const Tvl::Data::PingResult &ping : storedPings(1))
        for (const Tvl::Data::PingBeam &stored : ping.beams)
            if (stored.easting == x && stored.northing == y)
                flags = stored.flags;
    EXPECT_EQ(flags, 0x05);
}
