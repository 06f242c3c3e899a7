#include "acquisition/settings/RemotingSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Tvl::OrvixShared::RemotingSettings;

namespace {

const char *const rateKeys[] = { "MaxUpdateRateRawGeneral", "MaxUpdateRateRawEchosounder",
    "MaxUpdateRateRawLaser", "MaxUpdateRateResGeneral", "MaxUpdateRateResEchosounder",
    "MaxUpdateRateResLaser", "MaxUpdateRateResDredge" };

RemotingSettings changedSettings()
{
    RemotingSettings s;
    s.syncGridRequest = true;
    s.role = 2;
    s.ip = QStringLiteral("10.0.0.5");
    s.port = 4000;
    s.compressionLevel = 9;
    s.useMaxRateLimitation = true;
    s.maxRateRawGeneral = 1;
    s.maxRateRawEchosounder = 2;
    s.maxRateRawLaser = 5;
    s.maxRateResGeneral = 10;
    s.maxRateResEchosounder = 20;
    s.maxRateResLaser = 25;
    s.maxRateResDredge = 0;
    return s;
}

} // namespace

TEST(RemotingSettingsTest, Defaults)
{
    const RemotingSettings s;
    EXPECT_FALSE(s.syncGridRequest);
    EXPECT_EQ(s.role, 0);
    EXPECT_EQ(s.ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.port, 33333);
    EXPECT_EQ(s.compressionLevel, -1);
    EXPECT_FALSE(s.useMaxRateLimitation);
    for (qint32 rate : { s.maxRateRawGeneral, s.maxRateRawEchosounder, s.maxRateRawLaser,
             s.maxRateResGeneral, s.maxRateResEchosounder, s.maxRateResLaser, s.maxRateResDredge })
        EXPECT_EQ(rate, 2147483647);
}

TEST(RemotingSettingsTest, SavesTwelveKeysInItsGroupAndLoadsThemBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    changedSettings().save(settings, QStringLiteral("Remoting"));

    settings.beginGroup(QStringLiteral("Remoting"));
    QStringList expectedKeys = { "Role", "IP", "PortNumber", "SyncGridRequest",
        "MessageCompressionLevel", "UseMaxRateLimitation" };
    for (const char *key : rateKeys)
        expectedKeys.append(QString::fromLatin1(key));
    QStringList keys = settings.childKeys();
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_EQ(settings.value(QStringLiteral("MaxUpdateRateResLaser")).toInt(), 25);
    settings.endGroup();

    RemotingSettings loaded;
    loaded.load(settings, QStringLiteral("Remoting"));
    EXPECT_EQ(loaded, changedSettings());
}

TEST(RemotingSettingsTest, LoadingStartsFromTheDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Remoting/PortNumber"), 1234);
    RemotingSettings loaded = changedSettings();
    loaded.load(settings, QStringLiteral("Remoting"));
    RemotingSettings expected;
    expected.port = 1234;
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(settings.group().isEmpty());
}

TEST(RemotingSettingsTest, ConnectionAndRateLimitDifferences)
{
    struct Case
    {
        const char *what;
        std::function<void(RemotingSettings &)> change;
        bool connection;
        bool rates;
    };
    const Case cases[] = {
        { "role", [](RemotingSettings &s) { s.role = 1; }, true, false },
        { "ip", [](RemotingSettings &s) { s.ip = QStringLiteral("1.2.3.4"); }, true, false },
        { "port", [](RemotingSettings &s) { s.port = 1; }, true, false },
        { "rate flag", [](RemotingSettings &s) { s.useMaxRateLimitation = true; }, false, true },
        { "raw general", [](RemotingSettings &s) { s.maxRateRawGeneral = 5; }, false, true },
        { "raw sounder", [](RemotingSettings &s) { s.maxRateRawEchosounder = 5; }, false, true },
        { "raw laser", [](RemotingSettings &s) { s.maxRateRawLaser = 5; }, false, true },
        { "res general", [](RemotingSettings &s) { s.maxRateResGeneral = 5; }, false, true },
        { "res sounder", [](RemotingSettings &s) { s.maxRateResEchosounder = 5; }, false, true },
        { "res laser", [](RemotingSettings &s) { s.maxRateResLaser = 5; }, false, true },
        { "res dredge", [](RemotingSettings &s) { s.maxRateResDredge = 5; }, false, true },
        { "grid request", [](RemotingSettings &s) { s.syncGridRequest = true; }, false, false },
        { "compression", [](RemotingSettings &s) { s.compressionLevel = 2; }, false, false },
    };
    const RemotingSettings base;
    for (const Case &c : cases) {
        RemotingSettings other;
        c.change(other);
        EXPECT_EQ(base.connectionDiffers(other), c.connection) << c.what;
        EXPECT_EQ(base.rateLimitsDiffer(other), c.rates) << c.what;
        EXPECT_NE(base, other) << c.what;
        other.reset();
        EXPECT_EQ(base, other) << c.what;
    }
}
