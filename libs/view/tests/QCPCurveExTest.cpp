/*
 * Tests QCPCurveEx inside a real QCustomPlot, partly through its data and ranges and partly by
 * looking at single pixels of the drawn picture. The fixture sets up a plot with fixed margins, no
 * grid and a white background, so that red pixels can come from the curve alone. Picture tests
 * call image() first and then look up plot coordinates in the result, since coordToPixel follows
 * the layout made by the last drawing.
 */
#include "view/QCPCurveEx.h"

#include <gtest/gtest.h>

namespace {

class CurveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot.resize(220, 220);
        // Automatic margins would depend on the tick labels and their font. With 10 pixels on each
        // side the 220 pixel picture keeps 200 pixels for 100 units, so coordinate 50 falls on
        // pixel 110.
        plot.axisRect()->setAutoMargins(QCP::msNone);
        plot.axisRect()->setMargins(QMargins(10, 10, 10, 10));
        plot.xAxis->setRange(0, 100);
        plot.yAxis->setRange(0, 100);
        plot.setBackground(Qt::white);
        plot.xAxis->grid()->setVisible(false);
        plot.yAxis->grid()->setVisible(false);
        curve = new QCPCurveEx(plot.xAxis, plot.yAxis);
        curve->setPen(QPen(Qt::red, 3));
    }

    QImage image()
    {
        plot.replot();
        return plot.toPixmap(220, 220).toImage();
    }

    // White has full green and fails the second condition; the loose limits still accept a
    // slightly blended red. Pass an image taken by image(), because the pixel position comes from
    // the current layout.
    bool redAt(const QImage &img, double x, double y)
    {
        const QColor c = img.pixelColor(
            static_cast<int>(plot.xAxis->coordToPixel(x)), static_cast<int>(plot.yAxis->coordToPixel(y)));
        return c.red() > 150 && c.green() < 100;
    }

    QCustomPlot plot;
    // The plot owns the curve, which registers itself through its axes, so the fixture never
    // deletes it.
    QCPCurveEx *curve = nullptr;
};

} // namespace

TEST_F(CurveTest, DataTakesTheShorterOfKeysAndValues)
{
    curve->setData(QVector<double> { 1, 2, 3, 4, 5 }, QVector<double> { 7, 8, 9 });
    ASSERT_EQ(curve->data().size(), 3);
    EXPECT_EQ(curve->data()[2], QPointF(3, 9));
    curve->addData(10, 11);
    curve->addData(QPointF(12, 13));
    EXPECT_EQ(curve->data().size(), 5);
    // With false as second argument the curve adopts this very vector instead of copying it, which
    // the address comparison shows. The test therefore does not delete it.
    auto *own = new QVector<QPointF> { { 1, 1 } };
    curve->setData(own, false);
    EXPECT_EQ(&curve->data(), own);
    curve->clearData();
    EXPECT_TRUE(curve->data().isEmpty());
    EXPECT_EQ(plot.plottableCount(), 1);
}

// The third value equals the marker -999, so its flag is 0 and it stays out of the value range,
// which remains 50 to 50 instead of reaching down to -999.
TEST_F(CurveTest, InvalidValueCutsTheLineAndLeavesTheRanges)
{
    curve->setData(std::vector<double> { 10, 30, 50, 70, 90 },
        std::vector<double> { 50, 50, -999, 50, 50 }, -999);
    EXPECT_EQ(curve->validFlags(), (std::vector<uint8_t> { 1, 1, 0, 1, 1 }));
    bool found = false;
    const QCPRange values = curve->getValueRange(found);
    EXPECT_TRUE(found);
    EXPECT_EQ(values.lower, 50.0);
    EXPECT_EQ(values.upper, 50.0);
    const QCPRange keys = curve->getKeyRange(found, QCP::sdBoth);
    EXPECT_EQ(keys.lower, 10.0);
    EXPECT_EQ(keys.upper, 90.0);

    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 8));
    // The fast polyline hint is tried both ways, as the gap must appear in either. The samples lie
    // halfway between neighbouring points, 20 pixels from the nearest, out of reach of the 8 pixel
    // discs.
    for (const bool fast : { false, true }) {
        plot.setPlottingHint(QCP::phFastPolylines, fast);
        const QImage img = image();
        EXPECT_TRUE(redAt(img, 20, 50)) << fast;
        EXPECT_TRUE(redAt(img, 80, 50)) << fast;
        // Both segments touching the hidden point are gone.
        EXPECT_FALSE(redAt(img, 40, 50)) << fast;
        EXPECT_FALSE(redAt(img, 60, 50)) << fast;
    }
}

