/*
 * Checks the direction arrows drawn along a survey line and a text item that paints its letters as
 * a filled outline. For the arrows, a view port sets the scale between world units and pixels, and
 * draw() returns one curve for each arrow it adds to the plot. Arrow size and spacing are fixed on
 * the screen, so the tests state line lengths as multiples of the arrow size in world units. The
 * text test renders the plot to an image and counts coloured pixels.
 */
#include "view/LineDirectionDrawing.h"
#include "view/QCPItemTextEx.h"

#include "math/StationedLine.h"
#include "util/ViewPortInfo.h"

#include <qcustomplot.h>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Math::StationedLine;
using Tvl::Util::ViewPortInfo;
using Tvl::View::LineDirectionDrawing;

namespace {

// One world unit a pixel: an arrow is 2.5 mm of screen long.
double arrowSize(const ViewPortInfo &vp)
{
    // Pixels per metre times 0.0025 gives the length in pixels, and dividing by pixels per world
    // unit turns it into world units. At 4000 pixels per metre and one pixel per unit that is 10
    // units.
    return vp.pixelsPerMeter() * 0.0025 / vp.pixelsPerUnitX();
}

// A finished arrow has four points: the tip at index 0, the wings at 1 and 2, and a closing one.
// Each comparison adds 0 or 1 to the count.
int arrowsWithData(const QList<QCPCurve *> &arrows)
{
    int n = 0;
    for (const QCPCurve *c : arrows)
        n += c->data()->size() == 4;
    return n;
}

} // namespace

TEST(LineDirectionDrawingTest, ShortLinesGetNoneAndMidLengthLinesOne)
{
    QCustomPlot plot;
    const ViewPortInfo vp(Rect2D(-500, 500, 500, -500), QSize(1000, 1000));
    const double g = arrowSize(vp);
    LineDirectionDrawing drawing(&plot, &vp);

    // At 1.9 arrow lengths the line is too short to carry an arrow.
    StationedLine tiny(Point3D(0, 0), Point3D(1.9 * g, 0));
    EXPECT_TRUE(drawing.draw(tiny, false, Qt::red, 1, 5).isEmpty());

    // Shorter than twice the 5 cm spacing: one arrow at half its length.
    StationedLine shortLine(Point3D(0, 0), Point3D(10 * g, 0));
    const auto one = drawing.draw(shortLine, false, Qt::red, 1, 5);
    ASSERT_EQ(one.size(), 1);
    const auto data = one.first()->data();
    EXPECT_NEAR(data->at(0)->value, 0.0, 1e-9);
    // In a curve the key is x and the value is y, so the tip lies on the line at half of 10 g.
    EXPECT_NEAR(data->at(0)->key, 5 * g, 1e-9);
    // A count of one also shows that the short line before it left nothing behind in the plot.
    EXPECT_EQ(plot.plottableCount(), 1);

    // Outside the view: nothing.
    StationedLine away(Point3D(5000, 5000), Point3D(6000, 5000));
    EXPECT_TRUE(drawing.draw(away, false, Qt::red, 1, 5).isEmpty());
}

TEST(LineDirectionDrawingTest, ZoomingInShowsMoreArrowsOnALongLine)
{
    QCustomPlot plot;
    // The line runs far beyond both views, so the counts depend on the part in view and not on
    // where the line ends.
    StationedLine line(Point3D(-100000, 0), Point3D(100000, 0));
    // Both views are 1000 pixels wide, but this one spans 10000 units and the next 1000, so a
    // fixed screen spacing covers ten times as many units here.
    const ViewPortInfo wide(Rect2D(-5000, 5000, 5000, -5000), QSize(1000, 1000));
    const ViewPortInfo close(Rect2D(-500, 500, 500, -500), QSize(1000, 1000));
    LineDirectionDrawing far(&plot, &wide);
    LineDirectionDrawing near(&plot, &close);
    const int wideCount = far.draw(line, false, Qt::red, 1, 5).size();
    const int closeCount = near.draw(line, false, Qt::red, 1, 5).size();
    // The same screen spacing: about as many arrows on screen at either zoom.
    EXPECT_GT(wideCount, 0);
    EXPECT_NEAR(closeCount, wideCount, 1);
    // Per metre of line there are ten times as many close up.
    EXPECT_GT(closeCount / 1000.0, 5.0 * wideCount / 10000.0);
}

