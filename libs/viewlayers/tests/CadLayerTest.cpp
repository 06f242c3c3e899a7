/*
 * Follows a CAD layer from reading a drawing file to the pixels it draws, mainly with software
 * rendering. Reading runs in the background: importFile starts it, and the result arrives through
 * the event loop, so tests process events before looking at objects or images. For each test the
 * fixture writes a new drawing into a temporary folder and sets the application setting that
 * selects software rendering, which the layer takes up when constructed. Pixel checks go through
 * pixelOf, which must use the same view that the layer was given.
 */
#include "viewlayers/CadLayer.h"

#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "testing/DriverAllocations.h"

using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::CadLayer;

namespace {

const QString SoftKey = QStringLiteral("CadLayer/UseSoftRendering");

// A pier of two lines named "Pier" and an unnamed red quay wall, in metres.
const QByteArray Drawing = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"Text": "Pier"}, "geometry": {"type": "MultiLineString",
  "coordinates": [[[1010, 1010], [1010, 1050]], [[1060, 1010], [1060, 1050]]]}},
 {"type": "Feature", "properties": {}, "geometry": {"type": "LineString",
  "coordinates": [[1000, 1090], [1100, 1090]]}}]})";

// 0.5 m per pixel over 990..1110 both ways.
const ViewPortInfo View(Rect2D(990, 1110, 1110, 990), QSize(240, 240));

// Turns metres into the nearest pixel of the shared view, where 120 m span 240 pixels: x = 1030 is
// 40 m from the left edge and so in column 80.
QPoint pixelOf(double x, double y)
{
    return View.worldToScreen().map(QPointF(x, y)).toPoint();
}

// Processes events as well as sleeping, because the finished read is only taken over in the event
// loop and isLoading would otherwise stay true. Returns false after 10 seconds instead of hanging.
bool waitForRead(const CadLayer &layer)
{
    QElapsedTimer timer;
    timer.start();
    while (layer.isLoading() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return !layer.isLoading();
}

// Records the last percentage and processes events at each report, so that a read can finish while
// render is waiting.
class ProcessingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        QCoreApplication::processEvents();
        // Returning true asks the caller to stop. With cancelAt left at -1 no real percentage
        // matches, and as isCancelled is always false, this is the only way this class cancels.
        return cancelAt == percent;
    }
    bool isCancelled() override { return false; }
    int last = -1;
    int cancelAt = -1;
};

class CadLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The path must be set before writeDrawing, which writes to this member.
        file = dir.filePath("drawing.geojson");
        writeDrawing(Drawing);
        QSettings().setValue(SoftKey, true);
    }
    // Settings outlive the test, so the key is removed to keep the choice from reaching later
    // ones.
    void TearDown() override { QSettings().remove(SoftKey); }

    void writeDrawing(const QByteArray &text) const
    {
        QFile out(file);
        // Truncating matters when a shorter drawing replaces a longer one, as the rest of the old
        // text would otherwise stay behind the new.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    // A layer with the drawing read and the view drawn in software.
    std::unique_ptr<CadLayer> shownLayer()
    {
        // Destroyed before the owner, which only stands in for the hosting plot.
        auto layer = std::make_unique<CadLayer>(&owner);
        EXPECT_TRUE(layer->importFile(file));
        EXPECT_TRUE(waitForRead(*layer));
        // Comes after the read so that the first image already shows the objects, and succeeds
        // only because the layer has a parent.
        EXPECT_TRUE(layer->updateViewPort(View));
        return layer;
    }

    // Deletes the folder and the drawing in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString file;
    QObject owner;
};

} // namespace

