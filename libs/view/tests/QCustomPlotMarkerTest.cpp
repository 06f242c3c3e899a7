/*
 * Tests two drawing helpers: QCustomPlotMarker, a widget laid over a plot, and OpenGL2DCanvas, an
 * off-screen picture painted with QPainter. The marker tests set a type and a position in plot
 * coordinates, grab the plot together with the marker and count reddish pixels. The canvas test
 * goes through prepare, beginPaint and endPaint in that order, and accepts a machine without
 * OpenGL if the failure is reported as expected.
 */
#include "view/QCustomPlotMarker.h"
#include "view/OpenGL2DCanvas.h"

#include <qcustomplot.h>

#include <QOpenGLPaintDevice>
#include <QPainter>

#include <gtest/gtest.h>

#include "testing/DriverAllocations.h"

using Tvl::View::OpenGL2DCanvas;
using Tvl::View::QCustomPlotMarker;

namespace {

class MarkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot.resize(200, 200);
        plot.xAxis->setRange(0, 100);
        plot.yAxis->setRange(0, 100);
        plot.setBackground(Qt::white);
        // The plot is shown and drawn before the marker is made, so its size and axis layout are
        // settled when positions are converted.
        plot.show();
        plot.replot();
        marker = new QCustomPlotMarker(&plot);
        marker->setPen(QPen(QColor(200, 0, 0), 5));
    }

    // The limits fit the marker's pen (200, 0, 0) and shut out the white background and the black
    // axes.
    int redPixels()
    {
        const QImage image = plot.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 150 && c.green() < 60 && c.blue() < 60;
            }
        return count;
    }

    QCustomPlot plot;
    // A child of the plot, which deletes it.
    QCustomPlotMarker *marker = nullptr;
};

} // namespace

TEST_F(MarkerTest, FollowsThePlotAndIsTransparentForTheMouse)
{
    EXPECT_EQ(marker->parent(), &plot);
    EXPECT_TRUE(marker->testAttribute(Qt::WA_TransparentForMouseEvents));
    plot.resize(260, 180);
    EXPECT_EQ(marker->geometry(), QRect(0, 0, 260, 180));
}

TEST_F(MarkerTest, VerticalLineOnlyStrictlyInsideTheRange)
{
    marker->setType(0, 0);
    // 0 is the lower end of the axis range and counts as outside, so the line is not drawn; 50
    // lies within.
    marker->setPosition(true, 0.0, 50.0);
    EXPECT_EQ(redPixels(), 0);
    marker->setPosition(true, 50.0, 50.0);
    EXPECT_GT(redPixels(), 100);
}

// A new marker starts hidden. A repaint is requested just when the visibility really changes, so
// the second showMarker adds none.
TEST_F(MarkerTest, HidingAHiddenMarkerDoesNotRepaint)
{
    const int before = marker->repaintRequests();
    marker->hideMarker();
    EXPECT_EQ(marker->repaintRequests(), before);
    marker->showMarker();
    EXPECT_EQ(marker->repaintRequests(), before + 1);
    marker->showMarker();
    EXPECT_EQ(marker->repaintRequests(), before + 1);
}

TEST_F(MarkerTest, SegmentAndSymbolsAreDrawnOutlined)
{
    marker->setType(3, 0);
    marker->setPosition(true, 20, 20, 80, 80);
    EXPECT_GT(redPixels(), 50);
    const QImage image = plot.grab().toImage();
    // (50, 50) is halfway between the ends (20, 20) and (80, 80), so the segment must cover this
    // pixel.
    const QPoint mid(static_cast<int>(plot.xAxis->coordToPixel(50)),
        static_cast<int>(plot.yAxis->coordToPixel(50)));
    EXPECT_GT(image.pixelColor(mid).red(), 150);
    for (const int type : { 1, 2, 4 }) {
        marker->setType(type, 20);
        marker->setPosition(true, 50, 50);
        EXPECT_GT(redPixels(), 5) << type;
    }
    // A type without a drawing leaves the plot bare, even though the marker has a position.
    marker->setType(9, 20);
    EXPECT_EQ(redPixels(), 0);
    marker->hideMarker();
}

// Without OpenGL (the offscreen platform) the canvas says so and hands out nothing.
TEST(OpenGL2DCanvasTest, FrameBufferOfTheAbsoluteSizeOrAClearFailure)
{
    // Declared before the canvas and therefore destroyed after it, so it also covers the canvas's
    // cleanup.
    const Tvl::Testing::IgnoredDriverAllocations driverAllocations;
    OpenGL2DCanvas canvas;
    EXPECT_EQ(canvas.info(), "<NOT FOUND>");
    EXPECT_EQ(canvas.size(), QSize(-1, -1));
    // The negative width is taken as its absolute value: -300 x 200 gives a 300 x 200 buffer. On
    // failure endPaint still returns a pointer, to a null image.
    if (!canvas.prepare(QSize(-300, 200))) {
        EXPECT_TRUE(canvas.info().endsWith(" <COUND NOT CREATE CONTEXT>"));
        EXPECT_TRUE(canvas.info().startsWith("OpenGL V"));
        EXPECT_EQ(canvas.beginPaint(), nullptr);
        EXPECT_TRUE(canvas.endPaint()->isNull());
        return;
    }
    EXPECT_EQ(canvas.size(), QSize(300, 200));
    const auto *first = canvas.frameBuffer();
    // The same size again must reuse the frame buffer rather than make a new one.
    EXPECT_TRUE(canvas.prepare(QSize(300, 200)));
    EXPECT_EQ(canvas.frameBuffer(), first);
    auto device = canvas.beginPaint();
    ASSERT_NE(device, nullptr);
    {
        // The inner block ends the painter before endPaint reads the picture; a painter still
        // active would be left on a finished device.
        QPainter painter(device.get());
        painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    const auto image = canvas.endPaint();
    EXPECT_EQ(image->size(), QSize(300, 200));
}
