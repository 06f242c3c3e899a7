/*
 * Paints a small test layer into images and checks pixels and hook counts, to pin down how the
 * base layer maps its plot onto a view port. updateViewPort sizes the plot and records its
 * picture; paint then puts that picture on the device and calls the overlay hook. View ports that
 * cannot be used must leave the last recorded picture and size in place, which several tests check
 * by painting again afterwards.
 */
#include "viewlayers/QCustomPlotLayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::QCustomPlotLayer;

namespace {

// Fills one world rectangle in red and counts the hooks.
class BoxLayer : public QCustomPlotLayer
{
public:
    // The plot owns the item once it is constructed with it, so the layer does not delete it. The
    // grid is hidden so that pixels outside the box stay transparent.
    explicit BoxLayer(const Rect2D &box)
    {
        setGridVisible(false);
        m_item = new QCPItemRect(&m_plot);
        m_item->setPen(Qt::NoPen);
        m_item->setBrush(QBrush(Qt::red));
        // Item positions are in plot coordinates by default, so the box is given in world units
        // and follows the axes.
        m_item->topLeft->setCoords(box.left, box.top);
        m_item->bottomRight->setCoords(box.right, box.bottom);
    }
    void applySettings(const QVariantMap &) override { }
    QVariantMap settings() const override { return {}; }

    int prepared = 0;
    int updated = 0;
    int rebuilt = 0;
    int overlays = 0;

protected:
    // prepareViewPort and viewPortUpdated are counted apart because a view port can be prepared
    // and then turned down; their difference shows where the layer stopped.
    void rebuildContent() override { ++rebuilt; }
    void prepareViewPort(ViewPortInfo &) override { ++prepared; }
    void viewPortUpdated(ViewPortInfo &) override { ++updated; }
    void paintOverlay(QPainter *) override { ++overlays; }

private:
    QCPItemRect *m_item = nullptr;
};

// The image starts transparent, so a pixel with alpha 0 is one the layer did not touch.
QImage paintLayer(QCustomPlotLayer &layer, const QSize &size, double dpiFactor = 1.0)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (dpiFactor != 1.0) {
        // This changes the resolution the device reports, not its number of pixels. It has to be
        // set before the painter is opened on the image.
        image.setDotsPerMeterX(qRound(image.dotsPerMeterX() * dpiFactor));
        image.setDotsPerMeterY(qRound(image.dotsPerMeterY() * dpiFactor));
    }
    QPainter painter(&image);
    layer.paint(&painter);
    return image;
}

// The limits allow for slight blending, but a pixel that is half transparent, with alpha near 127,
// does not pass.
bool isRed(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() < 50 && c.alpha() > 200;
}

} // namespace

// 1 px a metre over 0..200 x 0..100: the box 50..70 x 20..40 covers columns 50..69 and
// rows 60..79 (y down the screen).
TEST(QCustomPlotLayerTest, PictureLandsOnTheWorldRectangle)
{
    // Rect2D takes left, top, right, bottom with north as the top, so this is x 50..70 and y
    // 20..40.
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    const ViewPortInfo vp(Rect2D(0, 100, 200, 0), QSize(200, 100));
    EXPECT_TRUE(layer.updateViewPort(vp));
    EXPECT_EQ(layer.plot().size(), QSize(200, 100));
    EXPECT_EQ(layer.prepared, 1);
    EXPECT_EQ(layer.updated, 1);

    const QImage image = paintLayer(layer, QSize(200, 100));
    // At 1 px a metre the row is 100 - y, so the box's centre (60, 30) is at pixel (60, 70). The
    // next two samples lie just inside opposite corners, and the transparent ones left of, above
    // and below the box.
    EXPECT_TRUE(isRed(image, 60, 70));
    EXPECT_TRUE(isRed(image, 51, 61));
    EXPECT_TRUE(isRed(image, 68, 78));
    EXPECT_EQ(image.pixelColor(45, 70).alpha(), 0);
    EXPECT_EQ(image.pixelColor(60, 55).alpha(), 0);
    EXPECT_EQ(image.pixelColor(60, 85).alpha(), 0);
    EXPECT_EQ(layer.overlays, 1);
}

// Heading 90: east is up the screen, so a box 30 m east of the centre sits 30 px above it.
TEST(QCustomPlotLayerTest, TurnedViewShowsThePlotTurned)
{
    BoxLayer layer(Rect2D(125, 55, 135, 45));
    const ViewPortInfo vp(Point3D(100, 50, 0), 200, 200, 90.0, QSize(200, 200));
    layer.updateViewPort(vp);
    const QImage image = paintLayer(layer, QSize(200, 200));
    EXPECT_TRUE(isRed(image, 100, 70));
    // Pixel (130, 100) would be red if the plot were not turned, and (100, 130) if it were turned
    // the wrong way.
    EXPECT_FALSE(isRed(image, 130, 100));
    EXPECT_FALSE(isRed(image, 100, 130));
}