TEST_F(CadLayerTest, ConstructionRecordAndSettings)
{
    CadLayer layer;
    EXPECT_TRUE(layer.softRendering());
    const auto &record = layer.layerSettings();
    EXPECT_EQ(record.Type, 3);
    EXPECT_EQ(record.ID, 0);
    EXPECT_TRUE(record.Visible);
    EXPECT_FALSE(record.ReadOnly);
    // Compared as a whole map, so an additional or missing setting fails as well as a wrong value.
    const QVariantMap expected { { "FileName", QString() }, { "SingleColor", QColor(Qt::blue) },
        { "UseSingleColor", false }, { "PenWidth", 2 }, { "ShowLabels", true } };
    EXPECT_EQ(layer.settings(), expected);
    EXPECT_EQ(record.properties, expected);
    EXPECT_EQ(layer.paintPass(), 1);
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST_F(CadLayerTest, MissingSoftRenderingSettingIsWrittenAndTheCanvasUsed)
{
    QSettings().remove(SoftKey);
    CadLayer layer;
    EXPECT_FALSE(layer.softRendering());
    QSettings settings;
    // Checked before the value, since a missing key would also read as false.
    ASSERT_TRUE(settings.contains(SoftKey));
    EXPECT_FALSE(settings.value(SoftKey).toBool());
}

TEST_F(CadLayerTest, TheCanvasDrawsWhenThereIsAContext)
{
    const Tvl::Testing::IgnoredDriverAllocations driverAllocations;
    // Has to be set before shownLayer constructs the layer, and replaces the true written by
    // SetUp.
    QSettings().setValue(SoftKey, false);
    const auto layer = shownLayer();
    ASSERT_FALSE(layer->softRendering());
    // Without OpenGL (the offscreen platform) nothing is drawn and the image stays null.
    if (layer->image().isNull())
        GTEST_SKIP() << "no OpenGL context";
    const QImage image = layer->image().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.size(), QSize(240, 240));
    EXPECT_EQ(qAlpha(image.pixel(pixelOf(1030, 1090))), 255);
    EXPECT_EQ(qAlpha(image.pixel(pixelOf(1030, 1030))), 0);
    const QString shots = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    // The picture is saved only if the variable names a folder; no check depends on it.
    if (!shots.isEmpty()) {
        QImage shown(image.size(), QImage::Format_ARGB32);
        shown.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so the picture is
        // complete before it is saved.
        QPainter(&shown).drawImage(0, 0, image);
        shown.save(QDir(shots).filePath("CadLayer-canvas.png"));
    }
}

TEST_F(CadLayerTest, WithoutParentTheViewIsNotDrawn)
{
    CadLayer layer;
    ASSERT_TRUE(layer.importFile(file));
    ASSERT_TRUE(waitForRead(layer));
    // The read works without a parent; only the drawing is refused.
    EXPECT_FALSE(layer.updateViewPort(View));
    EXPECT_TRUE(layer.image().isNull());
}

TEST_F(CadLayerTest, ReadsTheFileOnceAndDrawsItsLinesAndLabels)
{
    const auto layer = shownLayer();
    // The pier's two lines come from one MultiLineString and count as one object, so with the quay
    // wall there are two.
    ASSERT_EQ(layer->objects()->objects.size(), 2u);
    // Left, top, right, bottom: the quay wall gives the width and the top at 1090, the pier's
    // lower ends give 1010.
    EXPECT_EQ(layer->boundingRect(), Rect2D(1000, 1090, 1100, 1010));
    // Same file, same time: no second read.
    EXPECT_FALSE(layer->importFile(file));

    const QImage &image = layer->image();
    ASSERT_EQ(image.size(), QSize(240, 240));
    EXPECT_EQ(qAlpha(image.pixel(pixelOf(1030, 1090))), 255); // the quay wall
    EXPECT_EQ(qAlpha(image.pixel(pixelOf(1010, 1030))), 255); // the pier's first line
    EXPECT_EQ(qAlpha(image.pixel(pixelOf(1030, 1030))), 0); // open water
    // The name's circle of radius 3 at the first point of each of the pier's two lines.
    for (const QPoint at : { pixelOf(1010, 1010), pixelOf(1060, 1010) }) {
        EXPECT_EQ(qAlpha(image.pixel(at + QPoint(3, 0))), 255) << at.x();
        EXPECT_EQ(qAlpha(image.pixel(at + QPoint(-3, 0))), 255) << at.x();
        // The text runs right of the point, above its baseline.
        int inked = 0;
        // Starts 4 pixels out to clear the circle of radius 3. Of the 36 by 13 pixels searched,
        // only somewhat more than 20 need ink, because the exact shapes depend on the font.
        for (int x = at.x() + 4; x < at.x() + 40; ++x)
            for (int y = at.y() - 14; y < at.y() - 1; ++y)
                inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 20) << at.x();
    }
    const QString shots = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QImage shown(image.size(), QImage::Format_ARGB32);
        shown.fill(Qt::white);
        QPainter(&shown).drawImage(0, 0, image);
        shown.save(QDir(shots).filePath("CadLayer.png"));
    }
}

