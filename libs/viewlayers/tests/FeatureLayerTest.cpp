/*
 * Checks the layer that draws grid lines with labels, a north arrow and a colour scale over a
 * view. Settings and the record of a grid layer feed it; updateViewPort then works out the lines,
 * the turned arrow and the scale image, and paint puts them on the screen. Most tests therefore
 * read the prepared parts right after updateViewPort, and the last one looks at painted pixels.
 */
#include "viewlayers/FeatureLayer.h"

#include "grid/view/ViewProperties.h"
#include "util/widgets/PenText.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cfloat>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::View::LayerSettings;
using Tvl::ViewLayers::FeatureLayer;
using Tvl::ViewLayers::FeatureLayerSettings;

namespace {

// Pen colour, side and size factor differ from the defaults, so a test can tell taken settings
// from untouched ones.
QVariantMap changedSettings()
{
    FeatureLayerSettings s;
    s.gridLinePen = QPen(Qt::red, 3.0);
    s.colorScaleRight = false;
    s.northArrowVisible = false;
    s.colorScaleSizeFactor = 0.25;
    return s.toVariantMap();
}

// A square view whose grid spacing comes out near the wanted one: the spacing is about
// 4 cm of screen in world units.
ViewPortInfo viewWithSpacing(double spacing, double heading = 0.0)
{
    // The probe serves only for its pixels per metre. With 4000 of them, 4 cm are 160 pixels; a
    // spacing of 200 then needs 1.25 units a pixel, and the 400 pixels span 500 units.
    ViewPortInfo probe(Rect2D(0, 100, 100, 0), QSize(400, 400));
    const double unitsPerPixel = spacing / (probe.pixelsPerMeter() * 0.04);
    const double side = 400 * unitsPerPixel;
    return ViewPortInfo(Point3D(1000.0, 2000.0, 0.0), side, side, heading, QSize(400, 400));
}

QImage draw(FeatureLayer &layer, const ViewPortInfo &vp)
{
    // Has to come before paint, which draws what is prepared here for this view port.
    layer.updateViewPort(vp);
    QImage image(vp.screenSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer.paint(&painter);
    return image;
}

void saveScreenshot(const QImage &image, const QString &name)
{
    // Without the variable nothing is written, so normal runs leave no files behind.
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + ".png"));
}

} // namespace

