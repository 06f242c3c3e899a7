#include "RenderTestSupport.h"

#include "data/results/PingBeam.h"
#include "panel3d/Widget3DPanel.h"
#include "util/InspectionArea.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/Widget3DView.h"
#include "widgets/buttons/ToggleToolButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <vtkRenderer.h>

#include <cmath>

using Tvl::Math::Point3D;

namespace {

void waitFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class Widget3DPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        panel = std::make_unique<Widget3DPanel>();
        panel->resize(640, 520);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        waitFor(100);
        // A 7 x 7 grid of soundings 10 m apart around (1000, 2000).
        for (int j = 0; j < 7; ++j) {
            for (int i = 0; i < 7; ++i) {
                Tvl::Data::PingBeam beam;
                beam.easting = 970.0 + 10.0 * i;
                beam.northing = 1970.0 + 10.0 * j;
                beam.height = -20.0;
                beams.push_back(beam);
            }
        }
    }

    QPoint widgetPosition(const Point3D &scene)
    {
        vtkRenderer *renderer = panel->view()->renderer();
        renderer->SetWorldPoint(
            scene.x, scene.y, scene.z * panel->view()->GetViewProperties().VerticalScale, 1.0);
        renderer->WorldToDisplay();
        const double *d = renderer->GetDisplayPoint();
        const int height = panel->view()->sceneWidget()->height();
        return QPoint(int(std::lround(d[0])), height - 1 - int(std::lround(d[1])));
    }

    void sendMouse(
        QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *scene = panel->view()->sceneWidget();
        QMouseEvent event(type, pos, scene->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(scene, &event);
    }

    std::unique_ptr<Widget3DPanel> panel;
    Tvl::Data::FootprintCollection_t beams;
};

} // namespace

TEST_F(Widget3DPanelTest, ToolBarOrderAndStartStates)
{
    const QList<QAction *> actions = panel->toolBar()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0], panel->zoomAllAction());
    EXPECT_EQ(actions[1], panel->showRejectedAction());
    EXPECT_EQ(actions[2], panel->pointShadingAction());
    EXPECT_EQ(panel->toolBar()->objectName(), "toolBar3DPanel");
    EXPECT_EQ(panel->colorModeCombo()->currentText(), "Height");
    EXPECT_EQ(panel->colorModeCombo()->count(), 8);
    EXPECT_EQ(panel->filterAction()->text(), "Filter Points (3D)");
}

TEST_F(Widget3DPanelTest, HiddenPanelIgnoresFootprints)
{
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &b : beams)
        pointers.push_back(&b);
    panel->hide();
    Tvl::Util::InspectionArea area;
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    EXPECT_EQ(panel->view()->pointStore().pointCount(), 0);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    waitFor(50);
    EXPECT_EQ(panel->view()->pointStore().pointCount(), 49);
}

TEST_F(Widget3DPanelTest, FilterModeSelectionReachesTheMainWindowWithMode3)
{
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &b : beams)
        pointers.push_back(&b);
    Tvl::Util::InspectionArea area;
    area.setArea(1000.0, 2000.0, 100.0, 100.0, false, false);
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    waitFor(50);
    panel->filterAction()->trigger();
    EXPECT_EQ(panel->view()->GetEditMode(), 3);
    EXPECT_EQ(panel->editModeButton()->currentValue(), 3);
    panel->lassoAction()->trigger();
    EXPECT_EQ(panel->view()->GetSelectionMode(), Tvl::View::SelectionTool::eLasso);

    // The selection as the view's selection tool reports it.
    QSignalSpy selected(panel.get(), &Widget3DPanel::OnPointsSelected);
    panel->view()->emitPointsSelected({ 3, 4, 10 });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_EQ(selected.at(0).at(1).value<std::vector<int>>(), (std::vector<int> { 3, 4, 10 }));

    panel->rejectAction()->trigger();
    EXPECT_EQ(panel->view()->GetEditMode(), 1);
}
