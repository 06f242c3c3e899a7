#include "viewlayers/GridViewLayer.h"

#include "GridFixtures.h"
#include "grid/Grid.h"
#include "view/View2DNew.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMutex>

using Tvl::Grid::Grid;
using Tvl::Grid::ViewProperties;
using Tvl::Math::Point3D;
using Tvl::View::View2DNew;
using Tvl::ViewLayers::GridViewLayer;
using namespace Tvl::ViewLayers::Testing;

namespace {

// A 256 x 256 pixel plan view of 256 x 256 m around (128, 128): one pixel a cell.
class GridViewOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        placeOrigin(grid);
        plot.resize(256, 256);
        ViewProperties properties;
        properties.colorMaps.setAll("Grayscale-Inverted", false, Qt::blue, Qt::red);
        layer = new GridViewLayer(&grid, &mutex);
        layer->setViewProperties(&properties, nullptr);
        plot.addLayer(layer);
    }

    QImage show(double heading, const char *name)
    {
        plot.setView(Point3D(128.0, 128.0, 0.0), 256.0, 256.0, heading);
        plot.replot(true);
        const QImage image = plot.grab().toImage();
        if (qEnvironmentVariableIsSet("TVL_SAVE_IMAGES"))
            image.save(QString::fromLocal8Bit(qgetenv("TVL_SAVE_IMAGES")) + "/" + name + ".png");
        return image;
    }

    Grid grid;
    QMutex mutex { QMutex::Recursive };
    View2DNew plot;
    GridViewLayer *layer = nullptr;
};

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

TEST_F(GridViewOnScreenTest, FlatGridInDefaultShading)
{
    // Mean 0 is the top of the default range: the last colour of the inverted grey scale,
    // white, half mixed with the flat shade of a 30° sun (0.499 gives 127 / 2).
    fillCells(grid, 0, 0, 128, 128, 256, [](double, double) { return 0.0; });
    const QImage image = show(0.0, "grid-flat");
    EXPECT_EQ(at(image, 64, 64), QColor(191, 191, 191));
    EXPECT_EQ(at(image, 1, 1), QColor(191, 191, 191));
    EXPECT_EQ(at(image, 126, 126), QColor(191, 191, 191));
    // South of the grid and east of it: the view's background.
    EXPECT_EQ(at(image, 64, 192), QColor(160, 160, 164));
    EXPECT_EQ(at(image, 192, 64), QColor(160, 160, 164));
}

TEST_F(GridViewOnScreenTest, TurnedViewShowsEastUp)
{
    fillCells(grid, 0, 0, 0, 256, 256, [](double x, double y) {
        // A deep block east of the centre.
        return x > 200 && x < 230 && y > 113 && y < 143 ? -20.0 : 0.0;
    });
    const QImage north = show(0.0, "grid-feature-north-up");
    EXPECT_LT(at(north, 215, 128).red(), 150);
    EXPECT_EQ(at(north, 128, 40), QColor(191, 191, 191));

    const QImage east = show(90.0, "grid-feature-east-up");
    // 87 m east of the centre lies 87 pixels above it.
    EXPECT_LT(at(east, 128, 128 - 87).red(), 150);
    EXPECT_EQ(at(east, 128 + 87, 128), QColor(191, 191, 191));
    EXPECT_EQ(at(east, 128, 128 + 87), QColor(191, 191, 191));
}

TEST_F(GridViewOnScreenTest, RampRisingNorthWithoutSeams)
{
    // 2 x 2 partitions rising 30 m from south to north.
    fillCells(grid, 0, 0, 0, 256, 256, [](double, double y) { return -30.0 + 30.0 * y / 256.0; });
    const QImage image = show(0.0, "grid-ramp");
    // Higher is lighter in the inverted grey scale: north is at the top.
    EXPECT_GT(at(image, 64, 10).red(), at(image, 64, 245).red() + 50);
    // Across the border between partition columns (x = 128) a screen row does not change.
    for (int y : { 20, 100, 127, 128, 200 }) {
        const QColor reference = at(image, 100, y);
        for (int x : { 126, 127, 128, 129, 160 })
            EXPECT_EQ(at(image, x, y), reference) << x << ", " << y;
    }
    // Across the border between partition rows (y = 128) the lightness steps as elsewhere.
    for (int x : { 5, 127, 128, 250 }) {
        for (int y = 120; y < 136; ++y) {
            const int step = at(image, x, y).red() - at(image, x, y + 1).red();
            EXPECT_GE(step, 0) << x << ", " << y;
            EXPECT_LE(step, 1) << x << ", " << y;
        }
    }
}
