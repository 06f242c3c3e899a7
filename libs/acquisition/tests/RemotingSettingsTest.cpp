/*
 * Checks the settings of the remote link: their defaults, their ini keys, the two comparisons that
 * sort a change into connection or rate limits, and the handling of the link key. Saving and
 * loading work on a named group of a QSettings file in a temporary directory. With a SecretKeeper
 * passed in, the ini file receives only a reference to the link key, while the key itself goes
 * through the keeper to its store and is fetched back by that reference on loading.
 */
#include "acquisition/settings/RemotingSettings.h"
#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/SecretKeeper.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

using Tvl::OrvixShared::RemotingSettings;

namespace {

// Together with the nine names listed in the save test these make up the 16 keys of the group.
const char *const rateKeys[] = { "MaxUpdateRateRawGeneral", "MaxUpdateRateRawEchosounder",
    "MaxUpdateRateRawLaser", "MaxUpdateRateResGeneral", "MaxUpdateRateResEchosounder",
    "MaxUpdateRateResLaser", "MaxUpdateRateResDredge" };

// Differs from the defaults in 13 fields and leaves the listen address, the link key and
// linkWithoutKey alone. The seven rates all differ from each other, so two rates stored under each
// other's keys would not go unnoticed if only one side mixed them up.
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
    // 2147483647 is the largest qint32, so an unset rate is the highest number the field can hold,
    // not zero.
    for (qint32 rate : { s.maxRateRawGeneral, s.maxRateRawEchosounder, s.maxRateRawLaser,
             s.maxRateResGeneral, s.maxRateResEchosounder, s.maxRateResLaser, s.maxRateResDredge })
        EXPECT_EQ(rate, 2147483647);
}

TEST(RemotingSettingsTest, SavesItsKeysInItsGroupAndLoadsThemBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    changedSettings().save(settings, QStringLiteral("Remoting"));

    settings.beginGroup(QStringLiteral("Remoting"));
    QStringList expectedKeys = { "Role", "IP", "PortNumber", "SyncGridRequest",
        "MessageCompressionLevel", "UseMaxRateLimitation", "ListenAddress", "LinkWithoutKey",
        "LinkKey" };
    for (const char *key : rateKeys)
        expectedKeys.append(QString::fromLatin1(key));
    // Lists just the keys directly in the open group. Both lists are sorted because the order of
    // childKeys need not match the order written above.
    QStringList keys = settings.childKeys();
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
    // A round trip alone would pass if saving and loading swapped two keys in the same way; this
    // ties one key name to its field.
    EXPECT_EQ(settings.value(QStringLiteral("MaxUpdateRateResLaser")).toInt(), 25);
    // The group must be closed before loading: load is given the group name itself, and inside an
    // open group the keys would be looked up under Remoting/Remoting.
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
    // Starts with changed values while the file holds only the port. A value missing from the file
    // must fall back to its default, not survive from before the load.
    RemotingSettings loaded = changedSettings();
    loaded.load(settings, QStringLiteral("Remoting"));
    RemotingSettings expected;
    expected.port = 1234;
    EXPECT_EQ(loaded, expected);
    // load has to leave the group it enters, or the caller's next access would land inside
    // Remoting.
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
    // No case sets both flags. The grid request and the compression level set neither, yet they
    // still count for operator!=, so equality covers more than the two comparisons together.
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
        { "listen address", [](RemotingSettings &s) { s.listenAddress = QStringLiteral("any"); }, true,
            false },
        { "link key", [](RemotingSettings &s) { s.linkKey = QStringLiteral("k"); }, true, false },
        { "without key", [](RemotingSettings &s) { s.linkWithoutKey = true; }, true, false },
    };
    const RemotingSettings base;
    for (const Case &c : cases) {
        RemotingSettings other;
        c.change(other);
        EXPECT_EQ(base.connectionDiffers(other), c.connection) << c.what;
        EXPECT_EQ(base.rateLimitsDiffer(other), c.rates) << c.what;
        EXPECT_NE(base, other) << c.what;
        // reset has to undo whichever field the case changed, so a field it forgets fails here
        // under that case's name.
        other.reset();
        EXPECT_EQ(base, other) << c.what;
    }
}