// Point colours belong to points by index, so sorting the data alone would hand them to the wrong
// points. sortData leaves the order as it is until the colours are emptied.
TEST_F(CurveTest, PointsKeepTheirOrderUntilSortedWithoutPerPointVectors)
{
    curve->setData(QVector<double> { 3, 1, 2 }, QVector<double> { 0, 0, 0 });
    curve->setPointColors({ Qt::red, Qt::green, Qt::blue });
    curve->sortData();
    EXPECT_EQ(curve->data()[0].x(), 3.0);
    curve->setPointColors({});
    curve->sortData();
    EXPECT_EQ(curve->data()[0].x(), 1.0);
    EXPECT_EQ(curve->data()[2].x(), 3.0);
}

TEST_F(CurveTest, TwoPointCurveIsPickedNearItsSegment)
{
    curve->setData(QVector<double> { 10, 90 }, QVector<double> { 10, 90 });
    // The replot lays out the axis rect, on which the pixel positions below depend.
    plot.replot();
    const QPointF a(plot.xAxis->coordToPixel(10), plot.yAxis->coordToPixel(10));
    const QPointF b(plot.xAxis->coordToPixel(90), plot.yAxis->coordToPixel(90));
    // Three pixels to the right of the middle of the segment, so the distance from the slanted
    // line is less than 3; on a square axis rect it would be 3 / sqrt(2), about 2.12.
    const QPointF near(plot.xAxis->coordToPixel(50) + 3, plot.yAxis->coordToPixel(50));
    // Distance of the point from the line through a and b, by the cross product.
    const QPointF ab = b - a;
    const QPointF an = near - a;
    const double expected
        = std::abs(ab.x() * an.y() - ab.y() * an.x()) / std::hypot(ab.x(), ab.y());
    const double d = curve->selectTest(near, false);
    EXPECT_NEAR(d, expected, 1e-9);
    EXPECT_GT(d, 1.0);
    EXPECT_LT(curve->selectTest(near, false), plot.selectionTolerance());
    // -1 means no hit: here for a position outside the plot, below for a curve without data, whose
    // pointDistance is 500.
    EXPECT_EQ(curve->selectTest(QPointF(-5, -5), false), -1);
    auto *empty = new QCPCurveEx(plot.xAxis, plot.yAxis);
    EXPECT_EQ(empty->selectTest(near, false), -1);
    EXPECT_EQ(empty->pointDistance(near), 500);
}

TEST_F(CurveTest, SmallScattersBecomeDotsAndColouredPointsTakeTheirColour)
{
    curve->setLineStyle(QCPCurveEx::lsNone);
    curve->setData(QVector<double> { 25, 75 }, QVector<double> { 50, 50 });
    // Half a pixel wide, yet the point must still leave a visible dot in the pen colour.
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 0.5));
    QImage img = image();
    EXPECT_TRUE(redAt(img, 25, 50));
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 12));
    curve->setPointColors({ QColor(0, 0, 255), QColor(0, 200, 0) });
    img = image();
    const QColor left = img.pixelColor(static_cast<int>(plot.xAxis->coordToPixel(25)),
        static_cast<int>(plot.yAxis->coordToPixel(50)));
    const QColor right = img.pixelColor(static_cast<int>(plot.xAxis->coordToPixel(75)),
        static_cast<int>(plot.yAxis->coordToPixel(50)));
    // The centre of a 12 pixel disc is untouched by edge blending, so the colours can be compared
    // exactly.
    EXPECT_EQ(left, QColor(0, 0, 255));
    EXPECT_EQ(right, QColor(0, 200, 0));
    // No line between them.
    EXPECT_EQ(img.pixelColor(static_cast<int>(plot.xAxis->coordToPixel(50)),
                  static_cast<int>(plot.yAxis->coordToPixel(50))),
        QColor(Qt::white));
}
