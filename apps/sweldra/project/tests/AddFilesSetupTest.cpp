/*
 * Pins the plain data behind adding files: the defaults, the name a source file is stored under,
 * and the small helpers of the setup and of the wizard data. Nothing is imported and the paths
 * need not exist, since they are handled as text. The last test also shows which fields a reset or
 * an assignment leaves alone.
 */
#include "project/AddFilesSetup.h"

#include <gtest/gtest.h>

TEST(AddFilesSetupTest, Defaults)
{
    const AddFilesWizardData data;
    EXPECT_TRUE(data.includeRejected);
    EXPECT_TRUE(data.useGpsHeights);
    EXPECT_TRUE(data.copyRawFiles);
    EXPECT_FALSE(data.rawData);
    EXPECT_EQ(data.gridCellSize, 1.0);
    EXPECT_EQ(data.heightScaleFactor, 1.0);
    EXPECT_EQ(data.overruleDateTime, 0.0);
    EXPECT_EQ(data.crs.kind, 0);
    EXPECT_EQ(data.dateTimeMode, -1);
    EXPECT_EQ(data.procSettings, Tvl::MbeProc::MbeProcSettings());
    EXPECT_TRUE(data.firstFileFolder().isEmpty());
}

TEST(AddFilesSetupTest, StoredNames)
{
    struct Row
    {
        const char *path;
        const char *stored;
        const char *pointFile;
    };
    // The endings .tvlres and .tvlraw are dropped whatever their case, while others stay part of
    // the name. So line1.all is stored as line1.all and its point file is line1.all.tvlres, which
    // keeps it apart from line1.tvlres.
    const Row rows[] = {
        { "/a/line1.tvlres", "line1", "/p/line1.tvlres" },
        { "/b/line1.tvlraw", "line1", "/p/line1.tvlres" },
        { "/b/line1.TVLRAW", "line1", "/p/line1.tvlres" },
        { "/c/line1.all", "line1.all", "/p/line1.all.tvlres" },
        { "/c/a.b.gsf", "a.b.gsf", "/p/a.b.gsf.tvlres" },
    };
    for (const Row &row : rows) {
        EXPECT_EQ(AddFilesSetup::storedName(QString::fromLatin1(row.path)),
            QString::fromLatin1(row.stored));
        EXPECT_EQ(AddFilesSetup::pointFilePath(QStringLiteral("/p"), QString::fromLatin1(row.path)),
            QString::fromLatin1(row.pointFile));
    }
}

TEST(AddFilesSetupTest, Helpers)
{
    AddFilesSetup setup;
    setup.files
        = QStringList { QStringLiteral("/data/x/one.all"), QStringLiteral("/data/y/two.TvlRes") };
    EXPECT_TRUE(setup.hasOwnFormatFiles());
    EXPECT_EQ(setup.firstFileFolder(), QStringLiteral("/data/x"));
    setup.files = QStringList { QStringLiteral("/data/x/one.all") };
    EXPECT_FALSE(setup.hasOwnFormatFiles());

    setup.noHeightTransformation = true;
    setup.useGpsHeights = false;
    setup.heightScaleFactor = 2.0;
    setup.asciiFormatName = QStringLiteral("XYZ");
    setup.overruleDateMode = 2;
    setup.overruleDateTime = 5.0;
    // The date mode goes back to 0, but the date value itself survives: 5.0 is still there
    // afterwards.
    setup.resetPointImportOptions();
    EXPECT_FALSE(setup.noHeightTransformation);
    EXPECT_TRUE(setup.useGpsHeights);
    EXPECT_EQ(setup.heightScaleFactor, 1.0);
    EXPECT_TRUE(setup.asciiFormatName.isEmpty());
    EXPECT_EQ(setup.overruleDateMode, 0);
    EXPECT_EQ(setup.overruleDateTime, 5.0);

    AddFilesWizardData data;
    data.dateTimeMode = 1;
    data.projectFileNames = QStringList { QStringLiteral("line1") };
    // Assigning a setup replaces its part of the wizard data only, so dateTimeMode stays 1 until
    // reset() puts it back to -1.
    data.assignSetup(setup);
    EXPECT_EQ(data.files, setup.files);
    EXPECT_EQ(data.dateTimeMode, 1);
    data.reset();
    EXPECT_EQ(data.dateTimeMode, -1);
    EXPECT_TRUE(data.files.isEmpty());
}