TEST(RemotingSettingsTest, LinkKeyLivesInTheOwnerOnlySecretFileNotInTheIni)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString iniPath = dir.filePath(QStringLiteral("Orvix.ini"));
    const QString secretPath = dir.filePath(QStringLiteral("OrvixSecrets"));
    const QString key = QStringLiteral("Quay-4 link key \u00e9");
    // The keeper owns the file store, and the same keeper serves the save and both loads below.
    Tvl::Platform::SecretKeeper keeper(
        nullptr, std::make_unique<Tvl::Platform::FileSecretStore>(secretPath));
    {
        // The inner block matters: QSettings writes pending changes to disk at the latest in its
        // destructor, and the raw file is read right after the block.
        QSettings settings(iniPath, QSettings::IniFormat);
        RemotingSettings s;
        s.role = RemotingSettings::RoleServer;
        s.linkKey = key;
        QString message;
        s.save(settings, QStringLiteral("Remoting"), keeper, &message);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_TRUE(Tvl::Platform::SecretKeeper::isReference(
            settings.value(QStringLiteral("Remoting/LinkKey")).toString()));
    }
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains(key.toUtf8())) << text.constData();
    // The key ends in a non-ASCII letter, which an ini file may hold in escaped form. The search
    // for the whole key could then miss it, so its plain ASCII beginning is searched for as well.
    EXPECT_FALSE(text.contains(QByteArray("Quay-4")));
    // The reference names the kind of store, file, and the entry in it, which is the group and key
    // name of the setting.
    EXPECT_TRUE(text.contains(QByteArray("LinkKey=@@Secret(file:Remoting/LinkKey)"))) << text.constData();

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(secretPath).constData(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QFile secrets(secretPath);
    ASSERT_TRUE(secrets.open(QIODevice::ReadOnly));
    // The key must not stand in the secret file as plain UTF-8 either.
    EXPECT_FALSE(secrets.readAll().contains(key.toUtf8()));

    QSettings settings(iniPath, QSettings::IniFormat);
    RemotingSettings loaded;
    QString message;
    loaded.load(settings, QStringLiteral("Remoting"), keeper, &message);
    EXPECT_EQ(loaded.linkKey, key);
    EXPECT_TRUE(message.isEmpty());

    // A reference that no longer resolves gives no key, and says so.
    ASSERT_TRUE(QFile::remove(secretPath));
    // loaded still holds the key from the load before, so an empty key shows that the failed
    // lookup replaced it. The message has to report the failure without repeating the key.
    loaded.load(settings, QStringLiteral("Remoting"), keeper, &message);
    EXPECT_TRUE(loaded.linkKey.isEmpty());
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(key));
}

TEST(RemotingSettingsTest, WithoutAKeyTheSecretStoreIsNotTouched)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(QStringLiteral("OrvixSecrets"));
    Tvl::Platform::SecretKeeper keeper(
        nullptr, std::make_unique<Tvl::Platform::FileSecretStore>(secretPath));
    QSettings settings(dir.filePath(QStringLiteral("Orvix.ini")), QSettings::IniFormat);
    RemotingSettings s;
    // With an empty link key, saving creates no secret file and stores an empty value instead of a
    // reference. The message pointer may be null.
    s.save(settings, QStringLiteral("Remoting"), keeper, nullptr);
    EXPECT_FALSE(QFile::exists(secretPath));
    EXPECT_TRUE(settings.value(QStringLiteral("Remoting/LinkKey")).toString().isEmpty());
    EXPECT_FALSE(s.linkWithoutKey);
    EXPECT_EQ(s.listenAddress, QStringLiteral("127.0.0.1"));
}
