/*
 * Checks PlotOverlay by rendering it into a pixmap and counting the pixels that are not
 * transparent. The drawing cases add items through addItem, call render with a view and then read
 * pixmap(); a change made to an item shows up with the next render. addItem hands back a shared
 * pointer, through which the tests go on changing what the overlay draws.
 */
#include "view/overlays/PlotOverlay.h"
#include "util/ViewPortInfo.h"
#include "view/overlays/OverlayPoly.h"
#include "view/overlays/OverlayText.h"

#include <QImage>

#include <gtest/gtest.h>

using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using namespace Tvl::View;

namespace {

// World 0..100 in x and y shown on 100 x 100 pixels: world (x, y) is pixel (x, 100 - y).
ViewPortInfo view(double worldSize = 100.0, int pixels = 100)
{
    return ViewPortInfo(Rect2D(0.0, worldSize, worldSize, 0.0), QSize(pixels, pixels));
}

// Any alpha above zero counts, so faint edge pixels are included. The expected counts are
// therefore bounds, except where nothing at all may be drawn.
int countColoured(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return n;
}

// The first corner is repeated at the end to close the outline. The raw pointer is meant to go
// straight into addItem, whose shared pointer manages it from then on.
OverlayPoly *square(double x0, double y0, double x1, double y1)
{
    return new OverlayPoly(
        QPolygonF(QVector<QPointF> { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 }, { x0, y0 } }));
}

} // namespace

TEST(PlotOverlayTest, ItemDefaults)
{
    OverlayPoly poly;
    EXPECT_EQ(poly.id(), 0);
    EXPECT_EQ(poly.value2(), 0);
    EXPECT_TRUE(poly.isVisible());
    EXPECT_EQ(poly.pen().color(), QColor(Qt::black));
    EXPECT_TRUE(poly.pen().isCosmetic());
    EXPECT_EQ(poly.brush().style(), Qt::NoBrush);
    EXPECT_EQ(poly.marker(), OverlayItem::Marker(0, 0));
    EXPECT_FALSE(poly.hasGeometry());
    EXPECT_TRUE(poly.bounds().isNull());
}

TEST(PlotOverlayTest, AZeroSizedViewKeepsThePreviousPixmap)
{
    PlotOverlay overlay;
    overlay.addItem(square(10, 10, 90, 90));
    overlay.render(view());
    // The cache key changes when a pixmap is repainted or replaced, so an equal key shows that
    // render left it alone, which an equal size would not.
    const qint64 key = overlay.pixmap().cacheKey();
    ASSERT_EQ(overlay.pixmap().size(), QSize(100, 100));
    overlay.render(ViewPortInfo(Rect2D(0, 100, 100, 0), QSize(0, 50)));
    EXPECT_EQ(overlay.pixmap().cacheKey(), key);
    overlay.render(ViewPortInfo());
    EXPECT_EQ(overlay.pixmap().cacheKey(), key);
}

TEST(PlotOverlayTest, BoundsOutsideTheViewSkipTheItem)
{
    PlotOverlay overlay;
    auto outside
        = std::static_pointer_cast<OverlayPoly>(overlay.addItem(square(200, 200, 250, 250)));
    overlay.render(view());
    EXPECT_EQ(countColoured(overlay.pixmap().toImage()), 0);

    // Null bounds: always drawn. Here with a line reaching into the view.
    auto reaching = std::static_pointer_cast<OverlayPoly>(
        overlay.addItem(new OverlayPoly(QPolygonF(QVector<QPointF> { { 50, 50 }, { 300, 300 } }))));
    overlay.render(view());
    // The visible part runs from pixel (50, 50) to the corner (100, 0), about 50 pixels; 40 leaves
    // room for rounding.
    EXPECT_GT(countColoured(overlay.pixmap().toImage()), 40);

    // With the line hidden just the square outside the view is left, and it must stay undrawn
    // after its bounds are recomputed.
    reaching->setVisible(false);
    outside->updateBounds();
    EXPECT_FALSE(outside->bounds().isNull());
    overlay.render(view());
    EXPECT_EQ(countColoured(overlay.pixmap().toImage()), 0);
    overlay.clear();
    EXPECT_FALSE(overlay.hasItems());
}

TEST(PlotOverlayTest, NoPenDrawsOnlyMarkersOfFixedPixelSize)
{
    // The two points lie 10 pixels apart on each axis at world size 100 and 40 pixels at 25.
    // Markers that grew with the zoom would break the upper limit.
    for (double worldSize : { 100.0, 25.0 }) {
        PlotOverlay overlay;
        auto item = overlay.addItem(
            new OverlayPoly(QPolygonF(QVector<QPointF> { { 10, 10 }, { 20, 20 } })));
        QPen pen(Qt::red);
        pen.setStyle(Qt::NoPen);
        item->setPen(pen);
        item->setBrush(QBrush(Qt::red));
        item->setMarker({ 1, 4 });
        overlay.render(view(worldSize));
        const QImage image = overlay.pixmap().toImage();
        // Two squares of 4 x 4 pixels (edge pixels may round to 5).
        const int n = countColoured(image);
        EXPECT_GE(n, 2 * 16) << worldSize;
        EXPECT_LE(n, 2 * 25) << worldSize;
    }
}

// World (0, 0) is a valid place, so an unset position has to be told from it by hasGeometry, not
// by zero coordinates.
TEST(PlotOverlayTest, TextAtTheOriginIsDrawn)
{
    PlotOverlay overlay;
    auto text = std::static_pointer_cast<OverlayText>(overlay.addItem(new OverlayText("Origin")));
    EXPECT_FALSE(text->hasGeometry());
    overlay.render(view());
    EXPECT_EQ(countColoured(overlay.pixmap().toImage()), 0);

    // World (0, 50) is pixel (0, 50): the text starts at the left edge.
    text->setPosition(QPointF(0.0, 50.0));
    overlay.render(view());
    EXPECT_GT(countColoured(overlay.pixmap().toImage()), 10);

    // A view centred on the origin.
    text->setPosition(QPointF(0.0, 0.0));
    overlay.render(ViewPortInfo(Rect2D(-50, 50, 50, -50), QSize(100, 100)));
    EXPECT_GT(countColoured(overlay.pixmap().toImage()), 10);
}
