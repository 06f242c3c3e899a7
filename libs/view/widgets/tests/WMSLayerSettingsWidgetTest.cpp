/*
 * Drives the WMS page through its service list, opacity slider, CRS warning and cache buttons
 * without a server, a dialog or a browser. A subclass overrides the two hooks that would reach the
 * user or the desktop, gives a preset answer and records each call. The suite setup puts two fixed
 * entries into the shared service list before the fixture builds a page for each test, and the
 * teardown restores the former list.
 */
#include "view/widgets/WMSLayerSettingsWidget.h"

#include "geodesy/WebMapServiceList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testing/ScopedHome.h"

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::WMSLayerSettingsWidget;

namespace {

// Answers the question and records the addresses handed to the desktop.
class TestWmsPage : public WMSLayerSettingsWidget
{
public:
    // Refuses by default, so a test has to allow the deletion explicitly.
    bool answer = false;
    QStringList asked;
    QList<QUrl> opened;

protected:
    void openUrl(const QUrl &url) override { opened.append(url); }
    bool confirmClearCache(const QString &folder) override
    {
        // Recorded before the answer is given, so a refused question can be checked too.
        asked.append(folder);
        return answer;
    }
};

class WmsPageTest : public testing::Test
{
protected:
    // Declared ahead of the page, so it is constructed first and destroyed after it.
    const Tvl::Testing::ScopedHome home;
    static void SetUpTestSuite()
    {
        // Moves the standard locations to Qt's test folders, so that the cache tests do not work
        // on the user's normal cache.
        QStandardPaths::setTestModeEnabled(true);
        // Must be read before the list is replaced below, or the teardown would restore the two
        // test entries.
        saved = Tvl::GDALWrapper::webMapServices();
        // Two services by name only: nothing here reaches a server.
        Tvl::GDALWrapper::sWebMapService harbour;
        harbour.id = 4;
        harbour.description = "Harbour Charts";
        Tvl::GDALWrapper::sWebMapService streets;
        streets.id = 9;
        streets.description = "Street Map";
        Tvl::GDALWrapper::setWebMapServices({ harbour, streets });
    }
    static void TearDownTestSuite()
    {
        Tvl::GDALWrapper::setWebMapServices(saved);
        QStandardPaths::setTestModeEnabled(false);
    }
    // Static because the suite functions run without a fixture object; it has to last across all
    // tests of the suite.
    static inline QVector<Tvl::GDALWrapper::sWebMapService> saved;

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
        layer.Type = 6;
        layer.properties = properties;
        page.readFrom(layer);
    }
    QVariantMap written()
    {
        LayerSettings layer;
        layer.Type = 6;
        layer.properties = { { "Stray", 1 } };
        page.writeTo(layer);
        return layer.properties;
    }

    TestWmsPage page;
};

// Returns void because ASSERT_TRUE needs that. A failure leaves only this helper, and the calling
// test goes on.
void makeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("tile");
}

} // namespace

TEST_F(WmsPageTest, FreshPageSelectsTheFirstServiceAndAnUnknownIdNone)
{
    EXPECT_EQ(page.layerKind(), 6);
    auto *services = child<QComboBox>("cmbService");
    ASSERT_EQ(services->count(), 2);
    EXPECT_EQ(services->currentIndex(), 0);
    EXPECT_EQ(services->currentText(), "Harbour Charts");
    EXPECT_EQ(services->itemData(1).toInt(), 9);
    read({ { "MapSource", services->itemData(services->count() - 1).toInt() }, { "Opacity", 100 } });
    EXPECT_EQ(services->currentIndex(), services->count() - 1);
    // No entry has this id, so the list ends up with no selection instead of staying on the
    // previous service. The map source is then written as 0.
    read({ { "MapSource", 987654 }, { "Opacity", 100 } });
    EXPECT_EQ(services->currentIndex(), -1);
    const QVariantMap map = written();
    EXPECT_EQ(map.keys(), QStringList({ "MapSource", "Opacity" }));
    EXPECT_EQ(map.value("MapSource").toInt(), 0);
}

