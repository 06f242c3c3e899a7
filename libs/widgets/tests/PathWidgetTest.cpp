#include "widgets/paths/PathWidget.h"
#include "widgets/paths/PathHistory.h"
#include "widgets/paths/PathWidgetSettings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

namespace {

class PathTest : public testing::Test
{
protected:
    PathTest()
        : settings(dir.filePath("settings.ini"), QSettings::IniFormat)
    { }

    QString folder(const QString &name)
    {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    QSettings settings;
};

std::vector<bool> visibleEntries(const PathWidget &chooser)
{
    std::vector<bool> visible;
    for (QAction *action : chooser.locationMenu()->actions())
        visible.push_back(action->isVisible());
    return visible;
}

} // namespace

TEST_F(PathTest, HistoryKeepsTheFifteenNewest)
{
    PathWidgetSettings record(PathWidgetSettings::Folder, QString(), QString());
    for (int i = 1; i <= 16; ++i)
        record.save(folder(QString("f%1").arg(i)), settings, "Export");
    settings.beginGroup("PathWidget/Export");
    EXPECT_EQ(settings.value("SelectedFileHistoryCount").toInt(), 15);
    EXPECT_EQ(settings.value("SelectedFileFolder1").toString(), folder("f2"));
    EXPECT_EQ(settings.value("SelectedFileFolder15").toString(), folder("f16"));
    EXPECT_EQ(settings.value("Location").toInt(), 0);
    settings.endGroup();
}

TEST_F(PathTest, FavouriteNeedsTwoSaves)
{
    PathWidgetSettings record(PathWidgetSettings::SaveFile, QString(), QString());
    record.save(folder("a") + "/one.txt", settings, "K");
    record.save(folder("b") + "/two.txt", settings, "K");
    PathWidgetSettings loaded(PathWidgetSettings::SaveFile, QString(), QString());
    loaded.load(settings, "K");
    EXPECT_FALSE(loaded.hasLocation(PathWidgetSettings::FavoriteLocation));
    EXPECT_EQ(loaded.location(PathWidgetSettings::PreviouslySelected), folder("b"));
    EXPECT_EQ(loaded.fileName(), "two.txt");
    record.save(folder("a") + "/three.txt", settings, "K");
    PathWidgetSettings again;
    EXPECT_TRUE(again.load(settings, "K"));
    EXPECT_EQ(again.location(PathWidgetSettings::FavoriteLocation), folder("a"));
}

TEST_F(PathTest, PreviouslySelectedSkipsFoldersThatWent)
{
    PathWidgetSettings record;
    record.save(folder("kept"), settings, "K");
    const QString gone = folder("gone");
    record.save(gone, settings, "K");
    QDir(gone).removeRecursively();
    PathWidgetSettings loaded;
    loaded.load(settings, "K");
    EXPECT_EQ(loaded.location(PathWidgetSettings::PreviouslySelected), folder("kept"));
}

TEST_F(PathTest, StoredLocationKinds)
{
    const struct
    {
        int stored;
        int loaded;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 1 }, { 4, 1 } };
    for (const auto &c : cases) {
        settings.setValue("PathWidget/L/Location", c.stored);
        PathWidgetSettings record;
        EXPECT_TRUE(record.load(settings, "L"));
        EXPECT_EQ(record.currentLocation, c.loaded) << c.stored;
    }
    PathWidgetSettings none;
    EXPECT_FALSE(none.load(settings, "Nothing"));
}

TEST_F(PathTest, SavingAnEmptyPathStoresOnlyTheLocation)
{
    PathWidgetSettings record;
    record.currentLocation = 2;
    record.save(QString(), settings, "E");
    settings.beginGroup("PathWidget/E");
    EXPECT_EQ(settings.childKeys(), QStringList({ "Location" }));
    settings.endGroup();
}

TEST_F(PathTest, FiltersAndValidation)
{
    PathWidgetSettings record;
    record.setFilters({ "Text (*.txt)", "Points (*.xyz *.pts)", "All Files (*)" });
    EXPECT_EQ(record.selectedFilterIndex(), 0);
    record.selectFilterForFile("data.XYZ");
    EXPECT_EQ(record.selectedFilter(), "Points (*.xyz *.pts)");
    record.selectFilterForFile("data.las");
    EXPECT_EQ(record.selectedFilterIndex(), 1);
    record.selectFilter("nothing");
    EXPECT_EQ(record.selectedFilter(), "");
    EXPECT_EQ(record.filterString(), "Text (*.txt);;Points (*.xyz *.pts);;All Files (*)");

    PathWidgetSettings same;
    same.setLocation(folder("x"), PathWidgetSettings::PreviouslySelected);
    same.setLocation(folder("x"), PathWidgetSettings::FavoriteLocation);
    same.validate();
    EXPECT_TRUE(same.hasLocation(PathWidgetSettings::FavoriteLocation));
    same.setLocation(folder("p"), PathWidgetSettings::ProjectDefault);
    same.currentLocation = PathWidgetSettings::FavoriteLocation;
    same.validate();
    EXPECT_FALSE(same.hasLocation(PathWidgetSettings::FavoriteLocation));
    EXPECT_EQ(same.currentLocation, PathWidgetSettings::PreviouslySelected);
    same.setLocation(dir.filePath("missing"), PathWidgetSettings::BrowsedLocation);
    same.validate();
    EXPECT_FALSE(same.hasLocation(PathWidgetSettings::BrowsedLocation));
}

