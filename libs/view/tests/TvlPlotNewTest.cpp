/*
 * Tests the map view TvlPlotNew, its layers and the selection tools that View2DNew adds to it.
 * Most cases size and show the view, set its centre, width and length in world units, replot and
 * then send wheel or mouse events, reading the result from area() and rotation(). World y points
 * up while pixel y points down, so the signs of vertical moves change between the two. A small
 * counting layer records what the view asks of its layers. The view owns added layers until
 * takeLayer gives one back.
 */
#include "view/TvlPlotNew.h"
#include "view/TvlPlotLayer.h"
#include "view/View2DNew.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using namespace Tvl::View;

namespace {

// A layer that draws nothing and counts calls instead. The tests set extent, pass and current
// directly to choose what the view gets to see.
class FixedLayer : public TvlPlotLayer
{
public:
    Rect2D extent;
    int pass = 1;
    int viewPorts = 0;
    int paints = 0;
    QVariantMap current { { "Live", 1 } };

    bool updateViewPort(const Tvl::Util::ViewPortInfo &viewPort) override
    {
        // The view port is stored in the base class's member; the layer's pixelToCoord is later
        // compared with the plot's own.
        m_viewPort = viewPort;
        ++viewPorts;
        return true;
    }
    void paint(QPainter *) override { ++paints; }
    Rect2D boundingRect() const override { return extent; }
    void refresh() override { }
    void clear() override { }
    int32_t paintPass() const override { return pass; }
    QVariantMap settings() const override { return current; }
};

// delta is in Qt's wheel units, 120 for one notch. The cursor is put at the middle of the widget,
// so zooming should leave the view's centre in place.
void wheel(QWidget &widget, int delta)
{
    const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(centre, widget.mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(TvlPlotNewTest, ReplotWithoutLayersOnlyAnnounces)
{
    TvlPlotNew plot;
    plot.resize(200, 100);
    plot.show();
    // Created after show, so that drawing caused by showing the widget is not counted.
    QSignalSpy spy(&plot, &TvlPlotNew::beforeReplot);
    plot.replot(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(plot.overlays().pixmap().isNull());
}

// The length belongs to the height in pixels and stays at 1000. At 400 pixels that is 2.5 units
// per pixel, so a width of 800 pixels covers 2000 units.
TEST(TvlPlotNewTest, ResizeKeepsTheWorldHeight)
{
    TvlPlotNew plot;
    plot.resize(400, 400);
    plot.show();
    EXPECT_NEAR(plot.area().length(), 1000.0, 1e-9);
    EXPECT_NEAR(plot.area().width(), 1000.0, 1e-9);
    plot.resize(800, 400);
    plot.show();
    EXPECT_NEAR(plot.area().length(), 1000.0, 1e-9);
    EXPECT_NEAR(plot.area().width(), 2000.0, 1e-9);
}

TEST(TvlPlotNewTest, WheelZoomsByTenthsPerNotch)
{
    TvlPlotNew plot;
    plot.resize(400, 400);
    plot.show();
    QSignalSpy spy(&plot, &TvlPlotNew::beforeReplot);
    // Half a notch does not zoom, though the view still replots once.
    wheel(plot, 60);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_NEAR(plot.area().length(), 1000.0, 1e-9);
    // Two notches back widen the view by two tenths, 1000 * 1.2 = 1200; one notch forward then
    // takes a tenth off, 1200 * 0.9 = 1080.
    wheel(plot, -240);
    EXPECT_NEAR(plot.area().length(), 1200.0, 1e-9);
    wheel(plot, 120);
    EXPECT_NEAR(plot.area().length(), 1080.0, 1e-9);
    // The point under the cursor (the centre) stays.
    EXPECT_NEAR(plot.area().center().x, 0.0, 1e-9);

    // One more notch in would give 0.0011 * 0.9 = 0.00099. The step is refused: the length stays
    // and there is no replot. Zooming out still works and gives 0.0011 * 1.1 = 0.00121.
    plot.setView(Point3D(0, 0), 0.0011, 0.0011, 0.0);
    plot.replot();
    const int before = spy.count();
    wheel(plot, 120);
    EXPECT_EQ(spy.count(), before);
    EXPECT_NEAR(plot.area().length(), 0.0011, 1e-12);
    wheel(plot, -120);
    EXPECT_NEAR(plot.area().length(), 0.00121, 1e-12);
}

TEST(TvlPlotNewTest, SetScaleGivesTheTrueMapScale)
{
    TvlPlotNew plot;
    plot.resize(800, 600);
    plot.show();
    plot.setScale(1000.0);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // 800 px at dpi pixels per inch is 800 / dpi inches; times 1000 in metres.
    EXPECT_NEAR(plot.area().width(), 800.0 / dpi * 0.0254 * 1000.0, 1e-9);
    EXPECT_NEAR(plot.area().length(), 600.0 / dpi * 0.0254 * 1000.0, 1e-9);
    EXPECT_NEAR(plot.scaleX(), 1000.0, 1e-9);
    EXPECT_NEAR(plot.scaleY(), 1000.0, 1e-9);
    RecordProperty("dpi", std::to_string(dpi));
    // The plain figures hold at 100 dots per inch alone: 800 / 100 = 8 inches = 0.2032 m, times
    // 1000 is 203.2 m. Elsewhere the formula above is the whole check.
    if (dpi == 100.0) {
        EXPECT_NEAR(plot.area().width(), 203.2, 1e-9);
        EXPECT_NEAR(plot.area().length(), 152.4, 1e-9);
    }
}

TEST(TvlPlotNewTest, ZoomAllInXChangesOnlyWidthAndCentreX)
{
    TvlPlotNew plot;
    plot.resize(400, 400);
    plot.show();
    auto *layer = new FixedLayer;
    layer->extent = Rect2D(100, 50, 300, -50);
    layer->setZoomExtent(true);
    plot.addLayer(layer);
    // x is fitted and y is not. The layer spans 100 to 300, so the centre moves to 200, and 110
    // percent of its width of 200 is 220. The length keeps its 1000.
    plot.zoomAll(true, false, 110);
    EXPECT_NEAR(plot.area().center().x, 200.0, 1e-9);
    EXPECT_NEAR(plot.area().center().y, 0.0, 1e-9);
    EXPECT_NEAR(plot.area().length(), 1000.0, 1e-9);
    // The width is set to 220, then squared to the pixels by the replot.
    EXPECT_GT(layer->viewPorts, 0);
}

TEST(TvlPlotNewTest, LayersHiddenOrOfPassTwoAreNotPainted)
{
    TvlPlotNew plot;
    plot.resize(100, 100);
    plot.show();
    auto *shown = new FixedLayer;
    auto *never = new FixedLayer;
    never->pass = 2;
    auto *hidden = new FixedLayer;
    hidden->setVisible(false);
    for (FixedLayer *l : { shown, never, hidden })
        plot.addLayer(l);
    plot.replot();
    // Grabbing makes the widget paint itself now, so the counters can be read without waiting for
    // the event loop.
    plot.grab();
    EXPECT_GT(shown->paints, 0);
    EXPECT_EQ(never->paints, 0);
    EXPECT_EQ(hidden->paints, 0);
    // A hidden layer is not even given the view port, which spares it the work of preparing for a
    // picture it is not in.
    EXPECT_EQ(hidden->viewPorts, 0);
    EXPECT_EQ(shown->parent(), &plot);

    // Settings given to a layer that stays hidden come back as they were stored, while the visible
    // layer reports its live ones.
    hidden->setLayerSettings([] {
        LayerSettings s;
        s.Visible = false;
        s.properties = { { "Stored", 2 } };
        return s;
    }());
    EXPECT_EQ(hidden->getLayerSettings().properties, (QVariantMap { { "Stored", 2 } }));
    EXPECT_EQ(shown->getLayerSettings().properties, (QVariantMap { { "Live", 1 } }));
    EXPECT_EQ(shown->pixelToCoord(QPoint(50, 50)), plot.pixelToCoord(QPointF(50, 50)));
}

TEST(TvlPlotNewTest, ExportWritesTheWorldFileOfThePixelCentre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TvlPlotNew plot;
    plot.resize(200, 100);
    plot.show();
    plot.setView(Point3D(1000, 2000), 400, 200, 0);
    plot.replot();
    const QString image = dir.filePath("view.png");
    ASSERT_TRUE(plot.exportImage(image, "PNG", true));
    QFile file(dir.filePath("view.tfw"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Six lines, each ending in CR LF; splitting at LF leaves an empty seventh part. They hold the
    // pixel width, two rotation terms, the negative pixel height, as rows run downwards, and the x
    // and y of the first pixel's centre.
    ASSERT_EQ(lines.size(), 7);
    // 2 m per pixel; the upper-left pixel's centre is 1 m in from the corner (800, 2100).
    EXPECT_EQ(lines[0], QByteArray("2.0000000000\r"));
    EXPECT_EQ(lines[1], QByteArray("0.0000000000\r"));
    EXPECT_EQ(lines[2], QByteArray("0.0000000000\r"));
    EXPECT_EQ(lines[3], QByteArray("-2.0000000000\r"));
    EXPECT_EQ(lines[4], QByteArray("801.0000000000\r"));
    EXPECT_EQ(lines[5], QByteArray("2099.0000000000\r"));
    EXPECT_EQ(QImage(image).size(), QSize(200, 100));
    // A folder that does not exist makes the export return false.
    EXPECT_FALSE(plot.exportImage(dir.filePath("missing/view.png"), "PNG", true));
}

TEST(View2DNewTest, InteractionModes)
{
    View2DNew view;
    EXPECT_EQ(view.interactionMode(), 2);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::eNone);
    // By default the left button is left to the view for panning, and the right one draws a
    // selection.
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eRectangleCentred);
    EXPECT_EQ(view.primaryTool().m_nMinSize, 1);
    EXPECT_EQ(view.secondaryTool().m_nMinSize, 10);
    EXPECT_EQ(view.secondaryTool().drawButton(), Qt::RightButton);

    // The first number sets the primary tool and the second the secondary one. Both become lines
    // here and differ in their flags, 1 and 4.
    view.setInteractionMode(4, 5);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::eLine);
    EXPECT_EQ(view.primaryTool().m_nFlags, 1);
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eLine);
    EXPECT_EQ(view.secondaryTool().m_nFlags, 4);

    // Zero as the second number switches the secondary tool off.
    view.setInteractionMode(7, 0);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view.primaryTool().mode(), SelectionTool::eLine);
    EXPECT_EQ(view.secondaryTool().mode(), SelectionTool::eNone);
    EXPECT_EQ(view.interactionMode(), 7);
}

TEST(View2DNewTest, SecondaryToolSelectsInWorldCoordinates)
{
    View2DNew view;
    view.resize(100, 100);
    view.show();
    view.setView(Point3D(0, 0), 100, 100, 0);
    view.replot();
    // The view turns the tool's pixel shape into world coordinates before it emits this signal.
    QSignalSpy spy(&view, &View2DNew::OnAreaSelectionChanged);
    const auto send = [&view](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, at, Qt::RightButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &e);
    };
    send(QEvent::MouseButtonPress, QPointF(50, 50), Qt::RightButton);
    send(QEvent::MouseMove, QPointF(70, 40), Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPointF(70, 40), Qt::NoButton);
    ASSERT_EQ(spy.count(), 1);
    const auto shape = spy.at(0).at(0).value<Tvl::Math::PolyLine3D>();
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    ASSERT_EQ(shape.count(), 5u);
    // Centre (0, 0), corner at pixel (70, 40) = world (20, 10).
    EXPECT_NEAR(std::fabs(shape.at(0).x), 20.0, 1e-9);
    EXPECT_NEAR(std::fabs(shape.at(0).y), 10.0, 1e-9);
}

