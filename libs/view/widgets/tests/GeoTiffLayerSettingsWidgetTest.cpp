/*
 * Tests the GeoTIFF layer page: its opacity and mask settings, the message about a file's
 * coordinate system, and the making of a background image for the current view. A subclass
 * collects message texts and replaces the image download with small fake files, so the tests can
 * follow which file names the page picks and what it tells the user. The fixture clears the
 * background folder around each test, because the names chosen depend on what already lies there.
 */
#include "view/widgets/GeoTiffLayerSettingsWidget.h"

#include "util/IProgress.h"
#include "widgets/QClickableLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "testing/ScopedHome.h"
#include "testing/ImageColours.h"
#include "testing/ReferenceTool.h"

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::GeoTiffLayerSettingsWidget;

namespace {

// Records messages and makes fake background images instead of asking a map service.
class TestGeoTiffPage : public GeoTiffLayerSettingsWidget
{
public:
    QStringList messages;
    QStringList created;
    // Any value but 0 makes the fake image step fail with that code before it touches the disk.
    qint32 status = 0;

    // These two let the tests call the page's handlers directly and, for the background, see the
    // result.
    void showCrs() { onShowGeoTiffCrs(); }
    bool loadBackground() { return onLoadOsmBackground(); }

protected:
    void showMessage(QMessageBox::Icon, const QString &text) override { messages.append(text); }
    qint32 createBackgroundImage(const QString &path, const Tvl::Math::Rect2D &, const Tvl::Math::CRSDef &,
        Tvl::Util::IProgress *progress) override
    {
        // The page has to supply a progress object even though the fake does not use it.
        EXPECT_NE(progress, nullptr);
        if (status != 0)
            return status;
        created.append(path);
        QFile image(path);
        if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 4;
        // The explicit length keeps the final zero byte, which would be lost if the text were
        // written as a C string.
        image.write("II*\0", 4);
        // The world file lies beside the image under the same base name. Its content is just the
        // image's file name, which is enough here because the tests only check that it exists.
        QFile world(QFileInfo(path).path() + "/" + QFileInfo(path).completeBaseName() + ".tfw");
        if (!world.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 5;
        world.write(QFileInfo(path).fileName().toUtf8());
        return 0;
    }
};

class GeoTiffPageTest : public testing::Test
{
protected:
    // Declared ahead of the page, so it is in place before the page is built and is released after
    // it.
    const Tvl::Testing::ScopedHome home;
    // Qt's test mode moves the standard writable locations away from the user's own folders. It is
    // a setting for the whole process, so it is turned off again after the last test.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
    // Clearing the folder first as well as afterwards keeps files from an aborted run from
    // shifting the numbers in the expected names.
    void SetUp() override { QDir(GeoTiffLayerSettingsWidget::backgroundFolder()).removeRecursively(); }
    void TearDown() override { QDir(GeoTiffLayerSettingsWidget::backgroundFolder()).removeRecursively(); }

