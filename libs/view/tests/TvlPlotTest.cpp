/*
 * Drives the plot widgets through real Qt events, forced replots and exported files. Two small
 * helpers feed the tests: a layer that fills one rectangle and counts its updates, and an add-in
 * that counts the calls it gets. Both are made with new and handed to the plot, which becomes
 * their parent, so no test deletes them. Tests that depend on pixels show the plot first, because
 * the axis rectangle gets its real size only from a layout pass, and then compare with the ranges.
 * Two tests also write an image with a world file and check where it places the picture.
 */
#include "view/TvlPlot.h"
#include "view/TvlPlotAddIn.h"
#include "view/TvlPlotLayer.h"
#include "view/TvlProfilePlot.h"

#include "Screenshots.h"
#include "testing/ReferenceTool.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::View::TvlPlot;
using Tvl::View::TvlPlotAddIn;
using Tvl::View::TvlPlotLayer;
using Tvl::View::TvlProfilePlot;

namespace {

// Fills its extent in one colour and may take every click.
class BoxLayer : public TvlPlotLayer
{
public:
    // The extent is given as left, top, right, bottom with top as the larger y. Rect2D(25, 60, 75,
    // 40) therefore covers x from 25 to 75 and y from 40 to 60.
    BoxLayer(const Rect2D &extent, QColor colour, int pass)
        : m_extent(extent)
        , m_colour(colour)
        , m_pass(pass)
    { }
    bool updateViewPort(const ViewPortInfo &vp) override
    {
        m_viewPort = vp;
        // Lets a test prove that the plot handed over a view port at all before it looks at the
        // view port's contents.
        ++updates;
        return true;
    }
    void paint(QPainter *painter) override
    {
        // The world transform must not leak into whatever is painted next with the same painter,
        // hence the save and restore around it.
        painter->save();
        applyWorldTransform(painter);
        // World y grows upward, so the rectangle starts at bottom and takes top - bottom as a
        // positive height. For the extent 25, 60, 75, 40 that is a start at (25, 40) with a size
        // of 50 by 20.
        painter->fillRect(QRectF(m_extent.left, m_extent.bottom, m_extent.right - m_extent.left,
                              m_extent.top - m_extent.bottom),
            m_colour);
        painter->restore();
    }
    Rect2D boundingRect() const override { return m_extent; }
    void refresh() override { ++refreshes; }
    void clear() override { }
    // The paint test gives 1 to the rectangle it expects underneath and 0 to the one it expects on
    // top.
    int32_t paintPass() const override { return m_pass; }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // With takeClicks off the accepted flag stays as the sender left it; the event is not
        // explicitly ignored.
        if (takeClicks)
            event->accept();
    }

    bool takeClicks = false;
    int updates = 0;
    int refreshes = 0;

private:
    Rect2D m_extent;
    QColor m_colour;
    int m_pass;
};

class CountingAddIn : public TvlPlotAddIn
{
public:
    void refresh() override { ++refreshes; }
    void clear() override { ++clears; }
    void prepare() override { }
    void finish() override { }
    void setVisible(bool) override { }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Counted before the decision to accept, so a press that the add-in passes on is counted
        // too.
        ++presses;
        if (take)
            event->accept();
    }
    int refreshes = 0;
    int clears = 0;
    int presses = 0;
    bool take = false;
};

// Both x values come first, then both y values: 10, 20, 5, 8 gives a line from (10, 5) to (20, 8).
// The graph belongs to the plot, so callers may drop the returned pointer.
QCPGraph *lineGraph(TvlPlot &plot, double x0, double x1, double y0, double y1)
{
    QCPGraph *graph = plot.addGraph();
    graph->setData(QVector<double> { x0, x1 }, QVector<double> { y0, y1 });
    return graph;
}

