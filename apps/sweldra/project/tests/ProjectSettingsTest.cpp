/*
 * Checks how project settings pass through an ini file: the number load() returns, the values it
 * leaves in the object, and what save() writes. One test feeds load() a missing file and
 * handwritten version 1 texts; the other saves an object and loads it into a second one.
 */
#include "project/ProjectSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the path so the call can stand inside load(). The file's destructor flushes and closes
// it on return, so load() sees the whole text; a second call in the same folder replaces the first
// text.
QString writeIni(const QTemporaryDir &folder, const QByteArray &text)
{
    const QString path = folder.filePath(QStringLiteral("ProjectSettings.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

} // namespace

TEST(ProjectSettingsTest, VersionsDecideWhatIsRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ProjectSettings settings;
    // Set away from 0 so that the check below shows load() resetting it even when there is no
    // file.
    settings.plannedLineMode = 2;
    EXPECT_EQ(settings.load(folder.filePath(QStringLiteral("missing.ini"))), 0);
    EXPECT_EQ(settings.rawFileLocation, 1);
    EXPECT_EQ(settings.plannedLineMode, 0);

    EXPECT_EQ(settings.load(writeIni(folder,
                  "[Overall]\nVersion=1\nRawFileLocation=2\nRawFileLocationUserDefFolder=/raw\n"
                  "PlannedLineMode=1\n")),
        1);
    EXPECT_EQ(settings.rawFileLocation, 2);
    EXPECT_EQ(settings.rawFileUserFolder, QStringLiteral("/raw"));
    // Planned lines came with version 2.
    EXPECT_EQ(settings.plannedLineMode, 0);

    // The same object still holds 2 from the load before, so 0 shows that an absent key is not
    // left at its old value. It also differs from the 1 a missing file gives.
    EXPECT_EQ(settings.load(writeIni(folder, "[Overall]\nVersion=1\n")), 1);
    EXPECT_EQ(settings.rawFileLocation, 0);
}

TEST(ProjectSettingsTest, SavedFilesAreVersionTwo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("ProjectSettings.ini"));
    ProjectSettings settings;
    settings.rawFileLocation = 2;
    settings.rawFileUserFolder = QStringLiteral("/data/raw");
    settings.plannedLineMode = 2;
    settings.plannedLineFile = QStringLiteral("/plan/lines.csv");
    settings.plannedLineSelectedId = 14;
    settings.save(path);
    // Read with plain QSettings, so the stored number is checked without relying on load().
    EXPECT_EQ(
        QSettings(path, QSettings::IniFormat).value(QStringLiteral("Overall/Version")).toInt(), 2);
    ProjectSettings back;
    EXPECT_EQ(back.load(path), 2);
    EXPECT_EQ(back.rawFileUserFolder, settings.rawFileUserFolder);
    EXPECT_EQ(back.plannedLineFile, settings.plannedLineFile);
    EXPECT_EQ(back.plannedLineSelectedId, 14);
    EXPECT_EQ(back.plannedLineMode, 2);
    EXPECT_EQ(back.rawFileLocation, 2);
}