TEST_F(WmsPageTest, Opacity)
{
    auto *slider = child<QSlider>("slTransparent");
    read({ { "Opacity", 25 } });
    EXPECT_TRUE(child<QCheckBox>("cbTransparent")->isChecked());
    // The slider shows transparency, which is 100 minus the stored opacity: 25 is shown as 75 and
    // written back as 25.
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(child<QLabel>("lbTransparent")->text(), "75%");
    EXPECT_EQ(written().value("Opacity").toInt(), 25);
    read({ { "Opacity", 100 } });
    EXPECT_FALSE(child<QCheckBox>("cbTransparent")->isChecked());
    EXPECT_FALSE(slider->isEnabled());
    // Full opacity clears the box and disables the slider but leaves it at 75. Writing must
    // therefore go by the box: the slider alone would give 25 instead of 100.
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(written().value("Opacity").toInt(), 100);
}

TEST_F(WmsPageTest, CrsWarning)
{
    auto *warning = child<QLabel>("lbCRSWarning");
    EXPECT_EQ(warning->text(), "Note that you must set the project CRS!");
    // A default-constructed CRS counts as not set and gives a different text from a page that was
    // never told about the project.
    page.setProjectCrs(Tvl::Math::CRSDef());
    EXPECT_EQ(warning->text(), "WARNING: Project CRS is required but not set. No tiles will be drawn!");
    page.setProjectCrs(Tvl::Math::CRSDef(32631));
    EXPECT_EQ(warning->text(), "");
}

TEST_F(WmsPageTest, ExploreOpensTheUsersOwnCache)
{
    child<QPushButton>("btnExploreCache")->click();
    // Ends the test if nothing was opened, since the list is indexed below.
    ASSERT_EQ(page.opened.size(), 1);
    const QString folder = WMSLayerSettingsWidget::cacheFolder();
    EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_FALSE(folder.startsWith(QDir::tempPath() + "/gdalwmscache"));
    EXPECT_EQ(page.opened[0], QUrl("file:///" + folder, QUrl::TolerantMode));
}

TEST_F(WmsPageTest, ClearCacheOnlyOnYesAndNeverThroughALink)
{
    const QString folder = WMSLayerSettingsWidget::cacheFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Stands for data that does not belong to the cache; the folder is removed when the test ends.
    QTemporaryDir outside;
    makeFile(outside.filePath("other-users-file"));
    ASSERT_TRUE(QDir().mkpath(folder + "/tiles"));
    makeFile(folder + "/tiles/1.png");
    // Links that folder into the cache. A deletion that followed the link would also remove the
    // file behind it.
    ASSERT_TRUE(QFile::link(outside.path(), folder + "/planted"));

    child<QPushButton>("btnClearCache")->click();
    // With the answer still false, the page has asked about the right folder and the tile must
    // survive.
    EXPECT_EQ(page.asked, QStringList({ folder }));
    EXPECT_TRUE(QFile::exists(folder + "/tiles/1.png"));

    page.answer = true;
    child<QPushButton>("btnClearCache")->click();
    EXPECT_FALSE(QFile::exists(folder + "/tiles/1.png"));
    // Asks for the link itself, because exists() would follow it and report on its target.
    EXPECT_FALSE(QFileInfo(folder + "/planted").isSymLink());
    EXPECT_TRUE(QFile::exists(outside.filePath("other-users-file")));
    // Only the contents go; the cache folder itself has to be there afterwards.
    EXPECT_TRUE(QFileInfo(folder).isDir());

    read({ { "MapSource", 9 }, { "Opacity", 40 } });
    page.resize(400, 420);
    page.show();
    const QImage image = page.grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("WMSLayerSettingsWidget.png"));
}
