/*
 * Checks the line indicator from stored settings to drawn pixels. A worker takes in line offsets,
 * keeps a short history and answers a request with two images; the widget makes that request from
 * its settings and label sizes and shows the reply. The worker tests call its drawing and geometry
 * directly, while the last test sends a request through both classes. The dialog tests cover how
 * ranges and opacity are limited and when they are taken over.
 */
#include "displays/lineindicator/DiaSetupLineIndicatorWidget.h"
#include "displays/lineindicator/LineContent.h"
#include "displays/lineindicator/LineIndicatorWidget.h"
#include "displays/lineindicator/LineIndicatorWidgetWorker.h"

#include "acquisition/settings/GlobalSettings.h"
#include "display/DisplayTypes.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/WidgetScreenshot.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPolygonF>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Display;

namespace {

// Puts the same distance into distanceAcrossLine and lineValues[0], so that a test does not depend
// on which of the two is read.
Tvl::Data::LineOffsetResult offsetResult(double time, double across, int lineId = 5)
{
    Tvl::Data::LineOffsetResult r;
    r.time = time;
    r.lineId = lineId;
    r.lineName = QStringLiteral("L%1").arg(lineId);
    r.distanceAcrossLine = across;
    r.lineValues[0] = across;
    return r;
}

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

// A worker that has seen one line offset.
struct Fixture
{
    explicit Fixture(double across, int width = 200, int height = 40)
    {
        const auto result = offsetResult(100.0, across);
        worker.receiveMessage(
            Tvl::OrvixShared::OrvixMessage(0, new Tvl::Data::LineOffsetResult(result)));
        // A new QImage has uninitialised pixels, so the colours tested later have to come from
        // drawLeftRight.
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    }
    LineIndicatorWidgetWorker worker { 10000 };
    QImage image;
};

} // namespace

TEST(LineIndicatorWorkerTest, MarkerOfANegativeOffset)
{
    Fixture f(-2.5);
    // int(7.5 x 200 / 20) = 75, the marker 20 wide around it.
    EXPECT_EQ(f.worker.offsetToPixel(-2.5, 200), 75);
    EXPECT_EQ(f.worker.offsetText(), QStringLiteral("-2.50"));
    f.worker.drawLeftRight(f.image);
    // The top rows are clear of the value text.
    EXPECT_TRUE(isBlack(f.image, 65, 2));
    // The marker covers 65 to 85. Left of the middle at 100 the bar is red, right of it green,
    // which the pixels just outside the marker and the one at 150 confirm.
    EXPECT_TRUE(isBlack(f.image, 75, 2));
    EXPECT_TRUE(isBlack(f.image, 85, 2));
    EXPECT_EQ(f.image.pixelColor(64, 2), QColor(Qt::red));
    EXPECT_EQ(f.image.pixelColor(86, 2), QColor(Qt::red));
    EXPECT_EQ(f.image.pixelColor(150, 2), QColor(Qt::green));
}

// Only the position is limited to the range of 10 either side; the text still shows the true
// offset. The marker is centred on 200, so its right half falls outside the image and black starts
// at 190.
TEST(LineIndicatorWorkerTest, OffsetBeyondTheRangeSitsAtTheEdge)
{
    Fixture f(25.0);
    EXPECT_EQ(f.worker.offsetToPixel(25.0, 200), 200);
    EXPECT_EQ(f.worker.offsetToPixel(-25.0, 200), 0);
    EXPECT_EQ(f.worker.offsetText(), QStringLiteral("25.00"));
    f.worker.drawLeftRight(f.image);
    EXPECT_TRUE(isBlack(f.image, 190, 2));
    EXPECT_TRUE(isBlack(f.image, 199, 2));
    EXPECT_EQ(f.image.pixelColor(188, 2), QColor(Qt::green));
}

TEST(LineIndicatorWorkerTest, ValueTextFollowsPrecisionAndReversal)
{
    Fixture f(1.234);
    sLineIndicatorSettings s;
    s.precision = 0;
    f.worker.setSettings(s);
    EXPECT_EQ(f.worker.offsetText(), QStringLiteral("1"));
    auto reversed = offsetResult(101.0, -3.0);
    // A reversed line is marked by a star behind the value, which keeps its sign.
    reversed.lineReversed = 1 | 2;
    f.worker.receiveMessage(
        Tvl::OrvixShared::OrvixMessage(0, new Tvl::Data::LineOffsetResult(reversed)));
    s.precision = 2;
    f.worker.setSettings(s);
    EXPECT_EQ(f.worker.offsetText(), QStringLiteral("-3.00*"));
}

