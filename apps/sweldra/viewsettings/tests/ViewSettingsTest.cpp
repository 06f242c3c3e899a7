/*
 * Checks how GeneralSettings and GlobalColorProperties load and save, against real INI files. A
 * test that needs a store opens one in a QTemporaryDir, which goes with its contents when the test
 * ends, so the user's own settings play no part. The usual path is to store a few keys, load them
 * and compare the fields. One test saves a file and starts this same executable again to read it,
 * handing the path over in an environment variable.
 */
#include "viewsettings/GeneralSettings.h"
#include "viewsettings/GlobalColorProperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Sweldra::GeneralSettings;
using Tvl::Sweldra::GlobalColorProperties;

namespace {

// Its presence tells a run started by the parent test from an ordinary run of the whole suite.
const char *const ChildFileVariable = "TVL_GENERAL_SETTINGS_CHILD_FILE";

// Asked of Qt at run time, as the folder differs between users and systems.
QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

TEST(GeneralSettings, EmptyFileGivesDefaults)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    GeneralSettings loaded;
    // Set away from the expected 2 and 0, so that the test also shows load resetting fields whose
    // keys are absent.
    loaded.UserLevel = 3;
    loaded.InteractionMode = 4;
    loaded.load(settings);
    EXPECT_EQ(loaded.UserLevel, 2);
    EXPECT_EQ(loaded.ImportHeightScaleFactor, 1.0);
    EXPECT_EQ(loaded.InteractionMode, 0);
    EXPECT_EQ(loaded.ResetModificationsScope, 1);
    EXPECT_TRUE(loaded.ImportRejectedPoints);
    EXPECT_TRUE(loaded.CopyTvlRawFiles);
    EXPECT_TRUE(loaded.ImportAreaInside);
    EXPECT_TRUE(loaded.LastPointsFilePath.isEmpty());
    EXPECT_EQ(loaded.LastImportCadFilePath, documents());
}

// A stored mode of 5 without a definition reads as 0. A definition without a mode is kept, and the
// mode is 0 again.
TEST(GeneralSettings, CrsModeNeedsItsDefinition)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    settings.setValue("General/LastCRSMode", 5);
    GeneralSettings loaded;
    loaded.load(settings);
    EXPECT_EQ(loaded.LastCRSMode, 0);

    settings.remove("General/LastCRSMode");
    settings.setValue("General/LastCRSDef", "EPSG:32631");
    loaded.load(settings);
    EXPECT_EQ(loaded.LastCRSMode, 0);
    EXPECT_EQ(loaded.LastCRSDef, L"EPSG:32631");
}

TEST(GeneralSettings, MissingFoldersBecomeDocuments)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    // Never created, so the path is valid but leads nowhere. With no key at all the field stays
    // empty instead, as EmptyFileGivesDefaults checks.
    settings.setValue("General/LastPointsFilePath", dir.filePath("gone"));
    settings.setValue("General/LastImportCadFilePath", dir.path());
    GeneralSettings loaded;
    loaded.load(settings);
    EXPECT_EQ(loaded.LastPointsFilePath, documents());
    EXPECT_EQ(loaded.LastImportCadFilePath, dir.path());
}

TEST(GeneralSettings, SaveWritesEmptyCrs)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    GeneralSettings().save(settings);
    EXPECT_TRUE(settings.contains("General/LastCRSDef"));
    EXPECT_TRUE(settings.contains("General/LastCRSMode"));
    EXPECT_FALSE(settings.contains("General/InteractionMode"));
    // Catches a key added or dropped that the checks by name miss; the number has to follow the
    // keys save writes.
    EXPECT_EQ(settings.allKeys().size(), 19);
}