TEST(QCustomPlotLayerTest, ViewPortWithoutScreenSizeChangesNothing)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    const ViewPortInfo vp(Rect2D(0, 100, 200, 0), QSize(200, 100));
    layer.updateViewPort(vp);
    // Zero width and zero height are tried separately. Both calls return true, yet neither hook
    // runs and the earlier view port and picture stay.
    for (const QSize size : { QSize(0, 100), QSize(200, 0) }) {
        EXPECT_TRUE(layer.updateViewPort(ViewPortInfo(Rect2D(0, 10, 20, 0), size)));
    }
    EXPECT_EQ(layer.prepared, 1);
    EXPECT_EQ(layer.updated, 1);
    EXPECT_EQ(layer.viewPort().screenSize(), QSize(200, 100));
    EXPECT_TRUE(isRed(paintLayer(layer, QSize(200, 100)), 60, 70));
}

// A world area without width gives no pixels per unit, so the plot would be 0 px wide.
TEST(QCustomPlotLayerTest, WorldTooSmallIsPreparedButNotRecorded)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    const ViewPortInfo vp(Rect2D(0, 100, 200, 0), QSize(200, 100));
    layer.updateViewPort(vp);
    layer.updateViewPort(ViewPortInfo(Rect2D(5, 100, 5, 0), QSize(100, 100)));
    // The prepare hook has run for the refused view port too, so an override must cope with a
    // world area of zero width. The update hook runs only for the one that was recorded.
    EXPECT_EQ(layer.prepared, 2);
    EXPECT_EQ(layer.updated, 1);
    EXPECT_EQ(layer.plot().size(), QSize(200, 100));
    EXPECT_EQ(layer.viewPort().screenSize(), QSize(200, 100));
    EXPECT_TRUE(isRed(paintLayer(layer, QSize(200, 100)), 60, 70));
}

TEST(QCustomPlotLayerTest, PaintBeforeAnyViewPortOnlyCallsTheOverlay)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    // There is no picture yet, but the overlay hook is still called, so an override cannot count
    // on a view port having been set.
    const QImage image = paintLayer(layer, QSize(50, 50));
    EXPECT_EQ(layer.overlays, 1);
    // ASSERT ends the test at the first painted pixel, where EXPECT could report up to 2500 of
    // them.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0);
}

TEST(QCustomPlotLayerTest, RefreshRebuildsAndRecordsAgain)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    layer.updateViewPort(ViewPortInfo(Rect2D(0, 100, 200, 0), QSize(200, 100)));
    // refresh rebuilds the content and records again for the view port already held, so updated
    // goes from 1 to 2 without another updateViewPort.
    layer.refresh();
    EXPECT_EQ(layer.rebuilt, 1);
    EXPECT_EQ(layer.updated, 2);
    EXPECT_EQ(layer.boundingRect(), Rect2D());
    EXPECT_EQ(layer.paintPass(), 1);
}

// A device of twice the screen's resolution (a printer page): the picture still lands on the
// layer's view port, which is given in that device's pixels.
TEST(QCustomPlotLayerTest, DeviceOfDoubleResolutionKeepsThePictureInPlace)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    layer.updateViewPort(ViewPortInfo(Rect2D(0, 100, 200, 0), QSize(200, 100)));
    // Scaling by the resolution would move the box to columns 25..34 or 100..139 and leave column
    // 60 empty.
    const QImage image = paintLayer(layer, QSize(200, 100), 2.0);
    EXPECT_TRUE(isRed(image, 60, 70));
    EXPECT_EQ(image.pixelColor(45, 70).alpha(), 0);
    EXPECT_EQ(image.pixelColor(80, 70).alpha(), 0);
}

TEST(QCustomPlotLayerTest, GridPenGoesToAllThreeGridPens)
{
    BoxLayer layer(Rect2D(50, 40, 70, 20));
    const QPen pen(Qt::blue, 3.0);
    layer.setGridPen(pen);
    // Both axes have a grid of their own with three pens each, so a pen set on one alone would
    // show here.
    for (QCPAxis *axis : { layer.plot().xAxis, layer.plot().yAxis }) {
        EXPECT_EQ(axis->grid()->pen(), pen);
        EXPECT_EQ(axis->grid()->zeroLinePen(), pen);
        EXPECT_EQ(axis->grid()->subGridPen(), pen);
        // Setting a pen must not bring back the grid that the constructor switched off.
        EXPECT_FALSE(axis->grid()->visible());
        EXPECT_FALSE(axis->tickLabels());
    }
}