TEST(FeatureLayerTest, ConstructedLayerIsReadOnlyKindFiveWithDefaults)
{
    FeatureLayer layer;
    const LayerSettings &record = layer.layerSettings();
    EXPECT_EQ(record.Type, 5);
    EXPECT_TRUE(record.Visible);
    EXPECT_TRUE(record.ReadOnly);
    EXPECT_EQ(record.properties, layer.settings());
    const QVariantMap map = layer.settings();
    EXPECT_EQ(map.size(), 8);
    EXPECT_EQ(Tvl::Util::textToPen(map.value("GridLinePen").toString()).color(), Qt::black);
    EXPECT_TRUE(map.value("ColorScaleRight").toBool());
    EXPECT_DOUBLE_EQ(map.value("ColorScaleSizeFactor").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(map.value("ColorScaleFixedInterval").toDouble(), 1.0);
    EXPECT_TRUE(layer.customFlag());
    EXPECT_EQ(layer.paintPass(), 0);
    EXPECT_FALSE(layer.plot().xAxis->grid()->visible());
}

TEST(FeatureLayerTest, IncompleteSettingsChangeNothing)
{
    QVariantMap noPen = changedSettings();
    noPen.remove("GridLinePen");
    QVariantMap emptyPen = changedSettings();
    emptyPen["GridLinePen"] = QString();
    QVariantMap penOnly = changedSettings();
    penOnly.remove("ColorScaleVisible");
    // The layer takes all or nothing: a missing pen, an empty pen text and a pen without the other
    // keys each leave its settings as they were.
    for (const QVariantMap &map : { noPen, emptyPen, penOnly }) {
        FeatureLayer layer;
        const QVariantMap before = layer.settings();
        layer.applySettings(map);
        EXPECT_EQ(layer.settings(), before);
    }
    FeatureLayerSettings s;
    // The settings object itself is not all or nothing: it has already taken the red pen when the
    // missing key makes it fail, and colorScaleRight keeps its default although the map says
    // false. Code that must not end up half changed has to read into a separate object.
    EXPECT_FALSE(s.fromVariantMap(penOnly));
    EXPECT_EQ(s.gridLinePen.color(), Qt::red);
    EXPECT_TRUE(s.colorScaleRight);
}

TEST(FeatureLayerTest, WholeSettingsAreTakenAndGiveThePlotItsPen)
{
    FeatureLayer layer;
    layer.applySettings(changedSettings());
    EXPECT_EQ(layer.settings(), changedSettings());
    EXPECT_FALSE(layer.featureSettings().colorScaleRight);
    EXPECT_EQ(layer.plot().xAxis->grid()->pen().color(), Qt::red);
    // The pen reaches the plot's grid although that grid stays hidden; the layer holds its own
    // lines in gridLines.
    EXPECT_FALSE(layer.plot().xAxis->grid()->visible());
}

TEST(FeatureLayerTest, ScaleDecimalsFollowTheRange)
{
    // The smaller the range, the more decimals: a range of 0.5 gets three, 10 only one.
    EXPECT_EQ(FeatureLayer::scaleDecimals(0.0, 0.5), 3);
    EXPECT_EQ(FeatureLayer::scaleDecimals(0.0, 3.0), 2);
    EXPECT_EQ(FeatureLayer::scaleDecimals(0.0, 10.0), 1);
    // The widest possible range is no usable scale and is replaced by -1 to 1.
    const auto bounds = FeatureLayer::scaleBounds(-DBL_MAX, DBL_MAX);
    EXPECT_EQ(bounds.first, -1.0);
    EXPECT_EQ(bounds.second, 1.0);
}

TEST(FeatureLayerTest, GridLayerSettingsGiveTheScaleItsRangeAndColours)
{
    Tvl::Grid::ViewProperties properties;
    properties.activeAttribute = 1;
    properties.heightMin = 0.0;
    properties.heightMax = 0.5;
    properties.shading = false;
    // The flag is the inversion, and the two colours are those below and above the range, as the
    // checks at the end show.
    properties.colorMaps.setAll("Rainbow", true, Qt::green, Qt::magenta);
    LayerSettings grid;
    grid.Type = 1;
    grid.properties = properties.toVariantMap();

    FeatureLayer layer;
    LayerSettings geoTiff = grid;
    // Same properties, other type: the record must be passed over, so the range keeps its start
    // value of -20 and the scale stays grey.
    geoTiff.Type = 2;
    layer.applyLayerSettings(geoTiff);
    EXPECT_EQ(layer.rangeMin(), -20.0);
    EXPECT_TRUE(layer.scaleGreyed());

    layer.applyLayerSettings(grid);
    EXPECT_EQ(layer.rangeMin(), 0.0);
    EXPECT_EQ(layer.rangeMax(), 0.5);
    EXPECT_FALSE(layer.scaleGreyed());
    EXPECT_TRUE(layer.colorMap().isInverted());
    EXPECT_EQ(layer.colorMap().underflowColor(), QColor(Qt::green));
    EXPECT_EQ(layer.colorMap().overflowColor(), QColor(Qt::magenta));
    // Without a colour map in the properties the first built-in map is used.
    EXPECT_TRUE(layer.colorMap().hasStops());
}

TEST(FeatureLayerTest, GridSpacingSetsTheLabelDecimals)
{
    FeatureLayer layer;
    layer.updateViewPort(viewWithSpacing(0.5));
    EXPECT_EQ(layer.labelDecimals(), 1);
    ASSERT_GE(layer.gridLines().size(), 4u);
    const auto &a = layer.gridLines()[0];
    const auto &b = layer.gridLines()[1];
    EXPECT_TRUE(a.isEasting);
    // The first two lines are neighbouring eastings, so their difference is the spacing itself.
    EXPECT_NEAR(b.value - a.value, 0.5, 1e-9);

    layer.updateViewPort(viewWithSpacing(200.0));
    EXPECT_EQ(layer.labelDecimals(), 0);
    EXPECT_NEAR(layer.gridLines()[1].value - layer.gridLines()[0].value, 200.0, 1e-9);
    // Eastings every 200 m: 1000 E is on the view's centre column.
    bool centre = false;
    // The view is 400 pixels wide and centred on 1000 E, so that line belongs on column 200. Both
    // ends are compared, which also proves the line vertical. Multiples of 200 are exact in a
    // double, hence the plain comparison of the value.
    for (const auto &line : layer.gridLines())
        if (line.isEasting && line.value == 1000.0)
            centre = std::abs(line.line.x1() - 200.0) < 0.5 && std::abs(line.line.x2() - 200.0) < 0.5;
    EXPECT_TRUE(centre);
}

// The arrow is scaled by 0.8; turned by 90 degrees it lies on its side.
TEST(FeatureLayerTest, NorthArrowTurnsWithTheView)
{
    FeatureLayer layer;
    layer.updateViewPort(viewWithSpacing(10.0, 0.0));
    const QSize upright = layer.turnedArrow().size();
    // 32 by 48 pixels times 0.8 give about 26 by 38; the tolerance covers the rounding to whole
    // pixels.
    EXPECT_NEAR(upright.width(), 32 * 0.8, 1.0);
    EXPECT_NEAR(upright.height(), 48 * 0.8, 1.0);
    layer.updateViewPort(viewWithSpacing(10.0, 90.0));
    EXPECT_NEAR(layer.turnedArrow().width(), upright.height(), 2.0);
    EXPECT_NEAR(layer.turnedArrow().height(), upright.width(), 2.0);
}

TEST(FeatureLayerTest, ScaleIsRebuiltOnlyWhenNeeded)
{
    FeatureLayer layer;
    layer.updateViewPort(viewWithSpacing(10.0));
    // The cache key changes when an image is replaced or modified, so an equal key after the next
    // update means that the scale was kept.
    const qint64 first = layer.scaleImage().cacheKey();
    // The default size factor of 0.5 takes half of the 400 pixel rows; the changed settings with
    // 0.25 give 100.
    EXPECT_EQ(layer.scaleImage().height(), 200);
    layer.updateViewPort(viewWithSpacing(20.0));
    EXPECT_EQ(layer.scaleImage().cacheKey(), first);
    layer.applySettings(changedSettings());
    // New settings only drop the image. It is built again by the next updateViewPort, so there is
    // no scale in between.
    EXPECT_TRUE(layer.scaleImage().isNull());
    layer.updateViewPort(viewWithSpacing(20.0));
    EXPECT_EQ(layer.scaleImage().height(), 100);
}

TEST(FeatureLayerTest, DrawsLinesArrowAndScale)
{
    FeatureLayer layer;
    // Without a grid's colours the scale has no stops and stays white.
    Tvl::Grid::ViewProperties properties;
    LayerSettings grid;
    grid.Type = 1;
    grid.properties = properties.toVariantMap();
    layer.applyLayerSettings(grid);
    // Besides upright and a quarter turn, 30 degrees covers lines that run parallel to neither
    // screen edge.
    for (const double heading : { 0.0, 90.0, 30.0 }) {
        const QImage image = draw(layer, viewWithSpacing(50.0, heading));
        saveScreenshot(image, QStringLiteral("FeatureLayer-%1").arg(heading));
        // The colour scale at the right edge, centred in height.
        const int x = static_cast<int>(400 - 1.5 * layer.scaleImage().width())
            + layer.scaleImage().width() / 2;
        // x is the middle of the scale, whose left edge lies one and a half widths from the right:
        // a width of 40 would give 340 + 20 = 360.
        EXPECT_NE(image.pixelColor(x, 200), QColor(Qt::white)) << heading;
        // Labels (black at alpha 150, grey on white; the lines are black) along the bottom.
        bool labelled = false;
        for (int y = 380; y < 400; ++y)
            for (int xx = 40; xx < 300; ++xx) {
                // Black at alpha 150 over white comes out near 105, so the band from 80 to 140
                // takes in label text but neither the black lines nor the background.
                const int v = image.pixelColor(xx, y).value();
                labelled = labelled || (v > 80 && v < 140);
            }
        EXPECT_TRUE(labelled) << heading;
        // The arrow in the bottom-left corner.
        bool dark = false;
        for (int y = 376; y < 400; ++y)
            for (int xx = 0; xx < 32; ++xx)
                dark = dark || image.pixelColor(xx, y).value() < 60;
        EXPECT_TRUE(dark) << heading;
    }
}
