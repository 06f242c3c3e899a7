/*
 * Tests the geometry of SelectionShapes and the mouse and key handling of SelectionTool. The tool
 * sits on a parent widget and watches that widget's events, so the tests send events to the parent
 * and record what the tool emits: OnStartSelection when a shape begins and OnSelection when it is
 * complete. Drag modes finish when the draw button is released, polygon and polyline when the
 * finish button is. Keys the tool does not consume are counted by the widget they were sent to.
 */
#include "view/SelectionTool.h"
#include "view/MeasureLine.h"
#include "view/SelectionShapes.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::View::SelectionTool;
namespace Shapes = Tvl::View::SelectionShapes;

namespace {

void expectPoints(const PolyLine3D &shape, const std::vector<Point3D> &expected)
{
    // The count is checked first because the loop indexes both lists; a mismatch leaves this
    // helper but not the calling test.
    ASSERT_EQ(shape.count(), expected.size());
    for (uint32_t i = 0; i < shape.count(); ++i) {
        EXPECT_NEAR(shape.at(i).x, expected[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(shape.at(i).y, expected[i].y, 1e-12) << "point " << i;
        EXPECT_EQ(shape.at(i).z, 0.0) << "point " << i;
    }
}

// Counts the key presses that get through to the widget. A press consumed by the tool leaves the
// count unchanged.
class KeyCounter : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// A plot stand-in whose pixels are the plot coordinates.
struct ToolFixture
{
    KeyCounter plot;
    // Must stay declared after plot. The tool is a child of plot but not allocated on its own, so
    // it has to be destroyed first and leave its parent; otherwise the parent would try to delete
    // it.
    SelectionTool tool { &plot };
    std::vector<PolyLine3D> shapes;
    std::vector<int> modes;
    std::vector<Point3D> starts;

    explicit ToolFixture(SelectionTool::eMode mode)
    {
        plot.resize(200, 100);
        tool.setMode(mode);
        QObject::connect(&tool, &SelectionTool::OnSelection,
            [this](const PolyLine3D &s, SelectionTool::eMode m) {
                shapes.push_back(s);
                modes.push_back(m);
            });
        QObject::connect(&tool, &SelectionTool::OnStartSelection,
            [this](const Point3D &p) { starts.push_back(p); });
    }

    void mouse(QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::LeftButton)
    {
        // The buttons held after the event: none for a release, the pressed one for a press.
        // move() passes NoButton, so the tool has to remember by itself that a shape is being
        // drawn.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&plot, &event);
    }
    void press(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, x, y, b);
    }
    void move(double x, double y) { mouse(QEvent::MouseMove, x, y, Qt::NoButton); }
    void release(double x, double y, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, x, y, b);
    }
    void key(int k)
    {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&plot, &event);
    }
};

} // namespace

TEST(SelectionShapesTest, CornerRectangleTurnedByTheRotation)
{
    // Without rotation the two points are opposite corners, and the ring starts and ends at the
    // first.
    expectPoints(Shapes::cornerRectangle(Point3D(1, 2), Point3D(5, 5), 0.0),
        { { 1, 2 }, { 5, 2 }, { 5, 5 }, { 1, 5 }, { 1, 2 } });
    // Turned by 45 degrees, the diagonal (0,0)-(2,0) spans a square standing on a corner.
    expectPoints(Shapes::cornerRectangle(Point3D(0, 0), Point3D(2, 0), 45.0),
        { { 0, 0 }, { 1, -1 }, { 2, 0 }, { 1, 1 }, { 0, 0 } });
}

TEST(SelectionShapesTest, CentredRectangleHasACornerAtTheMouse)
{
    // The first point is the centre and the mouse gives the half sides: centre (10, 10) and mouse
    // (8, 11) give 2 and 1, so x runs from 8 to 12 and y from 9 to 11. The ring starts at the
    // mouse.
    expectPoints(Shapes::centredRectangle(Point3D(0, 0), Point3D(2, 1), 0.0),
        { { -2, 1 }, { 2, 1 }, { 2, -1 }, { -2, -1 }, { -2, 1 } });
    expectPoints(Shapes::centredRectangle(Point3D(10, 10), Point3D(8, 11), 0.0),
        { { 8, 11 }, { 12, 11 }, { 12, 9 }, { 8, 9 }, { 8, 11 } });
    // At 90 degrees the half sides swap axes: (dx, dy) = R(90)(2, 0) = (0, 2).
    expectPoints(Shapes::centredRectangle(Point3D(0, 0), Point3D(2, 0), 90.0),
        { { 2, 0 }, { 2, 0 }, { -2, 0 }, { -2, 0 }, { 2, 0 } });
}

