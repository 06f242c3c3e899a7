// The slice window steps to a slice, a lasso rejects there, the edit state is saved, the reject
// undone and the edit file loaded again: the point file is byte-equal to the one after the reject.
#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "appwidgets/SliceViewPlot.h"
#include "history/UndoKind.h"
#include "editing/operations/SopLoadEdits.h"
#include "editing/operations/SopSaveEdits.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "widgets/bars/SliderToolBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUndoStack>

using OperationTests::FeedbackLog;

namespace {

bool sameBytes(const QString &a, const QString &b)
{
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"), { a, b });
    return cmp.waitForFinished() && cmp.exitStatus() == QProcess::NormalExit && cmp.exitCode() == 0;
}

class SliceWindowEditStateTest : public ProjectFixtures::ProjectFixture
{ };

} // namespace

TEST_F(SliceWindowEditStateTest, StepRejectSaveUndoLoad)
{
    createProject(
        { makeFile(QStringLiteral("a.tvlres"), 0.0), makeFile(QStringLiteral("b.tvlres"), 20.0) });
    FeedbackLog feedback;
    SpatialOperationRunner runner(project, feedback);
    runner.setSettleMilliseconds(0);
    runner.setGridUpdate([](const Tvl::Math::Rect2D &, Tvl::Util::IProgress &) {});

    WidgetSliceView window;
    auto *control = new SliceControlToolBar(&window);
    window.addToolBars(control);
    window.resize(900, 400);
    window.show();

    // Area x -1 .. 11, y 0 .. 2 at heading 0: two slices of 1 m stepped northwards.
    Tvl::Util::InspectionArea area;
    area.setArea(5.0, 1.0, 12.0, 2.0, false, false);
    area.setSliceIndex(0);
    control->SetArea(area);
    project.setInspectionArea(true, control->area().area(), nullptr);
    // What the main window does with a slice change and with every slice edit.
    auto showSlice = [&] {
        const Tvl::Util::InspectionArea &a = control->area();
        project.buildSlice(a.slice(), a.sliceProfileLine(), true, true);
        window.OnChangeArea(a, project.inspection().sliceBeams(), {}, {},
            project.inspection().record().insideCount);
    };
    QObject::connect(control, &SliceControlToolBar::SliceAreaChanged, showSlice);
    QObject::connect(&window, &WidgetSliceView::OnModification, [&](int kind) {
        project.commitPointEdits(false, UndoSliceViewEdit,
            kind == 0 ? QStringLiteral("Reject") : QStringLiteral("Accept"));
    });
    showSlice();
    EXPECT_EQ(window.sliderToolBar()->text(), "1/2 [1.0]");
    ASSERT_TRUE(control->stepForwardAction()->isEnabled());
    control->stepForwardAction()->trigger(); // "Step Slice N/E"
    EXPECT_EQ(control->area().sliceIndex(), 1);
    EXPECT_EQ(window.sliderToolBar()->text(), "2/2 [1.0]");
    ASSERT_EQ(project.inspection().sliceBeams().size(), 10u); // the row y = 1.5

    // A lasso around the sounding of ping 4 (profile x = 4.5 - 5, height -5).
    Tvl::Math::PolyLine3D lasso;
    for (const auto &p :
        { std::pair { -0.8, -5.5 }, { -0.2, -5.5 }, { -0.2, -4.5 }, { -0.8, -4.5 } })
        lasso.addPoint(Tvl::Math::Point3D(p.first, p.second));
    emit window.plot()->OnSelected(lasso, Tvl::View::SelectionTool::eLasso);
    ASSERT_EQ(project.undoStack().count(), 1);
    project.fileCache().flushAll();
    const QString afterReject = m_dir.path() + QStringLiteral("/after-reject");
    ASSERT_TRUE(QFile::copy(pointFile(1), afterReject));
    EXPECT_EQ(storedPings(1).at(4).beams.at(1).flags, 0x05);

    QDir().mkpath(project.getEditStatesFolder());
    SopSaveEdits save(project.getEditStatesFolder(), false);
    ASSERT_EQ(runner.run(save).result, ISpatialOperation::Done);
    project.undoStack().undo();
    project.fileCache().flushAll();
    ASSERT_FALSE(sameBytes(pointFile(1), afterReject));

    SopLoadEdits load(save.writtenPath(), false);
    ASSERT_EQ(runner.run(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 1u);
    project.fileCache().flushAll();
    EXPECT_TRUE(sameBytes(pointFile(1), afterReject));
}