TEST_F(PathTest, NewChooserAndProjectDefault)
{
    PathWidget chooser;
    EXPECT_EQ(chooser.settings().mode, PathWidgetSettings::Folder);
    EXPECT_EQ(chooser.currentPath(), "");
    EXPECT_TRUE(chooser.pathEdit()->actions().isEmpty());
    EXPECT_EQ(visibleEntries(chooser), std::vector<bool>({ false, false, false, false }));

    const QString project = folder("project");
    chooser.setSettings(PathWidgetSettings(PathWidgetSettings::SaveFile, project, "a.txt"));
    EXPECT_EQ(chooser.currentPath(), project + "/a.txt");
    ASSERT_FALSE(chooser.pathEdit()->actions().isEmpty());
    EXPECT_EQ(chooser.pathEdit()->actions().first()->toolTip(), "Project Default");
    EXPECT_EQ(visibleEntries(chooser), std::vector<bool>({ true, false, false, false }));
}

TEST_F(PathTest, BrowsingByReceiverAndTyping)
{
    PathWidget chooser;
    chooser.setMode(PathWidgetSettings::SaveFile);
    const QString browsed = folder("browsed");
    QObject::connect(&chooser, &PathWidget::BrowseClicked,
        [&](const QString &, QString *newPath) { *newPath = browsed + "/out.csv"; });
    QSignalSpy finished(&chooser, &PathWidget::BrowseFinished);
    chooser.OnBrowse();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), browsed + "/out.csv");
    EXPECT_EQ(chooser.currentLocation(), PathWidgetSettings::BrowsedLocation);
    EXPECT_EQ(visibleEntries(chooser), std::vector<bool>({ false, false, false, true }));

    chooser.pathEdit()->setText(browsed + "/other.csv");
    chooser.OnEdit();
    EXPECT_EQ(chooser.pathEdit()->actions().first()->toolTip(), "Browsed Location");
    chooser.pathEdit()->setText(folder("elsewhere") + "/x.csv");
    chooser.OnEdit();
    EXPECT_EQ(chooser.currentLocation(), PathWidgetSettings::NoLocation);
    EXPECT_TRUE(chooser.pathEdit()->actions().first()->icon().isNull());

    // Switching to a folder and back keeps the remembered file name.
    chooser.setPath(browsed + "/keep.csv");
    chooser.setMode(PathWidgetSettings::Folder);
    EXPECT_EQ(chooser.currentPath(), browsed);
    chooser.setMode(PathWidgetSettings::SaveFile);
    EXPECT_EQ(chooser.currentPath(), browsed + "/keep.csv");

    QSignalSpy changed(&chooser, &PathWidget::LocationChanged);
    chooser.locationMenu()->actions().at(PathWidgetSettings::BrowsedLocation)->trigger();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(chooser.currentPath(), browsed + "/keep.csv");
}

TEST_F(PathTest, ChooserSavesAndReadsItsHistory)
{
    PathWidget chooser;
    chooser.setMode(PathWidgetSettings::OpenFile);
    chooser.setPath(folder("data") + "/survey.xyz");
    chooser.saveSettings(settings, "Import");
    chooser.saveSettings(settings, "Import");
    const PathWidgetSettings read = PathWidget::readSettings(
        settings, "Import", PathWidgetSettings::OpenFile, folder("project"), QString());
    EXPECT_EQ(read.location(PathWidgetSettings::PreviouslySelected), folder("data"));
    EXPECT_EQ(read.location(PathWidgetSettings::FavoriteLocation), folder("data"));
    EXPECT_EQ(read.fileName(), "survey.xyz");
}

TEST_F(PathTest, Screenshot)
{
    PathWidget chooser;
    chooser.setSettings(
        PathWidgetSettings(PathWidgetSettings::SaveFile, folder("project"), "a.txt"));
    chooser.resize(380, 32);
    chooser.show();
    const QImage image = chooser.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + "/pathwidget.png");
}

TEST_F(PathTest, CancelledDialogChangesNothing)
{
    PathWidget chooser;
    chooser.setPath(folder("start"));
    chooser.show();
    QSignalSpy finished(&chooser, &PathWidget::BrowseFinished);
    QString caption;
    QTimer::singleShot(0, [&caption] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    chooser.OnBrowse();
    EXPECT_EQ(caption, "Select a Folder");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(chooser.currentPath(), folder("start"));
    EXPECT_FALSE(chooser.settings().hasLocation(PathWidgetSettings::BrowsedLocation));
}