TEST(SelectionToolTest, DefaultsAndSetters)
{
    QWidget plot;
    SelectionTool tool(&plot);
    EXPECT_EQ(tool.parentWidget(), &plot);
    EXPECT_TRUE(tool.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(tool.mode(), SelectionTool::eNone);
    // The numbers are Qt's button values, 1 for left and 2 for right.
    EXPECT_EQ(tool.drawButton(), 1);
    EXPECT_EQ(tool.finishButton(), 2);
    EXPECT_EQ(tool.pen().color(), QColor(Qt::red));
    EXPECT_EQ(tool.pen().width(), 2);
    EXPECT_EQ(tool.m_nMinSize, 5);
    EXPECT_EQ(tool.m_nFlags, 0);

    SelectionTool loose;
    EXPECT_EQ(loose.parentWidget(), nullptr);
}

TEST(SelectionToolTest, RectangleIsEmittedOnRelease)
{
    ToolFixture f(SelectionTool::eRectangle);
    f.press(10, 10);
    ASSERT_EQ(f.starts.size(), 1u);
    EXPECT_EQ(f.starts[0].x, 10.0);
    f.move(30, 40);
    EXPECT_TRUE(f.tool.isSelecting());
    f.release(30, 40);
    ASSERT_EQ(f.shapes.size(), 1u);
    EXPECT_EQ(f.modes[0], SelectionTool::eRectangle);
    expectPoints(f.shapes[0], { { 10, 10 }, { 30, 10 }, { 30, 40 }, { 10, 40 }, { 10, 10 } });
    EXPECT_FALSE(f.tool.isSelecting());
}

// The first drag stays within 4 pixels of its start, below the default minimum of 5, so no shape
// is emitted. The start was already announced at the press, hence two starts but one shape after
// the second, larger drag.
TEST(SelectionToolTest, SmallShapesAreDroppedAndTheToolIsReady)
{
    for (auto mode : { SelectionTool::eRectangle, SelectionTool::eLasso }) {
        ToolFixture f(mode);
        f.press(10, 10);
        f.move(13, 12);
        f.move(14, 11);
        f.move(12, 13);
        f.release(12, 13);
        EXPECT_TRUE(f.shapes.empty()) << mode;
        EXPECT_FALSE(f.tool.isSelecting()) << mode;

        f.press(10, 10);
        f.move(40, 12);
        f.move(40, 30);
        f.move(20, 30);
        f.release(20, 30);
        EXPECT_EQ(f.shapes.size(), 1u) << mode;
        EXPECT_EQ(f.starts.size(), 2u) << mode;
    }
}

TEST(SelectionToolTest, LineOfZeroLengthNeedsMinimumSizeZero)
{
    for (int minSize : { 5, 0, -1 }) {
        ToolFixture f(SelectionTool::eLine);
        f.tool.m_nMinSize = minSize;
        f.press(20, 20);
        f.move(20, 20);
        f.release(20, 20);
        // A minimum of zero or less switches the size check off, so even a line from a point to
        // itself is emitted.
        EXPECT_EQ(f.shapes.size(), minSize <= 0 ? 1u : 0u) << minSize;
    }
    ToolFixture f(SelectionTool::eLine);
    f.press(0, 0);
    // Just 3 pixels wide but 40 high: one side reaching the minimum is enough for a line.
    f.move(3, 40);
    f.release(3, 40);
    ASSERT_EQ(f.shapes.size(), 1u);
    expectPoints(f.shapes[0], { { 0, 0 }, { 3, 40 } });
}

TEST(SelectionToolTest, BackspaceRemovesOldestInLassoNewestInPolygon)
{
    {
        ToolFixture lasso(SelectionTool::eLasso);
        lasso.press(0, 0);
        lasso.move(1, 1);
        lasso.move(2, 2);
        lasso.move(3, 3);
        lasso.key(Qt::Key_Backspace);
        // The oldest point (1, 1) is gone. The press position (0, 0) is not expected in the list
        // either.
        expectPoints(lasso.tool.selection(), { { 2, 2 }, { 3, 3 } });
        EXPECT_EQ(lasso.plot.keys, 0);
    }

    ToolFixture polygon(SelectionTool::ePolygon);
    for (double x : { 1.0, 2.0, 3.0 }) {
        polygon.press(x, 0);
        polygon.release(x, 0);
    }
    // Here the last click, (3, 0), is taken back, so a wrong corner can be corrected while drawing
    // goes on.
    polygon.key(Qt::Key_Backspace);
    expectPoints(polygon.tool.selection(), { { 1, 0 }, { 2, 0 } });
    // A key without a meaning for the tool passes through to the plot even during drawing, while
    // the Escape that follows is used up by dropping the shape.
    polygon.key(Qt::Key_A);
    EXPECT_EQ(polygon.plot.keys, 1);
    polygon.key(Qt::Key_Escape);
    EXPECT_FALSE(polygon.tool.isSelecting());
    EXPECT_EQ(polygon.plot.keys, 1);
    // No shape: keys are never consumed.
    polygon.key(Qt::Key_Escape);
    polygon.key(Qt::Key_Backspace);
    EXPECT_EQ(polygon.plot.keys, 3);
}

TEST(SelectionToolTest, FinishButtonAddsItsPoint)
{
    for (auto mode : { SelectionTool::ePolygon, SelectionTool::ePolyLine }) {
        ToolFixture f(mode);
        f.press(0, 0);
        f.release(0, 0);
        f.press(50, 0);
        f.release(50, 0);
        EXPECT_TRUE(f.shapes.empty());
        // A release of the right button is enough, without a press before it. Its position becomes
        // the last point, and the polygon is emitted open, without a repeat of its first point.
        f.release(50, 50, Qt::RightButton);
        ASSERT_EQ(f.shapes.size(), 1u) << mode;
        EXPECT_EQ(f.modes[0], mode);
        expectPoints(f.shapes[0], { { 0, 0 }, { 50, 0 }, { 50, 50 } });
        EXPECT_EQ(f.starts.size(), 1u);
        EXPECT_FALSE(f.tool.isSelecting());
    }
}

TEST(SelectionToolTest, DisabledParentOrModeNoneIgnoresEverything)
{
    ToolFixture f(SelectionTool::eLasso);
    // Events sent to a disabled widget still pass through its event filters, so the tool has to
    // look at the enabled state itself.
    f.plot.setEnabled(false);
    f.press(0, 0);
    f.move(50, 50);
    EXPECT_FALSE(f.tool.isSelecting());
    EXPECT_TRUE(f.starts.empty());

    f.plot.setEnabled(true);
    f.tool.setMode(SelectionTool::eNone);
    f.press(0, 0);
    EXPECT_TRUE(f.starts.empty());
}

TEST(SelectionToolTest, ModeChangeAndButtonsClearTheShape)
{
    ToolFixture f(SelectionTool::ePolygon);
    f.press(5, 5);
    EXPECT_TRUE(f.tool.isSelecting());
    // Setting the mode that is already active keeps the shape in progress; a different mode or new
    // buttons drop it.
    f.tool.setMode(SelectionTool::ePolygon);
    EXPECT_TRUE(f.tool.isSelecting());
    // Swaps the buttons: the right one (2) now draws and the left one (1) finishes.
    f.tool.setButtons(2, 1);
    EXPECT_FALSE(f.tool.isSelecting());
    f.press(5, 5, Qt::RightButton);
    EXPECT_TRUE(f.tool.isSelecting());
    f.tool.setMode(SelectionTool::eLine);
    EXPECT_FALSE(f.tool.isSelecting());
}

TEST(SelectionToolTest, MeasuringLineIsPaintedInThePenColour)
{
    ToolFixture f(SelectionTool::eLine);
    f.tool.m_nFlags = Tvl::View::MeasureLine::ShowDifferences;
    f.tool.setPen(QPen(Qt::blue, 3));
    f.press(20, 50);
    // There is no release, since the line must still be in progress to be painted. Pixel (100, 50)
    // lies halfway along it.
    f.move(180, 50);
    const QImage image = f.plot.grab().toImage();
    const QColor onLine = image.pixelColor(100, 50);
    EXPECT_GT(onLine.blue(), 200);
    EXPECT_LT(onLine.red(), 60);
}

// The Escape goes to an unrelated widget, yet the tool drops its shape and consumes the key. Keys
// are thus caught for the whole application, wherever the focus is.
TEST(SelectionToolTest, KeysReachEveryToolOfTheApplication)
{
    ToolFixture drawing(SelectionTool::eLasso);
    drawing.press(0, 0);
    drawing.move(10, 10);
    drawing.move(20, 20);
    KeyCounter elsewhere;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&elsewhere, &escape);
    EXPECT_FALSE(drawing.tool.isSelecting());
    EXPECT_EQ(elsewhere.keys, 0);
}
