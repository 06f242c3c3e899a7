#include "editing/operations/SpatialOperationRunner.h"

#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "appwidgets/SliceViewPlot.h"
#include "history/UndoKind.h"
#include "util/InspectionArea.h"

#include <QFile>
#include <QProcess>
#include <QUndoStack>

#include <memory>

using OperationTests::FeedbackLog;

namespace {

// The slice view over file 1 of the fixture (pings at x 0.5 .. 9.5, soundings at y 0.5 and
// 1.5): an area x -1 .. 11, y 0 .. 2 whose last slice holds the row y = 1.5 (height -5).
class SliceEditRoundTripTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 20.0) });
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        area.setArea(5.0, 1.0, 12.0, 2.0, false, false);
        ASSERT_EQ(area.sliceIndex(), 1);
        project.setInspectionArea(true, area.area(), nullptr);
        project.buildSlice(area.slice(), area.sliceProfileLine(), true, true);
        ASSERT_EQ(project.inspection().sliceBeams().size(), 10u);
        plot.SetArea(area, project.inspection().sliceBeams(), {}, {},
            project.inspection().record().insideCount);
        // What the main window does on every edit of the slice view.
        QObject::connect(&plot, &Tvl::AppWidgets::SliceViewPlot::OnModification, [this](int kind) {
            project.commitPointEdits(false, UndoSliceViewEdit,
                kind == 0 ? QStringLiteral("Reject")
                          : (kind == 1 ? QStringLiteral("Accept") : QStringLiteral("Height")));
        });
    }

    QString copyOf(int32_t fileId, const QString &tag)
    {
        project.fileCache().flushAll();
        const QString copy = m_dir.path() + QStringLiteral("/") + tag;
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(pointFile(fileId), copy));
        return copy;
    }

    bool filesEqual(const QString &a, const QString &b)
    {
        project.fileCache().flushAll();
        QProcess cmp;
        cmp.start(QStringLiteral("cmp"), { a, b });
        return cmp.waitForFinished() && cmp.exitStatus() == QProcess::NormalExit
            && cmp.exitCode() == 0;
    }

    quint8 storedFlags(int ping, int beam)
    {
        return storedPings(1).at(size_t(ping)).beams.at(size_t(beam)).flags;
    }

    // Plot x, height: a box around the sounding of ping p (profile x = p + 0.5 - 5).
    static Tvl::Math::PolyLine3D around(int p)
    {
        const double x = p + 0.5 - 5.0;
        Tvl::Math::PolyLine3D box;
        for (const Tvl::Math::Point3D &corner : { Tvl::Math::Point3D(x - 0.3, -5.5),
                 Tvl::Math::Point3D(x + 0.3, -5.5), Tvl::Math::Point3D(x + 0.3, -4.5),
                 Tvl::Math::Point3D(x - 0.3, -4.5) })
            box.addPoint(corner);
        return box;
    }

    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
    Tvl::Util::InspectionArea area;
    Tvl::AppWidgets::SliceViewPlot plot;
};

} // namespace

TEST_F(SliceEditRoundTripTest, ALassoRejectIsOneProjectStepThatUndoesByteForByte)
{
    const QString before = copyOf(1, QStringLiteral("before"));
    emit plot.OnSelected(around(4), Tvl::View::SelectionTool::eLasso);
    EXPECT_EQ(storedFlags(4, 1), 0x05);
    EXPECT_EQ(storedFlags(4, 0), 0x00);
    ASSERT_EQ(project.undoStack().count(), 1);
    EXPECT_EQ(project.undoStack().undoText(), QStringLiteral("Slice View Edit - Reject"));
    const QString after = copyOf(1, QStringLiteral("after"));
    EXPECT_FALSE(filesEqual(before, after));

    project.undoStack().undo();
    EXPECT_TRUE(filesEqual(pointFile(1), before));
    project.undoStack().redo();
    EXPECT_TRUE(filesEqual(pointFile(1), after));
}

TEST_F(SliceEditRoundTripTest, ThePlotsOwnUndoOfARejectLeavesTheManualMark)
{
    emit plot.OnSelected(around(4), Tvl::View::SelectionTool::eLasso);
    ASSERT_TRUE(plot.UndoLastEdit());
    // Accepted again, still marked as edited by hand; a further step of the project.
    EXPECT_EQ(storedFlags(4, 1), 0x04);
    EXPECT_EQ(project.undoStack().count(), 2);
    EXPECT_EQ(project.undoStack().undoText(), QStringLiteral("Slice View Edit - Accept"));
    // Rejecting a rejected sounding: no edit, nothing written, no step.
    emit plot.OnSelected(around(4), Tvl::View::SelectionTool::eLasso);
    const QByteArray bytes = bytesOf(pointFile(1));
    emit plot.OnSelected(around(4), Tvl::View::SelectionTool::eLasso);
    EXPECT_EQ(bytesOf(pointFile(1)), bytes);
    EXPECT_EQ(project.undoStack().count(), 3);
}

TEST_F(SliceEditRoundTripTest, DigitizingOnAShiftedPingAndItsUndo)
{
    // Ping 3 lifted by 0.5 m as a whole, written without an undo step.
    for (Tvl::Data::PingResult &ping : project.inspection().pings()) {
        if (ping.tdEasting == 3.5) {
            ping.correctionEdited = true;
            ping.flags |= Tvl::Data::PingResult::FlagApplyCorrections;
            ping.verticalCorrection = 0.5f;
        }
    }
    ASSERT_TRUE(project.commitPointEdits(false, 0, QString()));
    ASSERT_EQ(project.undoStack().count(), 0);
    plot.SetArea(area, project.inspection().sliceBeams());
    const QString before = copyOf(1, QStringLiteral("before"));
    // Two accepts and a height change: the rejected sounding of ping 2 first.
    emit plot.OnSelected(around(2), Tvl::View::SelectionTool::eLasso);
    plot.SetCursorMode(Tvl::AppWidgets::SliceViewPlot::CursorDigitize);
    plot.SetChangeHeightFileID(1);
    Tvl::Math::PolyLine3D line;
    line.addPoint({ -4.0, -6.0 });
    line.addPoint({ -1.0, -6.0 });
    line.addPoint({ -2.5, -6.0 });
    const int steps = project.undoStack().count();
    emit plot.OnSelected(line, Tvl::View::SelectionTool::eFreehandLine);
    // The accept of the rejected sounding, then the heights: two steps, the accept first.
    ASSERT_EQ(project.undoStack().count(), steps + 2);
    EXPECT_EQ(project.undoStack().text(steps), QStringLiteral("Slice View Edit - Accept"));
    EXPECT_EQ(project.undoStack().text(steps + 1), QStringLiteral("Slice View Edit - Height"));
    const auto stored = storedPings(1);
    for (int p = 1; p <= 3; ++p) {
        const Tvl::Data::PingBeam &beam = stored.at(size_t(p)).beams.at(1);
        EXPECT_EQ(beam.flags & 0x11, 0x10) << p;
        EXPECT_NEAR(Tvl::Data::getBeamZ(beam), -6.0, 1e-6) << p;
    }
    while (project.undoStack().canUndo())
        project.undoStack().undo();
    EXPECT_TRUE(filesEqual(pointFile(1), before));
}
