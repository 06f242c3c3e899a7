// Inside the main window: the slice window steps N/E, a lasso rejects, the edit state is saved,
// the reject undone and the edit file loaded again; the point file is byte-equal to the one
// after the reject. A lasso in the 3-D panel's filter mode reaches the window with mode 3.
// A rectangle drawn in the 3-D panel at the default exaggeration rejects what it encloses.
#include "shell/MainWindow.h"
#include "testing/PopupAnswer.h"
#include "testing/YesNoPrompt.h"

#include "RenderTestSupport.h"
#include "WriterFixtures.h"

#include "appwidgets/SliceViewPlot.h"
#include "data/results/PingBeam.h"
#include "editing/operations/SopLoadEdits.h"
#include "editing/operations/SopSaveEdits.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "panel3d/Widget3DPanel.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/Widget3DView.h"
#include "widgets/bars/SliderToolBar.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <vtkRenderWindow.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

bool sameBytes(const QString &a, const QString &b)
{
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"), { a, b });
    return cmp.waitForFinished() && cmp.exitStatus() == QProcess::NormalExit && cmp.exitCode() == 0;
}

class MainWindowCleaningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraCleaningTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

        // Eight pings along x, soundings at y 0.5 (-4 m) and 1.5 (-5 m).
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 8; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0,
                { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
        const QString source = folder.path() + QStringLiteral("/line.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        ASSERT_EQ(maker.getIndex().fileCount(), 1u);
        index = maker.getIndexFilePath();
        pointFile = maker.getIndex().getFilePath(maker.getIndex().find(1));
        ASSERT_TRUE(maker.closeProject());
    }

    void open(MainWindow &window)
    {
        window.setEnabled(true);
        ASSERT_TRUE(window.loadProject(index));
        window.resize(1400, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The area as the chart reports it: x -1 .. 11, y 0 .. 2, two slices of 1 m.
    static void placeArea(MainWindow &window)
    {
        Tvl::Util::InspectionArea area;
        area.setArea(5.0, 1.0, 12.0, 2.0, false, false);
        area.setSliceIndex(0);
        emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
};

} // namespace

TEST_F(MainWindowCleaningTest, SliceRejectSaveUndoLoadAnd3DFilterSelection)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_NO_FATAL_FAILURE(open(window));
    ASSERT_NE(window.sliceView(), nullptr);
    EXPECT_TRUE(window.sliceView()->isVisible());
    EXPECT_EQ(window.sliceView()->parentWidget()->parentWidget(),
        window.dock(QStringLiteral("Slice View")));
    // Inside its dock's scroll area.
    EXPECT_TRUE(window.dock(QStringLiteral("Filter Control"))->isAncestorOf(window.filterSetup()));

    placeArea(window);
    EXPECT_EQ(window.sliceView()->sliderToolBar()->text(), "1/2 [1.0]");
    ASSERT_TRUE(window.sliceControl()->stepForwardAction()->isEnabled());
    window.sliceControl()->stepForwardAction()->trigger(); // "Step Slice N/E"
    EXPECT_EQ(window.sliceControl()->area().sliceIndex(), 1);
    EXPECT_EQ(window.sliceView()->sliderToolBar()->text(), "2/2 [1.0]");
    ASSERT_EQ(window.project().inspection().sliceBeams().size(), 8u);

    // A lasso around the sounding of ping 4 (profile x -0.5, height -5).
    Tvl::Math::PolyLine3D lasso;
    for (const auto &p :
        { std::pair { -0.8, -5.5 }, { -0.2, -5.5 }, { -0.2, -4.5 }, { -0.8, -4.5 } })
        lasso.addPoint(Tvl::Math::Point3D(p.first, p.second));
    emit window.sliceView()->plot()->OnSelected(lasso, Tvl::View::SelectionTool::eLasso);
    ASSERT_EQ(window.undoStack()->count(), 1);
    EXPECT_EQ(window.undoStack()->undoText(), "Slice View Edit - Reject");
    window.project().fileCache().flushAll();
    const QString afterReject = folder.path() + QStringLiteral("/after-reject");
    ASSERT_TRUE(QFile::copy(pointFile, afterReject));

    QDir().mkpath(window.project().getEditStatesFolder());
    SopSaveEdits save(window.project().getEditStatesFolder(), false);
    ASSERT_EQ(window.executeSpatialOperation(save).result, ISpatialOperation::Done);
    window.undoAction()->trigger();
    window.project().fileCache().flushAll();
    ASSERT_FALSE(sameBytes(pointFile, afterReject));
    SopLoadEdits load(save.writtenPath(), false);
    ASSERT_EQ(window.executeSpatialOperation(load).result, ISpatialOperation::Done);
    EXPECT_EQ(load.modifiedPings(), 1u);
    window.project().fileCache().flushAll();
    EXPECT_TRUE(sameBytes(pointFile, afterReject));

    // The 3-D panel in its dock: "Filter Points (3D)" and a selection there.
    window.dock(QStringLiteral("3D View"))->raise();
    Widget3DPanel *panel = window.panel3D();
    ASSERT_NE(panel, nullptr);
    QTest::qWait(100);
    window.sliceControl()->stepBackAction()->trigger();
    QTest::qWait(100);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->view()->pointStore().pointCount(), 16);
    panel->filterAction()->trigger();
    EXPECT_EQ(panel->view()->GetEditMode(), 3);
    panel->view()->emitPointsSelected({ 0, 1 });
    EXPECT_TRUE(window.slotsRun().contains("On3DViewPointsSelected(3)"));

    // The panel's context menu: tool bars, the slice, a geo-locator at the shallowest loaded
    // point, its edit modes and the view properties.
    QStringList entries;
    {
        Tvl::Testing::PopupAnswer<QMenu> answer([&](QMenu &menu) {
            for (QAction *entry : menu.actions())
                if (!entry->isSeparator())
                    entries << entry->text();
            menu.close();
        });
        emit panel->OnRightMouseButtonUp(QPointF(5.0, 1.0), QPoint(10, 10), -1);
    }
    EXPECT_EQ(entries,
        (QStringList { "Toolbars", "Place Slice", "Add Geo Locator (Shallowest)...",
            "Accept Points (3D)", "Reject (3D)", "Filter Points (3D)", "View Properties..." }));
    window.grab().save(QStringLiteral("/tmp/sweldra-cleaning.png"));
}