TEST(LineIndicatorWorkerTest, TrackHistory)
{
    LineIndicatorWidgetWorker worker(10000);
    worker.addSample(offsetResult(0.0, 1.0));
    worker.addSample(offsetResult(1.0, 2.0));
    worker.addSample(offsetResult(46.0, 3.0));
    // 46 s old goes, 45 s old stays but is not drawn.
    ASSERT_EQ(worker.history().size(), 2u);
    EXPECT_EQ(worker.history().front().time, 1.0);
    QPolygonF track = worker.trackPoints(200, 120);
    ASSERT_EQ(track.size(), 1);
    // The newest sample lies a third of the way down, 120 / 3 = 40, which leaves 80 rows below it
    // for the 45 s of history.
    EXPECT_EQ(track[0], QPointF(worker.offsetToPixel(3.0, 200), 40));

    // The sample of 1.0 is now 49 s old and goes, so 46 and 50 remain. The track runs from the
    // oldest to the newest.
    worker.addSample(offsetResult(50.0, 4.0));
    ASSERT_EQ(worker.history().size(), 2u);
    track = worker.trackPoints(200, 120);
    ASSERT_EQ(track.size(), 2);
    // 4 s old of 45: 40 + 80 x 4/45 = 47.1, cut to 47.
    EXPECT_EQ(track[0].y(), 47.0);
    EXPECT_EQ(track[1].y(), 40.0);

    // Back in time: the samples more than 5 s in its future go.
    worker.addSample(offsetResult(40.0, 5.0));
    ASSERT_EQ(worker.history().size(), 1u);
    EXPECT_EQ(worker.history().front().time, 40.0);

    // Another line restarts the trail.
    worker.addSample(offsetResult(41.0, 0.0, 6));
    ASSERT_EQ(worker.history().size(), 1u);
    EXPECT_EQ(worker.history().front().lineId, 6);
}

TEST(LineIndicatorWorkerTest, RequestGivesBothImagesAndZeroHeightStaysUndrawn)
{
    // The fixture's own image is not used here; the worker makes its images in the sizes the
    // request asks for.
    Fixture f(0.0);
    auto request = std::make_shared<LineContentRequest>();
    request->settings.horRange = 20.0;
    request->leftRightSize = QSize(300, 0);
    request->alongSize = QSize(300, 200);
    // A spy records only signals emitted after its creation, so it has to exist before onRequest.
    QSignalSpy spy(&f.worker, &OrvixWidgetWorker::guiData);
    f.worker.onRequest(Tvl::OrvixShared::GuiMessage { request });
    ASSERT_EQ(spy.count(), 1);
    const auto message = spy.at(0).at(0).value<Tvl::OrvixShared::GuiMessage>();
    const auto *reply = dynamic_cast<const LineContentReply *>(message.content.get());
    ASSERT_TRUE(reply);
    // The settings travel with the request and replace those of the worker.
    EXPECT_EQ(f.worker.settings().horRange, 20.0);
    EXPECT_EQ(reply->alongImage.size(), QSize(300, 200));
    EXPECT_EQ(reply->alongImage.format(), QImage::Format_ARGB32_Premultiplied);
    // A label without height gets a null image instead of a drawing.
    EXPECT_TRUE(reply->leftRightImage.isNull());
    // The vessel's dot at the middle, a third down.
    EXPECT_EQ(reply->alongImage.pixelColor(150, 66), QColor(Qt::black));
}

// Numbers outside 1 to 100 move to the nearer limit, while text that is no number, and NaN, give
// the default of 10.
TEST(LineIndicatorSettingsTest, StoredRangesAreKeptWithinTheDialogLimits)
{
    struct Case
    {
        QVariant horRange;
        double expected;
    };
    const Case cases[] = {
        { 0.0, 1.0 },
        { -4.0, 1.0 },
        { 150.0, 100.0 },
        { 25.5, 25.5 },
        { QStringLiteral("x"), 10.0 },
        { std::numeric_limits<double>::quiet_NaN(), 10.0 },
    };
    for (const Case &c : cases) {
        sLineIndicatorSettings s;
        s.readFrom({ { QStringLiteral("HorRange"), c.horRange } });
        EXPECT_EQ(s.horRange, c.expected) << c.horRange.toString().toStdString();
    }
    sLineIndicatorSettings s;
    s.readFrom({ { QStringLiteral("TimeRange"), 0.0 }, { QStringLiteral("Precision"), 3 } });
    // Zero is raised to the lower limit of 5, and the opacity missing from the map keeps its
    // default.
    EXPECT_EQ(s.timeRange, 5.0);
    EXPECT_EQ(s.precision, 3);
    EXPECT_EQ(s.vehicleOpacity, 200);

    // A zero range from a damaged set no longer reaches the drawing.
    LineIndicatorWidgetWorker worker(10000);
    worker.setSettings(s);
    sLineIndicatorSettings zero;
    zero.readFrom({ { QStringLiteral("HorRange"), 0 } });
    worker.setSettings(zero);
    // The stored 0 became 1, so 0.5 lies at (0.5 + 1) * 200 / 2 = 150.
    EXPECT_EQ(worker.offsetToPixel(0.5, 200), 150);
}

