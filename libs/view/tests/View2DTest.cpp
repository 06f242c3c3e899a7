/*
 * Checks how the map view turns interaction modes and mouse events into tools, cursors and
 * signals. A mode pair sets up a primary and a secondary selection tool, and the tests then send
 * presses, moves and releases and read the emitted signals through spies. Positions are computed
 * with coordToPixel from a view with known ranges, so the fixture shows and replots the view
 * before each test body runs.
 */
#include "view/View2D.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::Math::PolyLine3D;
using Tvl::View::SelectionTool;
using Tvl::View::View2D;

namespace {

// The event is delivered directly, so its handlers have finished when this returns and a spy can
// be read on the next line. button is the one that changed and buttons are those still held: a
// drag passes NoButton with the held button, and a release leaves the released button out.
void sendMouse(QWidget &w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
    Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

class View2DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(300, 300);
        view.show();
        view.xAxis->setRange(0, 100);
        view.yAxis->setRange(0, 100);
        // Settles the axis rectangle, without which coordToPixel would work from an outdated
        // layout.
        view.replot(QCustomPlot::rpImmediateRefresh);
    }
    View2D view;
};

} // namespace

TEST_F(View2DTest, ConstructionGivesModeTwoWithCentredRectangles)
{
    // No mode has been set by the fixture, so everything checked here is the state left by the
    // constructor.
    EXPECT_EQ(view.interactionMode(), 2);
    EXPECT_TRUE(view.interactions().testFlag(QCP::iRangeDrag));
    EXPECT_TRUE(view.interactions().testFlag(QCP::iSelectPlottables));
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::eNone);
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eRectangleCentred);
    EXPECT_EQ(view.secondaryTool().drawButton(), Qt::RightButton);
    EXPECT_EQ(view.secondaryTool().m_nMinSize, 10);
    EXPECT_EQ(view.primaryTool().m_nMinSize, 1);
    EXPECT_EQ(view.yAxis->tickLabelRotation(), 90.0);
}

TEST_F(View2DTest, ModeTable)
{
    // The first number sets the primary tool, the cursor and the plot interactions, the second the
    // secondary tool. Both tools draw lines here and differ in their flags: primary mode 4 gives
    // 1, secondary mode 5 gives 4.
    view.setInteractionMode(4, 5);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::eLine);
    EXPECT_EQ(view.primaryTool().m_nFlags, 1);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    // Picking plottables was on after construction and has to be off while the primary tool draws.
    EXPECT_FALSE(view.interactions().testFlag(QCP::iSelectPlottables));
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eLine);
    EXPECT_EQ(view.secondaryTool().m_nFlags, 4);

    view.setInteractionMode(0, 3);
    EXPECT_FALSE(view.interactions().testFlag(QCP::iRangeDrag));
    EXPECT_FALSE(view.interactions().testFlag(QCP::iRangeZoom));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    // Sets up the polygon tool, the cross cursor and range dragging again, so that the next step
    // can show that they survive.
    view.setInteractionMode(3, 3);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::ePolygon);
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    // An unknown mode keeps everything but switches the secondary tool off.
    view.setInteractionMode(7, 0);
    // The number is stored and reported even though it changes neither the primary tool nor the
    // cursor.
    EXPECT_EQ(view.interactionMode(), 7);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::ePolygon);
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(view.interactions().testFlag(QCP::iRangeDrag));
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eNone);
}