    template <typename T>
    T *child(const char *name)
    {
        T *found = page.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void read(const QVariantMap &properties)
    {
        LayerSettings layer;
        layer.Type = 2;
        layer.properties = properties;
        page.readFrom(layer);
    }
    QVariantMap written()
    {
        LayerSettings layer;
        layer.Type = 2;
        page.writeTo(layer);
        return layer.properties;
    }
    // Sets both things a background needs, a valid view rectangle and a project coordinate system;
    // without either one loadBackground() refuses.
    void readyForBackground()
    {
        page.setViewRect(Tvl::Math::Rect2D(500000, 5000100, 500100, 5000000));
        page.setProjectCrs(Tvl::Math::CRSDef(32631));
    }

    TestGeoTiffPage page;
};

// TVL_TEST_DATA_DIR is a string literal set at build time and is joined to the slash by the
// compiler.
QString dataFile(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/") + name;
}

} // namespace

TEST_F(GeoTiffPageTest, OpacityShowsAsTransparencyAndComesBack)
{
    EXPECT_EQ(page.layerKind(), 2);
    EXPECT_TRUE(child<QWidget>("progressBar")->isHidden());
    struct Case
    {
        int opacity;
        bool checked;
        int slider;
        const char *label;
        int written;
    };
    // The slider shows 100 minus the opacity, held to 1..99. Opacity 30 gives 70 and writes 30
    // again; opacity 0 gives 100, is held at 99 and so writes 1. Opacity 100 gives 0, shown as 1,
    // but the check box is clear, so 100 is written and not 99.
    for (const Case &c : { Case { 100, false, 1, "1%", 100 }, Case { 0, true, 99, "99%", 1 },
             Case { 30, true, 70, "70%", 30 } }) {
        read({ { "FileName", "a.tif" }, { "Opacity", c.opacity } });
        EXPECT_EQ(child<QCheckBox>("cbTransparent")->isChecked(), c.checked) << c.opacity;
        EXPECT_EQ(child<QSlider>("slTransparent")->value(), c.slider) << c.opacity;
        EXPECT_EQ(child<QSlider>("slTransparent")->isEnabled(), c.checked) << c.opacity;
        EXPECT_EQ(child<QLabel>("lbTransparent")->text(), c.label) << c.opacity;
        EXPECT_EQ(written().value("Opacity").toInt(), c.written) << c.opacity;
    }
}

TEST_F(GeoTiffPageTest, CrsModeMaskAndTheFiveKeys)
{
    // UseMaskColor is missing, so the mask controls are disabled, yet the colour itself is kept
    // and written back.
    read({ { "FileName", "/data/chart.tif" }, { "Opacity", 100 }, { "MaskColor", QColor(Qt::white) } });
    EXPECT_EQ(child<QComboBox>("cmbCRSMode")->currentText(), "Use GeoTiff CRS");
    EXPECT_FALSE(child<QWidget>("lbMaskColor")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("butBrowseMaskColor")->isEnabled());
    QVariantMap map = written();
    const QStringList keys { "FileName", "IgnoreGTiffCRS", "MaskColor", "Opacity", "UseMaskColor" };
    EXPECT_EQ(map.keys(), keys);
    EXPECT_FALSE(map.value("IgnoreGTiffCRS").toBool());
    EXPECT_EQ(map.value("MaskColor").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(map.value("FileName").toString(), "/data/chart.tif");

    read({ { "IgnoreGTiffCRS", true }, { "UseMaskColor", true }, { "MaskColor", QColor(Qt::green) } });
    EXPECT_EQ(child<QComboBox>("cmbCRSMode")->currentText(), "Ignore GeoTiff CRS");
    EXPECT_TRUE(child<QWidget>("lbMaskColor")->isEnabled());
    map = written();
    EXPECT_TRUE(map.value("IgnoreGTiffCRS").toBool());
    EXPECT_TRUE(map.value("UseMaskColor").toBool());
}

TEST_F(GeoTiffPageTest, BackgroundNeedsTheViewAndTheProjectSystem)
{
    // The first attempt has a coordinate system but no view rectangle, the second a rectangle but
    // an empty coordinate system. Each must give its own message and stop before any image is
    // made.
    page.setProjectCrs(Tvl::Math::CRSDef(32631));
    EXPECT_FALSE(page.loadBackground());
    page.setViewRect(Tvl::Math::Rect2D(0, 10, 10, 0));
    page.setProjectCrs(Tvl::Math::CRSDef());
    EXPECT_FALSE(page.loadBackground());
    EXPECT_EQ(page.messages, QStringList({ "Current Chart View rectangle is not valid",
                                 "For this operation the project CRS must be set in the Project Properties" }));
    EXPECT_TRUE(page.created.isEmpty());
}

TEST_F(GeoTiffPageTest, SecondBackgroundIsWrittenBesideTheFirst)
{
    readyForBackground();
    // The second call finds the first image in the folder and takes the next free name, with the
    // number placed before the suffix. The field and the last message then name the newer file.
    ASSERT_TRUE(page.loadBackground());
    ASSERT_TRUE(page.loadBackground());
    const QString folder = GeoTiffLayerSettingsWidget::backgroundFolder();
    ASSERT_EQ(page.created.size(), 2);
    EXPECT_EQ(page.created[0], folder + "/Sweldra_OSM.tif");
    EXPECT_EQ(page.created[1], folder + "/Sweldra_OSM1.tif");
    EXPECT_TRUE(QFile::exists(folder + "/Sweldra_OSM.tfw"));
    EXPECT_TRUE(QFile::exists(folder + "/Sweldra_OSM1.tfw"));
    EXPECT_EQ(child<QLineEdit>("edtGeoTiff")->text(), folder + "/Sweldra_OSM1.tif");
    EXPECT_EQ(page.messages.last(), "Image '" + folder + "/Sweldra_OSM1.tif' created successfully.");
    EXPECT_TRUE(child<QWidget>("progressBar")->isHidden());
    // Only the user may enter the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteGroup),
        QFileDevice::Permissions());
}

TEST_F(GeoTiffPageTest, APlantedLinkIsNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim.tif");
    {
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
    }
    // SetUp() removed this folder, so the links below can be made only because backgroundFolder()
    // creates it again.
    const QString folder = GeoTiffLayerSettingsWidget::backgroundFolder();
    ASSERT_TRUE(QFile::link(target, folder + "/Sweldra_OSM.tif"));
    // This link points to a file that does not exist, and QFile::exists() reports false for such a
    // link. A check for existing files alone would take the name as free, and writing to it would
    // create missing.tif elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("missing.tif"), folder + "/Sweldra_OSM1.tif"));
    readyForBackground();
    ASSERT_TRUE(page.loadBackground());
    // Both linked names count as taken, so the number moves on to 2.
    EXPECT_EQ(page.created.value(0), folder + "/Sweldra_OSM2.tif");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep");
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("missing.tif")));
}