// The immediate replot runs the layout now instead of queueing it. Without it, an axis rectangle
// or pixel position read right afterwards could still be the old one.
void showPlot(TvlPlot &plot, int width, int height)
{
    plot.resize(width, height);
    plot.show();
    plot.replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace

// The two ranges are changed in place, and the last argument picks the one to adapt: 2 keeps x and
// fits y, 1 keeps y and fits x. On an axis rectangle of 250 by 200 pixels, x of 0 to 100 would
// turn the y size into 100 * 200 / 250 = 80, still centred on 25.
TEST(TvlPlotTest, EqualAspectWidensTheNarrowerRange)
{
    TvlPlot plot;
    showPlot(plot, 300, 300);
    const QSize size = plot.axisRectSize();
    QCPRange x(0, 100);
    QCPRange y(0, 50);
    EXPECT_TRUE(plot.equalizeAspect(x, y, 2));
    EXPECT_DOUBLE_EQ(x.size(), 100.0);
    EXPECT_NEAR(y.size(), 100.0 * size.height() / size.width(), 1e-9);
    EXPECT_DOUBLE_EQ(y.center(), 25.0);
    QCPRange x2(0, 100);
    QCPRange y2(0, 50);
    EXPECT_TRUE(plot.equalizeAspect(x2, y2, 1));
    EXPECT_NEAR(x2.size(), 50.0 * size.width() / size.height(), 1e-9);
    // These ranges were already matched by the first call, so false here means that nothing had to
    // change.
    EXPECT_FALSE(plot.equalizeAspect(x, y, 2));
}

TEST(TvlPlotTest, WiderWindowShowsMoreGroundAtTheSameScale)
{
    TvlPlot plot;
    // Fixed margins, so that tick labels of the new ranges do not move the axis rect.
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(QMargins(40, 10, 10, 30));
    showPlot(plot, 300, 300);
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    plot.replot(QCustomPlot::rpImmediateRefresh);
    // Scale and width are read after the replot, so they describe what the plot made of the two
    // ranges and not just the values set above.
    const double scale = plot.scaleX();
    const double widthBefore = plot.xAxis->range().size();
    const int rectBefore = plot.axisRectSize().width();
    // The margins take 40 + 10 of the 300 pixels and leave an axis rectangle 250 wide. Growing the
    // widget by 250 gives 550 - 50 = 500, twice as wide, so an unchanged scale means twice the
    // range.
    plot.resize(300 + rectBefore, 300);
    // Lets pending resize and replot work finish before the ranges are read.
    QCoreApplication::processEvents();
    EXPECT_NEAR(plot.xAxis->range().size(), 2.0 * widthBefore, widthBefore * 0.01);
    EXPECT_NEAR(plot.scaleX(), scale, scale * 0.01);
    EXPECT_GT(plot.pixelsPerMeter(), 0.0);
}

TEST(TvlPlotTest, ZoomAxesWidensOnlyTheAskedAxisOrTakesTheLayerExtent)
{
    TvlPlot plot;
    // With equal aspect on, a change of the x range could alter y as well, and the check that y
    // stays put would mean nothing.
    plot.setEqualAspect(false);
    showPlot(plot, 300, 300);
    lineGraph(plot, 10, 20, 5, 8);
    plot.yAxis->setRange(-1, 1);
    // The data run from 10 to 20 in x, and 10 percent of that width is added on each side: 10 - 1
    // = 9 and 20 + 1 = 21.
    plot.zoomAxes(true, false, 10);
    EXPECT_NEAR(plot.xAxis->range().lower, 9.0, 1e-9);
    EXPECT_NEAR(plot.xAxis->range().upper, 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(plot.yAxis->range().lower, -1.0);

    auto *layer = new BoxLayer(Rect2D(0, 10, 40, 0), Qt::red, 1);
    // From here on the layer's bounding rectangle decides the zoom, and it is taken without the
    // margin: 0 to 40, where 10 percent would have given -4 to 44.
    layer->setZoomExtent(true);
    plot.addLayer(layer);
    EXPECT_EQ(layer->parent(), &plot);
    plot.zoomAxes(true, false, 10);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 40.0);
}

TEST(TvlPlotTest, ShiftWheelWithoutEqualAspectZoomsOnlyY)
{
    TvlPlot plot;
    plot.setEqualAspect(false);
    plot.setInteractions(QCP::iRangeZoom);
    showPlot(plot, 300, 300);
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    const QPointF centre = plot.axisRect()->rect().center();
    // The cursor sits in the middle of the axis rectangle so that the wheel acts on the plot area.
    // An angle of 120 is one notch of a common wheel, and the positive sign zooms in, so the y
    // range must shrink.
    QWheelEvent wheel(centre, plot.mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120),
        Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&plot, &wheel);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().size(), 100.0);
    EXPECT_LT(plot.yAxis->range().size(), 100.0);
}