// The signal carries type, name and id in that order. Type and id come from the dynamic properties
// TVL_TYPE and TVL_ID and are -1 when absent, while the name comes from the plottable itself.
TEST_F(View2DTest, PickedPlottablesAreReportedByTheirProperties)
{
    QSignalSpy spy(&view, &View2D::OnSelectionChanged);
    QCPGraph *plain = view.addGraph();
    plain->setName("plain");
    QCPGraph *tagged = view.addGraph();
    tagged->setName("tagged");
    tagged->setProperty("TVL_TYPE", 4);
    tagged->setProperty("TVL_ID", 17);

    // Emitting the library's own signal stands in for a click, so the outcome depends only on the
    // selection state. With nothing selected, the report is -1, an empty name and -1.
    emit view.selectionChangedByUser();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
    EXPECT_EQ(spy.at(0).at(1).toString(), QString());
    EXPECT_EQ(spy.at(0).at(2).toInt(), -1);

    plain->setSelection(QCPDataSelection(QCPDataRange(0, 1)));
    plain->setData(QVector<double> { 1 }, QVector<double> { 1 });
    // The end of a data range is exclusive, so 0 to 1 covers just the one point at index 0.
    plain->setSelection(QCPDataSelection(QCPDataRange(0, 1)));
    emit view.selectionChangedByUser();
    EXPECT_EQ(spy.at(1).at(0).toInt(), -1);
    EXPECT_EQ(spy.at(1).at(1).toString(), "plain");

    // Deselected first, so that the tagged graph is the only candidate for the next report.
    plain->setSelection(QCPDataSelection());
    tagged->setData(QVector<double> { 1 }, QVector<double> { 1 });
    tagged->setSelection(QCPDataSelection(QCPDataRange(0, 1)));
    emit view.selectionChangedByUser();
    EXPECT_EQ(spy.at(2).at(0).toInt(), 4);
    EXPECT_EQ(spy.at(2).at(1).toString(), "tagged");
    EXPECT_EQ(spy.at(2).at(2).toInt(), 17);
}

TEST_F(View2DTest, ReleasesReportMapCoordinatesAndMiddleButtonNothing)
{
    // With mode 0 no secondary tool is active that could make use of the right button.
    view.setInteractionMode(0, 0);
    QSignalSpy left(&view, &View2D::OnLeftMouseButtonUp);
    QSignalSpy right(&view, &View2D::OnRightMouseButtonUp);
    QSignalSpy moves(&view, &View2D::OnMouseMove);
    const QPoint p = view.coordToPixel(30, 60);
    sendMouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_NEAR(moves.at(0).at(0).toPointF().x(), 30.0, 0.5);
    EXPECT_NEAR(moves.at(0).at(0).toPointF().y(), 60.0, 0.5);
    sendMouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(left.count(), 1);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(1).toPoint(), p);
    QMouseEvent middle(QEvent::MouseButtonRelease, QPointF(p), Qt::MiddleButton, Qt::NoButton,
        Qt::NoModifier);
    // A new event starts out accepted. Ignoring it first means that the accepted flag below can
    // only have been set while the view handled the event.
    middle.ignore();
    QCoreApplication::sendEvent(&view, &middle);
    EXPECT_TRUE(middle.isAccepted());
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
}

// The same rectangle with either button: only the secondary tool's says "right".
TEST_F(View2DTest, AreaSelectionsTellWhichButtonDrewThem)
{
    view.setInteractionMode(0, 3);
    QSignalSpy areas(&view, &View2D::OnAreaSelectionChanged);
    // The corners are turned into pixels once, so the drag and the polygon further down use the
    // same points.
    const QPoint a = view.coordToPixel(20, 20);
    const QPoint b = view.coordToPixel(60, 60);
    sendMouse(view, QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
    sendMouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton);
    sendMouse(view, QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(areas.count(), 1);
    EXPECT_TRUE(areas.at(0).at(1).toBool());
    // A rectangle needs four corners; the lower bound also admits a line that repeats its first
    // point to close.
    EXPECT_GE(areas.at(0).at(0).value<PolyLine3D>().count(), 4u);

    // The primary tool in polygon mode: two clicks and a right click finish.
    view.setInteractionMode(3, 0);
    const QPoint c = view.coordToPixel(20, 80);
    // Three left clicks set the corners (20, 20), (60, 60) and (20, 80); the right click after the
    // loop ends the polygon.
    for (const QPoint &p : { a, b, c }) {
        sendMouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    sendMouse(view, QEvent::MouseButtonPress, c, Qt::RightButton, Qt::RightButton);
    sendMouse(view, QEvent::MouseButtonRelease, c, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(areas.count(), 2);
    // The flag names the tool and not the last button: the right button closed this polygon, yet
    // it was drawn by the primary tool.
    EXPECT_FALSE(areas.at(1).at(1).toBool());
}