namespace {
// 100 x 100 m around the origin on 100 x 100 pixels.
void showSquare(TvlPlotNew &plot)
{
    plot.resize(100, 100);
    plot.show();
    plot.setView(Point3D(0, 0), 100, 100, 0);
    plot.replot();
}

// Sends a press, a move and a release directly, so the view has handled the whole drag on return.
// The move names no button of its own but reports the dragged one as held, as Qt does for real
// moves.
void drag(QWidget &w, QPointF from, QPointF to, Qt::MouseButton button,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, from, button, button, modifiers);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, button, modifiers);
    QCoreApplication::sendEvent(&w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, to, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(&w, &release);
}
} // namespace

TEST(TvlPlotNewTest, LeftAndMiddleDragsPanTheGrabbedPointToTheCursor)
{
    for (Qt::MouseButton button : { Qt::LeftButton, Qt::MiddleButton }) {
        TvlPlotNew plot;
        showSquare(plot);
        // World (0, 0) at pixel (50, 50) follows the cursor to (60, 30): the centre moves to (-10,
        // 20).
        drag(plot, QPointF(50, 50), QPointF(60, 30), button);
        // Pixel (60, 30) showed world (10, 20) before the drag. For (0, 0) to appear there, the
        // centre has to become (0, 0) - (10, 20) = (-10, -20).
        EXPECT_NEAR(plot.area().center().x, -10.0, 1e-9) << button;
        EXPECT_NEAR(plot.area().center().y, -20.0, 1e-9) << button;
    }
    TvlPlotNew plot;
    plot.resize(100, 100);
    plot.show();
    // The right button does not pan, so the centre stays.
    drag(plot, QPointF(50, 50), QPointF(60, 30), Qt::RightButton);
    EXPECT_NEAR(plot.area().center().x, 0.0, 1e-9);
}

