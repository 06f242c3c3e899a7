#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoTiffLayer.h"

#include "view/View2DNew.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::View::View2DNew;
using Tvl::ViewLayers::FeatureLayer;
using Tvl::ViewLayers::FeatureLayerSettings;
using Tvl::ViewLayers::GeoTiffLayer;

namespace {

// gdalinfo: the grey (200) raster covers 500000..504500 E, 5757900..5760000 N.
class MapLayersOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot.resize(300, 300);
        raster = new GeoTiffLayer();
        plot.addLayer(raster);
        raster->load(QStringLiteral(TVL_TEST_DATA_DIR "/geotiff/big4500x2100.tif"), Qt::white,
            false, true, 100, false);
        QElapsedTimer timer;
        timer.start();
        while (raster->isLoading() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        features = new FeatureLayer();
        FeatureLayerSettings options;
        options.gridLinesVisible = false;
        options.colorScaleVisible = false;
        features->applySettings(options.toVariantMap());
        plot.addLayer(features);
    }

    QImage show(const Point3D &centre, double side, double heading, const QString &name)
    {
        plot.setView(centre, side, side, heading);
        plot.replot(true);
        const QImage image = plot.grab().toImage();
        if (qEnvironmentVariableIsSet("TVL_SCREENSHOT_DIR"))
            image.save(qEnvironmentVariable("TVL_SCREENSHOT_DIR") + "/" + name + ".png");
        return image;
    }

    // Bounding box of the dark arrow pixels in the bottom-left corner.
    static QRect arrowBox(const QImage &image)
    {
        QRect box;
        for (int y = image.height() - 60; y < image.height(); ++y)
            for (int x = 0; x < 60; ++x)
                if (QColor(image.pixel(x, y)).value() < 60)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    View2DNew plot;
    GeoTiffLayer *raster = nullptr;
    FeatureLayer *features = nullptr;
};

} // namespace

TEST_F(MapLayersOnScreenTest, RasterUnderTheFurnitureAtTwoScales)
{
    ASSERT_FALSE(raster->isLoading());
    // 15 m a pixel: the raster's east edge (504500 E) crosses the view at x = 150 + 2250/15.
    const QImage wide = show(Point3D(502250.0, 5758950.0, 0.0), 4500.0, 0.0, "map-wide");
    EXPECT_EQ(QColor(wide.pixel(150, 150)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(wide.pixel(100, 120)), QColor(200, 200, 200));
    // North of the raster (5760000 N lies 70 px above the centre): the view's background.
    EXPECT_NE(QColor(wide.pixel(150, 60)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(wide.pixel(150, 90)), QColor(200, 200, 200));

    // 1 m a pixel around the raster's north-west corner: raster only in the south-east quarter.
    const QImage close = show(Point3D(500000.0, 5760000.0, 0.0), 300.0, 0.0, "map-close");
    EXPECT_EQ(QColor(close.pixel(225, 225)), QColor(200, 200, 200));
    EXPECT_NE(QColor(close.pixel(75, 225)), QColor(200, 200, 200));
    EXPECT_NE(QColor(close.pixel(225, 75)), QColor(200, 200, 200));
    EXPECT_EQ(QColor(close.pixel(152, 152)), QColor(200, 200, 200));
    EXPECT_NE(QColor(close.pixel(147, 147)), QColor(200, 200, 200));
}

TEST_F(MapLayersOnScreenTest, NorthArrowTurnsWithTheView)
{
    const Point3D centre(502250.0, 5758950.0, 0.0);
    const QRect upright = arrowBox(show(centre, 1000.0, 0.0, "map-arrow-0"));
    const QImage turnedImage = show(centre, 1000.0, 90.0, "map-arrow-90");
    const QRect turned = arrowBox(turnedImage);
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_GT(upright.height(), upright.width());
    EXPECT_GT(turned.width(), turned.height());
    // The raster turns too: at heading 90 east is up, and the view still lies inside it.
    EXPECT_EQ(QColor(turnedImage.pixel(150, 150)), QColor(200, 200, 200));
}
