/*
 * Checks a layer that takes contour settings but keeps none of them, and that paints nothing and
 * has no extent. Built without a plot it stands alone with its grid hidden; built on a QCustomPlot
 * it shows the grids of both axes.
 */
#include "viewlayers/ContourLayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::ContourLayer;

TEST(ContourLayerTest, RestoredLayerKeepsOnlyTheCommonSettings)
{
    ContourLayer layer;
    EXPECT_EQ(layer.layerSettings().Type, 10);
    EXPECT_TRUE(layer.layerSettings().Visible);
    EXPECT_TRUE(layer.layerSettings().ReadOnly);
    EXPECT_TRUE(layer.layerSettings().properties.isEmpty());
    // Both keys carry values, so the empty maps below show that applySettings drops them.
    layer.applySettings({ { "GridLinePen", "1;0;0;255;255" }, { "Levels", 12 } });
    EXPECT_TRUE(layer.settings().isEmpty());
    EXPECT_TRUE(layer.getLayerSettings().properties.isEmpty());
}

TEST(ContourLayerTest, DrawsNothingAndHasNoExtent)
{
    ContourLayer layer;
    EXPECT_FALSE(layer.isOnPlot());
    EXPECT_FALSE(layer.plot().xAxis->grid()->visible());
    EXPECT_TRUE(layer.boundingRect().isNull());
    layer.updateViewPort(ViewPortInfo(Rect2D(0, 100, 100, 0), QSize(50, 50)));
    // The image starts out with all pixels zero, so a single visible stroke would fail the
    // comparison below.
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.paint(&painter);
    painter.end();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixel(x, y), 0u);
}

TEST(ContourLayerTest, OnAnAxisPlotTheGridsAreShown)
{
    QCustomPlot plot;
    auto *layer = new ContourLayer(&plot);
    EXPECT_TRUE(layer->isOnPlot());
    EXPECT_TRUE(layer->plot().xAxis->grid()->visible());
    EXPECT_TRUE(layer->plot().yAxis->grid()->visible());
}