TEST(TvlPlotNewTest, ControlDragTurnsAroundTheCentre)
{
    TvlPlotNew plot;
    showSquare(plot);
    // From due east of the centre to due north: a quarter turn, heading within 0 .. 360.
    drag(plot, QPointF(90, 50), QPointF(50, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NEAR(plot.rotation(), 90.0, 1e-9);
    EXPECT_NEAR(plot.area().center().x, 0.0, 1e-9);
    // Half a turn from north to south. Starting at 90, it leads to 270 or to -90, which is the
    // same heading; the view has to report it within the range from 0 up to but not including 360.
    drag(plot, QPointF(50, 10), QPointF(50, 90), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_GE(plot.rotation(), 0.0);
    EXPECT_LT(plot.rotation(), 360.0);
}

TEST(TvlPlotNewTest, DoubleClickCentresOnTheCursor)
{
    TvlPlotNew plot;
    showSquare(plot);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(75, 25), QPointF(75, 25), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &click);
    // Pixel (75, 25) is 25 to the right of the middle and 25 above it, at one metre per pixel.
    EXPECT_NEAR(plot.area().center().x, 25.0, 1e-9);
    EXPECT_NEAR(plot.area().center().y, 25.0, 1e-9);
}

TEST(TvlPlotNewTest, TakenLayerLeavesTheViewAndItsSignal)
{
    // Held by a pointer so that the view can be destroyed in the middle of the test, before the
    // layer.
    auto plot = std::make_unique<TvlPlotNew>();
    auto *kept = new FixedLayer;
    auto *taken = new FixedLayer;
    plot->addLayer(kept);
    plot->addLayer(taken);
    EXPECT_TRUE(plot->takeLayer(taken));
    // The second call finds the layer no longer in the view and returns false.
    EXPECT_FALSE(plot->takeLayer(taken));
    // From here the test owns the layer. It must have no parent any more, or the view's end would
    // delete it and this pointer would do so again.
    std::unique_ptr<FixedLayer> owned(taken);
    EXPECT_EQ(plot->layers(), QVector<TvlPlotLayer *>({ kept }));
    EXPECT_EQ(taken->parent(), nullptr);
    // disconnect returns false when there is nothing to disconnect, which shows that takeLayer had
    // already removed the connection.
    EXPECT_FALSE(QObject::disconnect(taken, qOverload<Rect2D>(&TvlPlotLayer::HasUpdate), plot.get(),
        &TvlPlotNew::OnLayerUpdate));
    plot.reset();
    // The taken layer outlived the view.
    EXPECT_EQ(owned->pass, 1);
}

TEST(TvlPlotNewTest, LayerOrderReordersAdoptsAndDeletesTheLeftOut)
{
    TvlPlotNew plot;
    auto *a = new FixedLayer;
    auto *b = new FixedLayer;
    // A QPointer turns null when its object is deleted, so the deletion can be tested without
    // touching freed memory.
    QPointer<FixedLayer> dropped = new FixedLayer;
    plot.addLayer(a);
    plot.addLayer(b);
    plot.addLayer(dropped);
    auto *fresh = new FixedLayer;
    // The second b and the null are skipped, which leaves b, fresh, a. The new layer is adopted as
    // if added, and the one that is not in the list is deleted.
    plot.setLayerOrder({ b, fresh, a, b, nullptr });
    EXPECT_EQ(plot.layers(), QVector<TvlPlotLayer *>({ b, fresh, a }));
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(fresh->parent(), &plot);
    // A successful disconnect shows that the adopted layer's update signal had been connected to
    // the view.
    EXPECT_TRUE(QObject::disconnect(
        fresh, qOverload<Rect2D>(&TvlPlotLayer::HasUpdate), &plot, &TvlPlotNew::OnLayerUpdate));
}
