#include "project/RecentProjectList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecentProjectListTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // folder/name/name.index
    QString project(const QString &name)
    {
        QDir().mkpath(folder.filePath(name));
        const QString path
            = folder.filePath(name + QLatin1Char('/') + name + QStringLiteral(".index"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    QSettings store()
    {
        return QSettings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(RecentProjectListTest, TouchesKeepTwentyNine)
{
    RecentProjectList list;
    for (int i = 0; i < 30; ++i)
        list.touch(project(QStringLiteral("P%1").arg(i)), i);
    EXPECT_EQ(list.size(), 29u);
    // The first touched is gone.
    for (const RecentProjectEntry &entry : list.entries())
        EXPECT_NE(entry.projectName(), QStringLiteral("P0"));
    list.touch(folder.filePath(QStringLiteral("none.index")), 1);
    list.touch(QString(), 1);
    EXPECT_EQ(list.size(), 29u);
}

TEST_F(RecentProjectListTest, TouchMatchesWithoutLetterCase)
{
    const QString path = project(QStringLiteral("Proj"));
    QSettings settings = store();
    settings.setValue(QStringLiteral("recentfiles/ProjectCount"), 1);
    settings.setValue(QStringLiteral("recentfiles/ProjectFilePath1"), path.toLower());
    settings.setValue(QStringLiteral("recentfiles/PointFileCount1"), 3);
    RecentProjectList list;
    ASSERT_TRUE(list.load(settings));
    list.touch(path, 7);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.entries()[0].projectFilePath, path);
    EXPECT_EQ(list.entries()[0].pointFileCount, 7);
    EXPECT_TRUE(list.entries()[0].exists);
    list.remove(path.toUpper());
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(RecentProjectListTest, LoadKeepsTheNewestOfEachPath)
{
    const QString a = project(QStringLiteral("A"));
    const QString b = project(QStringLiteral("B"));
    const QDateTime day(QDate(2026, 3, 1), QTime(12, 0));
    QSettings settings = store();
    settings.setValue(QStringLiteral("recentfiles/ProjectCount"), 4);
    const QString paths[] = { a, a, b, b.toUpper() };
    for (int n = 1; n <= 4; ++n) {
        settings.setValue(QStringLiteral("recentfiles/ProjectFilePath%1").arg(n), paths[n - 1]);
        settings.setValue(QStringLiteral("recentfiles/AccessDate%1").arg(n), day.addSecs(n * 60));
        settings.setValue(QStringLiteral("recentfiles/PointFileCount%1").arg(n), n);
    }
    RecentProjectList list;
    ASSERT_TRUE(list.load(settings));
    // Paths that differ in letter case both stay.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.entries()[0].projectFilePath, a);
    EXPECT_EQ(list.entries()[0].pointFileCount, 2);
    EXPECT_EQ(list.entries()[0].accessDate, day.addSecs(120));
    EXPECT_EQ(list.mostRecentProjectPath(), b.toUpper());
    EXPECT_EQ(list.existingCount(), 2);
    list.sortNewestFirst();
    EXPECT_EQ(list.entries()[0].projectFilePath, b.toUpper());

    list.save(settings);
    RecentProjectList again;
    ASSERT_TRUE(again.load(settings));
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(settings.value(QStringLiteral("recentfiles/ProjectCount")).toUInt(), 3u);

    settings.remove(QStringLiteral("recentfiles"));
    EXPECT_FALSE(again.load(settings));
    EXPECT_EQ(again.size(), 0u);
}

TEST_F(RecentProjectListTest, OlderEntriesNameTheFolder)
{
    const QString path = project(QStringLiteral("Old"));
    QSettings settings = store();
    settings.setValue(QStringLiteral("recentfiles/ProjectCount"), 2);
    settings.setValue(
        QStringLiteral("recentfiles/ProjectFolder1"), folder.filePath(QStringLiteral("Old/")));
    settings.setValue(
        QStringLiteral("recentfiles/ProjectFolder2"), folder.filePath(QStringLiteral("Gone")));
    RecentProjectList list;
    ASSERT_TRUE(list.load(settings));
    ASSERT_EQ(list.size(), 2u);
    int found = 0;
    for (const RecentProjectEntry &entry : list.entries()) {
        if (entry.exists) {
            EXPECT_EQ(entry.projectFilePath, QFileInfo(path).canonicalFilePath());
            EXPECT_EQ(entry.projectFolder(), QFileInfo(path).canonicalPath());
            ++found;
        } else {
            EXPECT_TRUE(entry.projectFilePath.isEmpty());
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(RecentProjectListTest, LastLoadTexts)
{
    RecentProjectEntry entry;
    const QDateTime now(QDate(2026, 5, 10), QTime(0, 1));
    struct Row
    {
        QDateTime access;
        const char *text;
    };
    const Row rows[] = { { QDateTime(QDate(2026, 5, 9), QTime(23, 59)), "Yesterday 23:59:00" },
        { QDateTime(QDate(2026, 5, 10), QTime(0, 0, 30)), "Today 00:00:30" },
        { QDateTime(QDate(2026, 5, 8), QTime(0, 1)), "08-05-2026 00:01:00" } };
    for (const Row &row : rows) {
        entry.accessDate = row.access;
        EXPECT_EQ(entry.lastLoadText(now), QString::fromLatin1(row.text));
    }
    EXPECT_EQ(entry.lastLoadText(), QStringLiteral("08-05-2026 00:01:00"));
}

TEST_F(RecentProjectListTest, ThumbnailsAndFolders)
{
    const QString path = project(QStringLiteral("Pic"));
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("Pic/Pic.png"))));
    RecentProjectList list;
    EXPECT_TRUE(list.mostRecentParentFolder().isEmpty());
    list.touch(path, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.entries()[0].thumbnail.size(), QSize(200, 150));
    EXPECT_EQ(list.mostRecentProjectFolder(), QFileInfo(path).canonicalPath());
    EXPECT_EQ(list.mostRecentParentFolder(), QFileInfo(folder.path()).canonicalFilePath());
    QFile::remove(path);
    list.refresh();
    EXPECT_EQ(list.existingCount(), 0);
}