TEST(LineIndicatorWidgetTest, SettingsRequestAndFactory)
{
    std::unique_ptr<OrvixWidgetBase> made(createDisplayWidget(108));
    ASSERT_TRUE(dynamic_cast<LineIndicatorWidget *>(made.get()));

    LineIndicatorWidget w;
    EXPECT_EQ(w.displayType(), 108);
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::OrvixShared::GlobalSettings globals;
    // Only two of the four settings are saved; the other two have to come back with their
    // defaults.
    const QVariantMap saved { { QStringLiteral("TimeRange"), 60.0 },
        { QStringLiteral("VehicleOpacity"), 100 } };
    w.initialise(DisplayInit { false, config, globals, saved });
    const QVariantMap map = w.getSettings();
    EXPECT_EQ(map.value(QStringLiteral("TimeRange")).toDouble(), 60.0);
    EXPECT_EQ(map.value(QStringLiteral("HorRange")).toDouble(), 10.0);
    EXPECT_EQ(map.value(QStringLiteral("Precision")).toInt(), 2);
    EXPECT_EQ(map.value(QStringLiteral("VehicleOpacity")).toInt(), 100);

    w.resize(400, 300);
    const auto request = w.createRequest();
    const auto *content = dynamic_cast<const LineContentRequest *>(request.content.get());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->contentKind(), 2);
    EXPECT_EQ(content->settings.timeRange, 60.0);
    EXPECT_EQ(content->alongSize, w.findChild<QLabel *>(QStringLiteral("lbAlong"))->size());
}

// The list shows transparency, so a higher opacity has a lower percentage. An opacity of 180 comes
// up as Solid Fill, and accepting the dialog then stores 255 instead of the 180 passed in.
TEST(DiaSetupLineIndicatorTest, OpacityEntries)
{
    struct Case
    {
        int opacity;
        const char *shown;
        int stored;
    };
    const Case cases[] = { { 200, "20%", 200 }, { 180, "Solid Fill", 255 }, { 0, "No Fill", 0 },
        { 225, "10%", 225 } };
    for (const Case &c : cases) {
        DiaSetupLineIndicatorWidget dialog(45.0, 10.0, 2, c.opacity);
        EXPECT_EQ(dialog.transparencyBox()->count(), 11);
        EXPECT_EQ(dialog.transparencyBox()->currentText(), QLatin1String(c.shown));
        dialog.accept();
        EXPECT_EQ(dialog.vehicleOpacity(), c.stored);
    }
}

TEST(DiaSetupLineIndicatorTest, RangesOpenWithinTheSpinBoxes)
{
    DiaSetupLineIndicatorWidget dialog(2.0, 150.0, 2, 200);
    EXPECT_EQ(dialog.timeRangeBox()->value(), 5.0);
    EXPECT_EQ(dialog.horRangeBox()->value(), 100.0);
    // The box already shows the limited value, but the dialog returns what it was given until
    // accept() takes the boxes over. A cancelled dialog therefore leaves even a value outside the
    // limits unchanged.
    EXPECT_EQ(dialog.timeRange(), 2.0);
    dialog.accept();
    EXPECT_EQ(dialog.timeRange(), 5.0);
    EXPECT_EQ(dialog.horRange(), 100.0);

    DiaSetupLineIndicatorWidget cancelled(2.0, 150.0, 2, 200);
    cancelled.reject();
    EXPECT_EQ(cancelled.timeRange(), 2.0);
}

TEST(LineIndicatorWidgetTest, ScreenshotOfBothPictures)
{
    LineIndicatorWidgetWorker worker(10000);
    // Offsets run from -4.0 to 0.0 over 40 s, less than the 45 s of history, so the whole trail is
    // kept and the last sample puts the marker in the middle.
    for (int i = 0; i <= 40; ++i) {
        auto r = offsetResult(1000.0 + i, -4.0 + i * 0.1);
        r.offsetGridHeading = 95.0;
        r.offsetCmg = 100.0;
        r.lineValues[2] = 90.0;
        worker.receiveMessage(
            Tvl::OrvixShared::OrvixMessage(0, new Tvl::Data::LineOffsetResult(r)));
    }
    LineIndicatorWidget w;
    w.resize(500, 400);
    // Taken before any reply has arrived, to show the widget without content.
    Tvl::Testing::screenshot(w, QStringLiteral("line-indicator-empty"));
    QSignalSpy spy(&worker, &OrvixWidgetWorker::guiData);
    worker.onRequest(w.createRequest());
    ASSERT_EQ(spy.count(), 1);
    w.onOwnContent(spy.at(0).at(0).value<Tvl::OrvixShared::GuiMessage>());
    // The picture covers the whole widget, so the pixel checks below add the position of the
    // label.
    const QImage image = Tvl::Testing::screenshot(w, QStringLiteral("line-indicator"));
    const QLabel *bar = w.findChild<QLabel *>(QStringLiteral("lbLeftRight"));
    // Left of the line: the marker on the red half, left of the middle.
    const int markerX = worker.offsetToPixel(-0.0, bar->width());
    EXPECT_EQ(image.pixelColor(bar->x() + markerX - 5, bar->y() + 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(bar->x() + 5, bar->y() + 2), QColor(Qt::red));
}