// Eastward line: the tip is the point furthest east, or west when reversed.
TEST(LineDirectionDrawingTest, ReversedArrowsPointBack)
{
    QCustomPlot plot;
    const ViewPortInfo vp(Rect2D(-500, 500, 500, -500), QSize(1000, 1000));
    const double g = arrowSize(vp);
    StationedLine line(Point3D(0, 0), Point3D(10 * g, 0));
    LineDirectionDrawing drawing(&plot, &vp);
    for (const bool reversed : { false, true }) {
        const auto arrows = drawing.draw(line, reversed, Qt::red, 1, 5);
        // Makes sure the curve has its four points before they are read by index.
        ASSERT_EQ(arrowsWithData(arrows), 1);
        const auto data = arrows.first()->data();
        const double tip = data->at(0)->key;
        const double wing = data->at(1)->key;
        // The wings are g long and stand at 30 degrees to the line, so along the line they lie g *
        // cos(30), about 0.87 g, behind the tip.
        EXPECT_NEAR(std::abs(tip - wing), g * std::cos(M_PI / 6), 1e-9);
        if (reversed)
            EXPECT_LT(tip, wing);
        else
            EXPECT_GT(tip, wing);
        // The line lies on y = 0, so the two wings are mirror images with opposite y.
        EXPECT_NEAR(data->at(1)->value, -data->at(2)->value, 1e-9);
    }
}

TEST(LineDirectionDrawingTest, EndOffsetMovesArrowsForward)
{
    QCustomPlot plot;
    const ViewPortInfo vp(Rect2D(-500, 500, 500, -500), QSize(1000, 1000));
    const double g = arrowSize(vp);
    StationedLine line(Point3D(0, 0), Point3D(10 * g, 0));
    LineDirectionDrawing drawing(&plot, &vp);
    // Has to be set before draw(), which works out the positions.
    drawing.m_bEndOffset = true;
    const auto arrows = drawing.draw(line, false, Qt::red, 1, 5);
    ASSERT_EQ(arrows.size(), 1);
    // The offset adds 0.4 of an arrow length to the middle position: 5 g + 0.4 g.
    EXPECT_NEAR(arrows.first()->data()->at(0)->key, 5.4 * g, 1e-9);
}

TEST(QCPItemTextExTest, DrawsTheTextAsAFilledOutline)
{
    QCustomPlot plot;
    plot.resize(200, 100);
    // With both axes from 0 to 100, the position 50, 50 is the centre of the plot area.
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    // A white background without grid lines leaves the text as the one red thing in the image.
    plot.setBackground(Qt::white);
    plot.xAxis->grid()->setVisible(false);
    plot.yAxis->grid()->setVisible(false);
    // The plot takes ownership of the item and deletes it, so there is no delete here.
    auto *text = new QCPItemTextEx(&plot);
    text->position->setCoords(50, 50);
    text->setText("HHHH");
    QFont font = text->font();
    font.setPixelSize(24);
    text->setFont(font);
    text->setColor(QColor(200, 0, 0));
    const QImage image = plot.toPixmap(200, 100).toImage();
    if (qEnvironmentVariableIsSet("TVL_SCREENSHOT_DIR"))
        image.save(qEnvironmentVariable("TVL_SCREENSHOT_DIR") + "/QCPItemTextEx.png");
    EXPECT_FALSE(text->outline().isEmpty());
    // Counts pixels close to the text colour. White fails on its green of 255 and black axes fail
    // on their red of 0, while slightly blended letter edges still count.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 80;
    EXPECT_GT(red, 50);
    // Around the anchor, where the centred text lies.
    const QRectF bounds = text->outline().boundingRect();
    EXPECT_GT(bounds.width(), 20.0);
}