TEST_F(MainWindowCleaningTest, RectangleIn3DPanelRejectsTheDrawnPointsInsideAtExaggeration3)
{
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_NO_FATAL_FAILURE(open(window));
    window.dock(QStringLiteral("3D View"))->raise();
    QTest::qWait(100);
    placeArea(window);
    QTest::qWait(100);
    Widget3DPanel *panel = window.panel3D();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    Tvl::VTKWidgets::Widget3DView *view = panel->view();
    ASSERT_EQ(view->pointStore().pointCount(), 16);
    // The program's default exaggeration.
    const double scale = view->GetViewProperties().VerticalScale;
    ASSERT_EQ(scale, 3.0);

    panel->rejectAction()->trigger();
    panel->rectangleAction()->trigger();
    ASSERT_EQ(view->GetEditMode(), 1);
    panel->zoomAllAction()->trigger();
    view->renderWindow()->Render();
    QTest::qWait(50);

    // A rectangle over pings 2 to 4 (scene x -2.5 to -0.5): its sides half-way to the
    // neighbouring pings, its top and bottom 15 pixels beyond every sounding.
    vtkRenderer *renderer = view->renderer();
    double top = 1e9;
    double bottom = -1e9;
    for (int i = 0; i < 16; ++i) {
        const double y = drawnPosition(renderer, view->pointStore().pointAt(i), scale).y();
        top = std::min(top, y - 15.0);
        bottom = std::max(bottom, y + 15.0);
    }
    const double left = drawnPosition(renderer, Tvl::Math::Point3D(-3.0, 0.0, -4.5), scale).x();
    const double right = drawnPosition(renderer, Tvl::Math::Point3D(0.0, 0.0, -4.5), scale).x();
    const QPoint from { int(left), int(top) };
    const QPoint to { int(right), int(bottom) };
    const QPolygonF outline({ QPointF(from), QPointF(to.x(), from.y()), QPointF(to),
        QPointF(from.x(), to.y()) });
    std::set<int> expected;
    for (int i = 0; i < 16; ++i) {
        const QPointF p = drawnPosition(renderer, view->pointStore().pointAt(i), scale);
        ASSERT_GT(distanceToOutline(outline, p), 1.5) << i;
        if (outline.containsPoint(p, Qt::OddEvenFill))
            expected.insert(i);
    }
    ASSERT_EQ(expected.size(), 6u);

    QWidget *scene = view->sceneWidget();
    const auto send = [scene](QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, scene->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(scene, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    for (int s = 1; s <= 10; ++s)
        send(QEvent::MouseMove, from + (to - from) * s / 10, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    QTest::qWait(50);

    EXPECT_TRUE(window.slotsRun().contains("On3DViewPointsSelected(1)"));
    ASSERT_EQ(window.undoStack()->count(), 1);
    const Tvl::Data::FootprintPCollection_t &beams = window.project().inspection().insideBeams();
    ASSERT_EQ(beams.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((beams[std::size_t(i)]->flags & 0x01) != 0, expected.count(i) == 1) << i;
}