TEST_F(CadLayerTest, StyleChangesRedrawWithoutReadingAgain)
{
    const auto layer = shownLayer();
    // Created after the layer was shown, so the updates from the first read are not counted.
    QSignalSpy updates(layer.get(), QOverload<Rect2D>::of(&CadLayer::HasUpdate));
    const QPoint wall = pixelOf(1030, 1090);
    // With the default width of 2 the line ends short of this pixel; a width of 6 reaches 3 pixels
    // to each side and covers it.
    EXPECT_EQ(qAlpha(layer->image().pixel(wall + QPoint(0, 2))), 0);
    QVariantMap s = layer->settings();
    s["PenWidth"] = 6;
    layer->applySettings(s);
    // A change of style alone must not start another read, and the new image is there without
    // processing events.
    EXPECT_FALSE(layer->isLoading());
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(layer->penWidth(), 6);
    EXPECT_EQ(qAlpha(layer->image().pixel(wall + QPoint(0, 2))), 255);

    // Without a width the width goes back to 2, while colour and flags stay.
    layer->applySettings({ { "FileName", file }, { "UseSingleColor", true },
        { "SingleColor", QColor(Qt::green) }, { "ShowLabels", false } });
    layer->applySettings({ { "FileName", file } });
    const QVariantMap now = layer->settings();
    EXPECT_EQ(now.value("PenWidth").toInt(), 2);
    EXPECT_TRUE(now.value("UseSingleColor").toBool());
    EXPECT_EQ(now.value("SingleColor").value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(now.value("ShowLabels").toBool());
    EXPECT_FALSE(layer->isLoading());
    EXPECT_EQ(layer->image().pixel(wall), QColor(Qt::green).rgba());
    // This pixel belonged to the label's circle, so switching labels off removes the circle
    // together with the text.
    EXPECT_EQ(qAlpha(layer->image().pixel(pixelOf(1010, 1010) + QPoint(3, 0))), 0);
}

TEST_F(CadLayerTest, ATouchedFileIsReadAgainAndADeletedOneEmptiesTheDrawing)
{
    const auto layer = shownLayer();
    QSignalSpy updates(layer.get(), QOverload<Rect2D>::of(&CadLayer::HasUpdate));
    QFileInfo before(file);
    // Only the quay wall is left, a second later.
    QFile touched(file);
    writeDrawing(R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {}, "geometry": {"type": "LineString",
  "coordinates": [[1000, 1090], [1100, 1090]]}}]})");
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // The rewrite may fall on the same timestamp as the first write, so the time is moved on by a
    // second to make the change certain to be seen.
    ASSERT_TRUE(
        touched.setFileTime(before.lastModified().addSecs(1), QFileDevice::FileModificationTime));
    touched.close();
    QElapsedTimer timer;
    timer.start();
    // Nothing calls importFile here; the layer has to notice the change itself. The loop polls the
    // objects, as isLoading is also false before the change has been noticed.
    while (layer->objects()->objects.size() != 1 && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_EQ(layer->objects()->objects.size(), 1u);
    EXPECT_EQ(qAlpha(layer->image().pixel(pixelOf(1010, 1030))), 0);

    ASSERT_TRUE(QFile::remove(file));
    timer.restart();
    while (!layer->objects()->objects.empty() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_TRUE(layer->objects()->objects.empty());
    EXPECT_TRUE(layer->boundingRect().isNull());
    EXPECT_EQ(qAlpha(layer->image().pixel(pixelOf(1030, 1090))), 0);
    // One update for the second read and one for the emptied drawing; further ones are allowed, as
    // a change may be noticed in several steps.
    EXPECT_GE(updates.count(), 2);
    // The file name stays in the settings although the drawing is now empty.
    EXPECT_EQ(layer->settings().value("FileName").toString(), file);
}

TEST_F(CadLayerTest, RenderWaitsForTheReadAndDrawsOntoThePainter)
{
    CadLayer layer;
    // No waitForRead follows, so render itself has to wait. This layer has no parent either, which
    // stops updateViewPort but not render.
    ASSERT_TRUE(layer.importFile(file));
    QImage target(240, 240, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    ProcessingProgress progress;
    {
        // The inner scope ends the painter before the pixels of its image are read.
        QPainter painter(&target);
        EXPECT_TRUE(layer.render(View, &painter, &progress));
    }
    // 90 is the last percentage reported on success, so the cancelling sink further down can use
    // it to stop at the final report.
    EXPECT_EQ(progress.last, 90);
    EXPECT_EQ(qAlpha(target.pixel(pixelOf(1030, 1090))), 255);

    // Without a sink no events are processed: the finished read is taken all the same.
    CadLayer silent;
    ASSERT_TRUE(silent.importFile(file));
    QImage quiet(240, 240, QImage::Format_ARGB32_Premultiplied);
    quiet.fill(Qt::transparent);
    {
        QPainter painter(&quiet);
        EXPECT_TRUE(silent.render(View, &painter, nullptr));
    }
    EXPECT_FALSE(silent.isLoading());
    EXPECT_EQ(silent.objects()->objects.size(), 2u);
    EXPECT_EQ(qAlpha(quiet.pixel(pixelOf(1030, 1090))), 255);

    ProcessingProgress cancelling;
    cancelling.cancelAt = 90;
    QPainter painter(&target);
    // The drawing is already read here, so the false comes from the sink's answer at 90 and not
    // from a failed read.
    EXPECT_FALSE(layer.render(View, &painter, &cancelling));
}