TEST_F(GeoTiffPageTest, FailedBackgroundLeavesTheFieldAndNoFile)
{
    readyForBackground();
    child<QLineEdit>("edtGeoTiff")->setText("old.tif");
    // The code returned by the image step appears in brackets at the end of the message.
    page.status = 3;
    EXPECT_FALSE(page.loadBackground());
    EXPECT_EQ(page.messages.last(), "Operation Failed, Load image failed. Are you connected to internet?(3)");
    EXPECT_EQ(child<QLineEdit>("edtGeoTiff")->text(), "old.tif");
    // The fake makes no file when it fails, so one found here could only have been left by the
    // page itself.
    EXPECT_FALSE(QFile::exists(GeoTiffLayerSettingsWidget::backgroundFolder() + "/Sweldra_OSM.tif"));
}

TEST_F(GeoTiffPageTest, CrsButtonMessages)
{
    // The field is still empty here, which is reported as a missing file. The next two calls use
    // files that lack first the transform and then the coordinate system.
    page.showCrs();
    child<QLineEdit>("edtGeoTiff")->setText(dataFile("plain.tif"));
    page.showCrs();
    child<QLineEdit>("edtGeoTiff")->setText(dataFile("nocrs.tif"));
    page.showCrs();
    ASSERT_EQ(page.messages.size(), 3);
    EXPECT_EQ(page.messages[0], "Geo Tiff file does not exist");
    EXPECT_EQ(page.messages[1], "Geo Tiff does not contain a transform. Is it a real Geo tiff?");
    EXPECT_EQ(page.messages[2],
        "Geo Tiff does not contain a CRS Datum.\nYou can still use it assuming it has the same CRS as the project.");
}

TEST_F(GeoTiffPageTest, CrsButtonNamesTheSystemGdalFindsInTheFile)
{
    child<QLineEdit>("edtGeoTiff")->setText(dataFile("utm31n.tif"));
    page.showCrs();
    ASSERT_EQ(page.messages.size(), 1);
    const QString message = page.messages[0];
    const QString head = "Geo Tiff CRS/WKT:\n";
    const QString tail = "\n\nNote: WKT was copied to windows clipboard.";
    ASSERT_TRUE(message.startsWith(head));
    ASSERT_TRUE(message.endsWith(tail));
    // What stands between the fixed head and tail is the WKT alone, and the clipboard must hold
    // exactly that, without the surrounding words.
    const QString wkt = message.mid(head.size(), message.size() - head.size() - tail.size());
    EXPECT_EQ(QApplication::clipboard()->text(), wkt);

    // The system the page shows, as gdalsrsinfo reads it, is the one gdalsrsinfo reads from the
    // file: "+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs" (see data/README.md).
    QTemporaryDir dir;
    QFile file(dir.filePath("shown.wkt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wkt.toUtf8());
    // Closing the file flushes it, so the tool started next reads the whole text.
    file.close();
    QProcess gdalsrsinfo;
    gdalsrsinfo.start("gdalsrsinfo", { "-o", "proj4", file.fileName() });
    // A tool that does not start, is still running after 20 seconds or ends with an error is
    // handled as missing.
    if (!gdalsrsinfo.waitForFinished(20000) || gdalsrsinfo.exitCode() != 0)
        TVL_MISSING_TOOL("gdalsrsinfo not available");
    // Comparing the proj4 form makes the check independent of how the WKT is laid out. trimmed()
    // takes off the line end the tool prints.
    EXPECT_EQ(QString::fromUtf8(gdalsrsinfo.readAllStandardOutput()).trimmed(),
        "+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs");
}

TEST_F(GeoTiffPageTest, ScreenshotShowsTheFileAndTheMaskColour)
{
    read({ { "FileName", "/data/charts/harbour.tif" }, { "Opacity", 30 }, { "UseMaskColor", true },
        { "MaskColor", QColor(Qt::green) } });
    page.resize(440, 240);
    page.show();
    const QImage image = page.grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("GeoTiffLayerSettingsWidget.png"));

    // grab() renders in device pixels, so on a scaled screen the image is larger than the page by
    // the device pixel ratio.
    ASSERT_EQ(image.size(), page.size() * image.devicePixelRatio());
    // A drawn page, not a blank one: frames, texts and the slider.
    EXPECT_GT(Tvl::Testing::distinctColours(image), 8);
    EXPECT_EQ(child<QLineEdit>("edtGeoTiff")->text(), "/data/charts/harbour.tif");
    // The mask colour's swatch is painted in the colour read.
    QWidget *swatch = child<QWidget>("lbMaskColor");
    ASSERT_TRUE(swatch->isVisible());
    // The swatch's centre is first mapped to page coordinates and then multiplied by the device
    // pixel ratio to find the matching pixel in the image.
    const QPoint centre = swatch->mapTo(&page, swatch->rect().center());
    EXPECT_EQ(QColor(image.pixel(centre * image.devicePixelRatio())), QColor(Qt::green));
}