TEST(TvlPlotTest, LayersGetANorthUpViewPortAndPaintAroundThePlot)
{
    TvlPlot plot;
    showPlot(plot, 300, 300);
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    auto *below = new BoxLayer(Rect2D(0, 100, 50, 0), QColor(0, 128, 0), 1);
    auto *above = new BoxLayer(Rect2D(25, 60, 75, 40), QColor(200, 0, 0), 0);
    plot.addLayer(below);
    plot.addLayer(above);
    plot.replot(QCustomPlot::rpImmediateRefresh);
    EXPECT_GT(below->updates, 0);
    EXPECT_EQ(below->viewPort().rotation(), 0.0);
    // The view port handed to a layer covers the axis rectangle, not the whole widget with its
    // margins.
    EXPECT_EQ(below->viewPort().screenSize(), plot.axisRectSize());
    const QImage image = plot.grab().toImage();
    saveScreenshot(plot, "TvlPlot-layers");
    // Each point settles one case: (10, 80) lies in the lower rectangle alone, (30, 50) lies in
    // both and so shows which is on top, and (90, 80) lies in neither and shows the background.
    const QPoint green = plot.coordToPixel(10, 80);
    const QPoint red = plot.coordToPixel(30, 50);
    const QPoint grey = plot.coordToPixel(90, 80);
    EXPECT_EQ(QColor(image.pixel(green)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(image.pixel(red)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(image.pixel(grey)), QColor(Qt::gray));
    // Layers on an axis plot reach its coordinates.
    const QPointF world = below->pixelToCoord(plot.coordToPixel(30, 70));
    // The pixel was rounded to whole numbers on the way there, so the way back can miss by a
    // fraction of a unit.
    EXPECT_NEAR(world.x(), 30.0, 0.5);
    EXPECT_NEAR(world.y(), 70.0, 0.5);
}

TEST(TvlPlotTest, ClearAllAndRefreshReachAddInsAndVisibleLayers)
{
    TvlPlot plot;
    auto *addIn = new CountingAddIn;
    plot.addAddIn(addIn);
    EXPECT_EQ(addIn->plot(), &plot);
    EXPECT_EQ(addIn->parent(), &plot);
    auto *shown = new BoxLayer(Rect2D(0, 1, 1, 0), Qt::red, 1);
    auto *hidden = new BoxLayer(Rect2D(0, 1, 1, 0), Qt::red, 1);
    hidden->setVisible(false);
    plot.addLayer(shown);
    plot.addLayer(hidden);
    lineGraph(plot, 0, 1, 0, 1);
    plot.clearAll();
    EXPECT_EQ(plot.plottableCount(), 0);
    EXPECT_EQ(addIn->clears, 1);
    // clearAll refreshes a visible layer where it clears an add-in, and it leaves a hidden layer
    // alone. The later refresh() brings the visible layer's count to 2.
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 0);
    plot.refresh();
    EXPECT_EQ(addIn->refreshes, 1);
    EXPECT_EQ(shown->refreshes, 2);
    plot.setAddInsActive(false);
    EXPECT_FALSE(addIn->isActive());
}

TEST(TvlPlotTest, ActiveAddInTakesAPressBeforeTheLibrary)
{
    TvlPlot plot;
    showPlot(plot, 200, 200);
    auto *addIn = new CountingAddIn;
    addIn->take = true;
    plot.addAddIn(addIn);
    QMouseEvent middle(QEvent::MouseButtonPress, QPointF(50, 50), Qt::MiddleButton,
        Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &middle);
    EXPECT_EQ(addIn->presses, 1);
    EXPECT_TRUE(middle.isAccepted());
    addIn->setActive(false);
    QMouseEvent left(
        QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &left);
    // The count stays at 1 because an inactive add-in is not offered the second press, even though
    // take is still set.
    EXPECT_EQ(addIn->presses, 1);
}

TEST(TvlPlotTest, WorldFileOfANorthUpPlot)
{
    TvlPlot plot;
    showPlot(plot, 200, 200);
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(0, 100);
    plot.replot(QCustomPlot::rpImmediateRefresh);
    QTemporaryDir dir;
    const QString image = dir.filePath("plot.png");
    // The last argument asks for the world file, which lands beside the image under the .tfw
    // ending even though the image is a PNG.
    ASSERT_TRUE(plot.exportImage(image, "PNG", true));
    QFile tfw(dir.filePath("plot.tfw"));
    ASSERT_TRUE(tfw.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, so the split leaves an empty piece after the last one; skipping it
    // makes the count exactly six.
    const QStringList lines = QString::fromLatin1(tfw.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    // Size of one pixel in map units: 4 pixels per unit would give 0.25. The fourth line holds it
    // with a minus sign because image rows run downward while y grows upward, and the second and
    // third are rotation terms, zero for a north-up plot.
    const double pixel = 1.0 / plot.viewPort().pixelsPerUnitY();
    EXPECT_EQ(lines[1].toDouble(), 0.0);
    EXPECT_EQ(lines[2].toDouble(), 0.0);
    EXPECT_NEAR(lines[3].toDouble(), -pixel, 1e-9);
    // The folder "missing" was not created, so the file cannot be written and the export has to
    // report it.
    EXPECT_FALSE(plot.exportImage(dir.filePath("missing/plot.png"), "PNG", true));
}

// gdalinfo places the image: its upper-left corner is where the axes put the
// widget's corner, worked out from the axis rectangle and the ranges alone.
TEST(TvlPlotTest, ExportedImageSitsWhereGdalinfoPlacesIt)
{
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (gdalinfo.isEmpty())
        TVL_MISSING_TOOL("gdalinfo is not installed");
    TvlPlot plot;
    showPlot(plot, 300, 200);
    plot.xAxis->setRange(1000, 1250);
    plot.yAxis->setRange(2000, 2150);
    plot.replot(QCustomPlot::rpImmediateRefresh);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = dir.filePath("plot.png");
    ASSERT_TRUE(plot.exportImage(image, "PNG", true));
    // GDAL looks for a PNG's world file under the ".wld" name.
    ASSERT_TRUE(QFile::copy(dir.filePath("plot.tfw"), dir.filePath("plot.wld")));

    const QRect rect = plot.axisRect()->rect();
    // Units per pixel come from the ranges after the replot, since the plot may have adapted the
    // ones set above.
    const double unitsX = plot.xAxis->range().size() / rect.width();
    const double unitsY = plot.yAxis->range().size() / rect.height();
    // The image covers the whole widget, so its left edge lies rect.left() pixels before the start
    // of the x range. With 50 pixels at one unit each, a range starting at 1000 would put the
    // corner at 950.
    const double cornerX = plot.xAxis->range().lower - rect.left() * unitsX;
    // The plot library runs a vertical axis up from the rectangle's last row (QRect::bottom).
    const double cornerY = plot.yAxis->range().lower + rect.bottom() * unitsY;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Limits a network request by GDAL to one second, so that a lookup cannot hold up the test.
    environment.insert(QStringLiteral("GDAL_HTTP_TIMEOUT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(gdalinfo, { QStringLiteral("-nomd"), image });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString report = QString::fromUtf8(process.readAllStandardOutput());
    // Captures two plain decimal numbers in brackets, parted by a comma without a space, as in
    // (950.0,2170.0). Both expressions below reuse it after their own label.
    const QString number = QStringLiteral("\\(([-0-9.]+),([-0-9.]+)\\)");
    const QRegularExpressionMatch origin
        = QRegularExpression(QStringLiteral("Origin = ") + number).match(report);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Pixel Size = ") + number).match(report);
    ASSERT_TRUE(origin.hasMatch()) << report.toStdString();
    ASSERT_TRUE(size.hasMatch()) << report.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), unitsX, 1e-9);
    EXPECT_NEAR(size.captured(2).toDouble(), -unitsY, 1e-9);
    // A world file names the centre of the upper-left pixel, while gdalinfo reports that pixel's
    // outer corner, half a pixel away. Comparing with the corner thus also checks that the export
    // allowed for this half pixel.
    EXPECT_NEAR(origin.captured(1).toDouble(), cornerX, 1e-6);
    EXPECT_NEAR(origin.captured(2).toDouble(), cornerY, 1e-6);
}

TEST(TvlPlotTest, ProfileRightReleaseIsReportedEvenWhenALayerTakesIt)
{
    TvlProfilePlot plot;
    EXPECT_FALSE(plot.equalAspect());
    EXPECT_EQ(plot.interactionMode(), 1);
    EXPECT_EQ(plot.xAxis->numberPrecision(), 1);
    EXPECT_EQ(plot.yAxis->numberPrecision(), 2);
    showPlot(plot, 200, 200);
    auto *layer = new BoxLayer(Rect2D(0, 1, 1, 0), Qt::red, 1);
    // The layer accepts the release, and the signal must still arrive exactly once.
    layer->takeClicks = true;
    plot.addLayer(layer);
    plot.setInteractionMode(0);
    QSignalSpy spy(&plot, &TvlProfilePlot::OnRightMouseButtonUp);
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(60, 70), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &release);
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the world position first and the widget pixel second.
    EXPECT_EQ(spy.at(0).at(1).toPoint(), QPoint(60, 70));
    const QPointF world = spy.at(0).at(0).toPointF();
    // The tolerance can be tiny because pixel 60 goes straight into the axis conversion, with no
    // rounding from a coordinate beforehand.
    EXPECT_NEAR(world.x(), plot.xAxis->pixelToCoord(60), 1e-9);
}
