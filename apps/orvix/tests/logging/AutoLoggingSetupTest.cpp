#include "acquisition/settings/AutoLoggingSetup.h"
#include "acquisition/settings/GlobalSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::OrvixShared::AutoLoggingSetup;

TEST(AutoLoggingSetupTest, SavesAndLoadsTheGroup)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("s.ini"), QSettings::IniFormat);
    AutoLoggingSetup setup;
    setup.Mode = 3;
    setup.SOLOffset = -4.5;
    setup.areaGeoLocatorIds = { 7, 3 };
    setup.save(store, "AutoLogging");
    EXPECT_EQ(2, store.value("AutoLogging/AreaGeoLocatorCount").toInt());
    EXPECT_EQ(3, store.value("AutoLogging/AreaGeoLocatorID1").toInt());
    EXPECT_EQ(7, store.value("AutoLogging/AreaGeoLocatorID2").toInt());
    AutoLoggingSetup back;
    EXPECT_TRUE(back.load(store, "AutoLogging"));
    EXPECT_EQ(setup, back);
    back.resetOffsets();
    EXPECT_EQ(10.0, back.SOLOffset);
    EXPECT_EQ(3, back.Mode);
    EXPECT_EQ("By Area (GeoLocators)", back.modeName());
    EXPECT_EQ("?", AutoLoggingSetup::modeLetter(4));
    EXPECT_EQ("???", AutoLoggingSetup::modeName(4));
}

TEST(AutoLoggingSetupTest, OlderKeyGivesTheRemoteSystem)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("s.ini"), QSettings::IniFormat);
    store.setValue("LoggingControlSystemID", 4);
    Tvl::OrvixShared::GlobalSettings settings;
    settings.load(store);
    EXPECT_EQ(0, settings.AutoLogging.Mode);
    EXPECT_EQ(4, settings.AutoLogging.RemoteSystemID);
}
