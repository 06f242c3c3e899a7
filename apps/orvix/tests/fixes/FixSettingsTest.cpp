#include "acquisition/settings/FixSettings.h"
#include "acquisition/settings/GlobalSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::OrvixShared::FixSettings;

TEST(FixSettingsTest, DefaultsAndStoredKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings store(dir.filePath(QStringLiteral("fix.ini")), QSettings::IniFormat);

    FixSettings read;
    read.method = 3;
    read.load(store);
    EXPECT_EQ(read, FixSettings());
    EXPECT_EQ(read.method, 0);
    EXPECT_EQ(read.interval, 60.0);
    EXPECT_EQ(read.increment, 1);
    EXPECT_EQ(read.nextFixNumber, 1);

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
    const FixSettings &fix = global.Fix;
    EXPECT_EQ(fix.method, 4);
    EXPECT_EQ(fix.interval, 25.5);
    EXPECT_EQ(fix.increment, 10);
    EXPECT_EQ(fix.externalFixSystemId, 12);
    EXPECT_TRUE(fix.beepOnFix);
    EXPECT_TRUE(fix.createGeoLocator);
    EXPECT_TRUE(fix.resetOnNextFix);
    EXPECT_EQ(fix.nextFixNumber, 100);

    QSettings copy(dir.filePath(QStringLiteral("copy.ini")), QSettings::IniFormat);
    global.save(copy);
    Tvl::OrvixShared::GlobalSettings again;
    again.load(copy);
    EXPECT_EQ(again.Fix, fix);
    EXPECT_EQ(again, global);
}
