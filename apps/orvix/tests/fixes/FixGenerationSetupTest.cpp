/*
 * Checks how the fix settings are read from and written to a QSettings store. An empty store must
 * give the defaults, and stored keys must arrive in the Fix part of the global settings. Saving
 * these to a second file and loading them again must give equal objects.
 */
#include "acquisition/settings/FixGenerationSetup.h"
#include "acquisition/settings/GlobalSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::OrvixShared::FixGenerationSetup;

TEST(FixGenerationSetupTest, DefaultsAndStoredKeys)
{
    // Declared before both QSettings objects and so destroyed after them, as they may still write
    // their files when they go.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings store(dir.filePath(QStringLiteral("fix.ini")), QSettings::IniFormat);

    FixGenerationSetup read;
    // A value other than the default shows that load overwrites a field whose key is missing,
    // instead of leaving it alone.
    read.FixMethod = 3;
    read.load(store);
    EXPECT_EQ(read, FixGenerationSetup());
    EXPECT_EQ(read, FixGenerationSetup::defaults());
    EXPECT_EQ(read.FixMethod, 0);
    EXPECT_EQ(read.FixInterval, 60.0);
    EXPECT_EQ(read.FixIncrement, 1);
    EXPECT_EQ(read.NextFixNumber, 1);

    store.setValue(QStringLiteral("FixMethod"), 4);
    store.setValue(QStringLiteral("FixInterval"), 25.5);
    store.setValue(QStringLiteral("FixIncrement"), 10);
    store.setValue(QStringLiteral("ExternalFixSystemID"), 12);
    store.setValue(QStringLiteral("BeepOnFix"), true);
    store.setValue(QStringLiteral("CreateGeoLocator"), true);
    store.setValue(QStringLiteral("ResetOnNextFix"), true);
    store.setValue(QStringLiteral("NextFixNumber"), 100);
    Tvl::OrvixShared::GlobalSettings global;
    global.load(store);
    const FixGenerationSetup &fix = global.Fix;
    EXPECT_EQ(fix.FixMethod, 4);
    EXPECT_EQ(fix.FixInterval, 25.5);
    EXPECT_EQ(fix.FixIncrement, 10);
    EXPECT_EQ(fix.ExternalFixSystemID, 12);
    EXPECT_TRUE(fix.BeepOnFix);
    EXPECT_TRUE(fix.CreateGeoLocator);
    EXPECT_TRUE(fix.ResetOnNextFix);
    EXPECT_EQ(fix.NextFixNumber, 100);

    QSettings copy(dir.filePath(QStringLiteral("copy.ini")), QSettings::IniFormat);
    global.save(copy);
    Tvl::OrvixShared::GlobalSettings again;
    again.load(copy);
    EXPECT_EQ(again.Fix, fix);
    EXPECT_EQ(again, global);
}