// Run by ReadBackInASecondProcess only: a fresh process has no cached copy of the file.
TEST(GeneralSettings, ChildReadsExpertLevel)
{
    // Empty in an ordinary run, where there is no file to read and the test skips itself.
    const QString file = qEnvironmentVariable(ChildFileVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "started by ReadBackInASecondProcess";
    QSettings settings(file, QSettings::IniFormat);
    GeneralSettings loaded;
    loaded.load(settings);
    EXPECT_EQ(loaded.UserLevel, 3);
    EXPECT_EQ(loaded.ImportHeightScaleFactor, 0.5);
    EXPECT_FALSE(loaded.NoHeightTransform);
    EXPECT_EQ(loaded.LastCRSDef, L"EPSG:25831");
    EXPECT_EQ(loaded.LastCRSMode, 2);
}

TEST(GeneralSettings, ReadBackInASecondProcess)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Sweldra.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        GeneralSettings saved;
        // The level, the scale factor and the mode differ from the defaults of 2, 1.0 and 0, so a
        // child that read nothing would fail. 0.5 is exact in binary, so it can be compared for
        // equality after the trip through text.
        saved.UserLevel = 3;
        saved.ImportHeightScaleFactor = 0.5;
        saved.NoHeightTransform = false;
        saved.LastCRSDef = L"EPSG:25831";
        saved.LastCRSMode = 2;
        saved.save(settings);
        // Writes the file now, so that a failed write shows in status here and not as wrong values
        // in the child.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of this process's environment, as the child may need the rest of it to
    // start.
    env.insert(ChildFileVariable, file);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { "--gtest_filter=GeneralSettings.ChildReadsExpertLevel" });
    // False when the child did not start or ran longer than a minute; its output would then say
    // nothing of the settings.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is 0 for a skipped test as well, but then the summary counts 0 tests passed.
    // This line shows that the child did read the file.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(GlobalColorProperties, Defaults)
{
    const GlobalColorProperties colors;
    EXPECT_EQ(colors.InspectionAreaColor, QColor("#FFFFFF"));
    // Not the #A9A9A9 that QColor gives for the name darkgray: the defaults come from the
    // program's own colour table.
    EXPECT_EQ(colors.SelectedAreaColor, QColor("#606060"));
    EXPECT_EQ(colors.BackgroundColor, QColor("#C0C0C0"));
    EXPECT_EQ(colors.HoleColor, QColor("#0000FF"));
    EXPECT_EQ(colors.RejectionColor, QColor("#FF00FF"));
    EXPECT_EQ(colors.ColorScale, "Default");
}

TEST(GlobalColorProperties, ContrastColour)
{
    // The last two pin the edge of mid grey: #7D8181 still counts as grey, while #7C7F7F is
    // inverted, 255 - 124 = 131 (83) and 255 - 127 = 128 (80).
    const std::pair<const char *, const char *> cases[] = {
        { "#808080", "#000000" },
        { "#C0C0C0", "#3F3F3F" },
        { "#7D8181", "#000000" },
        { "#7C7F7F", "#838080" },
    };
    for (const auto &[background, contrast] : cases) {
        GlobalColorProperties colors;
        colors.BackgroundColor = QColor(background);
        EXPECT_EQ(colors.backgroundContrastColor(), QColor(contrast)) << background;
    }
}

TEST(GlobalColorProperties, ScaleNameTakesPartInEquality)
{
    GlobalColorProperties a;
    GlobalColorProperties b;
    EXPECT_TRUE(a == b);
    b.ColorScale = "Rainbow";
    EXPECT_TRUE(a != b);
}

TEST(GlobalColorProperties, OnlyHoleColourStored)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    settings.setValue("viewColor/HoleColor", QColor("#123456"));
    GlobalColorProperties loaded;
    // Has no key in the store, so load must put the default back over the red.
    loaded.BackgroundColor = Qt::red;
    loaded.load(settings);
    GlobalColorProperties expected;
    expected.HoleColor = QColor("#123456");
    EXPECT_EQ(loaded, expected);

    // Saved over the same store: the default hole colour must replace the #123456 left there, or
    // back would differ.
    GlobalColorProperties saved;
    saved.RejectionColor = QColor("#00FF00");
    saved.ColorScale = "Depth";
    saved.save(settings);
    GlobalColorProperties back;
    back.load(settings);
    EXPECT_EQ(back, saved);
}
