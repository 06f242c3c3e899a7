#include "ranvel/app/RanvelSettings.h"

#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/SecretKeeper.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Tvl::Platform::FileSecretStore;
using Tvl::Platform::SecretKeeper;

namespace {

struct Scratch
{
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("Ranvel.ini")); }
    QString secretPath() const { return dir.filePath(QStringLiteral("RanvelSecrets")); }
    SecretKeeper keeper() const
    {
        return SecretKeeper(nullptr, std::make_unique<FileSecretStore>(secretPath()));
    }
};

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(RanvelSettingsTest, EmptyFileLoadsTheDefaults)
{
    Scratch scratch;
    QSettings ini(scratch.iniPath(), QSettings::IniFormat);
    SecretKeeper keeper = scratch.keeper();
    RanvelSettings settings;
    settings.casterPort = 1;
    EXPECT_FALSE(settings.load(ini, keeper, nullptr));
    EXPECT_EQ(RanvelSettings(), settings);
    EXPECT_EQ(2101, settings.casterPort);
    EXPECT_EQ(QStringLiteral("NTRIP GNSSInternetRadio/2.12.17"), settings.userAgent);
    EXPECT_TRUE(settings.useStaticPosition);
    EXPECT_DOUBLE_EQ(52.0, settings.staticPosLatitude);
    EXPECT_DOUBLE_EQ(4.0, settings.staticPosLongitude);
    EXPECT_TRUE(settings.autoReconnect);
    EXPECT_EQ(15, settings.rxTimeOut);
    EXPECT_EQ(10, settings.reconnectTimeOut);
    ASSERT_EQ(3, settings.outputPorts.size());
    ASSERT_EQ(3, settings.redirectPorts.size());
    for (const auto &port : settings.outputPorts + settings.redirectPorts)
        EXPECT_EQ(QStringLiteral("127.0.0.1"), port.networkIp);
}

TEST(RanvelSettingsTest, OnlyTheHostKeepsFourDefaults)
{
    RanvelSettings settings;
    ASSERT_TRUE(
        settings.fromMap({ { QStringLiteral("CasterHost"), QStringLiteral("caster.test") } }));
    EXPECT_EQ(QStringLiteral("caster.test"), settings.casterHost);
    EXPECT_EQ(0, settings.casterPort);
    EXPECT_FALSE(settings.useStaticPosition);
    EXPECT_DOUBLE_EQ(0.0, settings.staticPosLatitude);
    EXPECT_DOUBLE_EQ(0.0, settings.staticPosLongitude);
    EXPECT_EQ(QStringLiteral("NTRIP GNSSInternetRadio/2.12.17"), settings.userAgent);
    EXPECT_TRUE(settings.autoReconnect);
    EXPECT_EQ(15, settings.rxTimeOut);
    EXPECT_EQ(10, settings.reconnectTimeOut);
    EXPECT_EQ(3, settings.outputPorts.size());
    EXPECT_EQ(3, settings.redirectPorts.size());
}

TEST(RanvelSettingsTest, PortCountsBelowThreeGiveThree)
{
    struct Case
    {
        int stored;
        int loaded;
    };
    for (const Case c : { Case { 0, 3 }, Case { 1, 3 }, Case { 3, 3 }, Case { 4, 4 } }) {
        RanvelSettings settings;
        settings.fromMap({ { QStringLiteral("CasterHost"), QStringLiteral("h") },
            { QStringLiteral("OutputPortCount"), c.stored } });
        EXPECT_EQ(c.loaded, settings.outputPorts.size()) << c.stored;
    }
}

TEST(RanvelSettingsTest, SaveAndLoadRoundTripWithoutTheClearPassword)
{
    Scratch scratch;
    RanvelSettings saved;
    saved.casterHost = QStringLiteral("caster.test");
    saved.casterPort = 2102;
    saved.mountPointId = QStringLiteral("MOUNT");
    saved.mountPointDescription = QStringLiteral("[VRS]  Delft/GPS+GLO");
    saved.mountPointVrs = true;
    saved.user = QStringLiteral("user");
    saved.password = QStringLiteral("Pa55-w0rd!");
    saved.staticPosLatitude = -33.125;
    saved.useOutputPort3 = true;
    saved.useRedirectPort3 = true;
    saved.outputPorts.resize(4);
    saved.outputPorts[3].networkPorts = { 4711 };
    saved.redirectPorts[2].connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpServer;
    {
        QSettings ini(scratch.iniPath(), QSettings::IniFormat);
        SecretKeeper keeper = scratch.keeper();
        QString message;
        saved.save(ini, keeper, &message);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
    const QByteArray ini = fileContent(scratch.iniPath());
    EXPECT_FALSE(ini.contains("Pa55-w0rd!"));
    EXPECT_FALSE(ini.contains(QByteArray("Pa55-w0rd!").toBase64()));
    EXPECT_TRUE(ini.contains("MointPointVRS"));
    {
        QSettings raw(scratch.iniPath(), QSettings::IniFormat);
        EXPECT_EQ(4, raw.value(QStringLiteral("RanvelSettings/OutputPortCount")).toInt());
        EXPECT_EQ(QStringLiteral("4711"),
            raw.value(QStringLiteral("RanvelSettings/P4-Network-PortNumber")).toString());
    }
    EXPECT_FALSE(fileContent(scratch.secretPath()).contains("Pa55-w0rd!"));
    struct stat info
    { };
    ASSERT_EQ(0, ::stat(QFile::encodeName(scratch.secretPath()).constData(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);

    QSettings ini2(scratch.iniPath(), QSettings::IniFormat);
    SecretKeeper keeper = scratch.keeper();
    RanvelSettings loaded;
    EXPECT_TRUE(loaded.load(ini2, keeper, nullptr));
    EXPECT_EQ(saved, loaded);
    EXPECT_TRUE(loaded.mountPointVrs);
    EXPECT_EQ(QStringLiteral("Pa55-w0rd!"), loaded.password);
}

TEST(RanvelSettingsTest, ClearPasswordOfAnOldFileIsProtectedAtTheNextSave)
{
    Scratch scratch;
    {
        QSettings ini(scratch.iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("RanvelSettings/CasterHost"), QStringLiteral("h"));
        ini.setValue(QStringLiteral("RanvelSettings/Password"), QStringLiteral("oldclear"));
    }
    RanvelSettings settings;
    {
        QSettings ini(scratch.iniPath(), QSettings::IniFormat);
        SecretKeeper keeper = scratch.keeper();
        ASSERT_TRUE(settings.load(ini, keeper, nullptr));
        EXPECT_EQ(QStringLiteral("oldclear"), settings.password);
        settings.save(ini, keeper, nullptr);
    }
    EXPECT_FALSE(fileContent(scratch.iniPath()).contains("oldclear"));
    QSettings ini(scratch.iniPath(), QSettings::IniFormat);
    SecretKeeper keeper = scratch.keeper();
    RanvelSettings again;
    again.load(ini, keeper, nullptr);
    EXPECT_EQ(QStringLiteral("oldclear"), again.password);
}

TEST(RanvelSettingsTest, UnresolvableReferenceGivesAnEmptyPasswordAndAMessage)
{
    Scratch scratch;
    {
        QSettings ini(scratch.iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("RanvelSettings/CasterHost"), QStringLiteral("h"));
        ini.setValue(QStringLiteral("RanvelSettings/Password"),
            QStringLiteral("@Secret(file:RanvelSettings/Password)"));
    }
    QSettings ini(scratch.iniPath(), QSettings::IniFormat);
    SecretKeeper keeper = scratch.keeper();
    RanvelSettings settings;
    QString message;
    EXPECT_TRUE(settings.load(ini, keeper, &message));
    EXPECT_TRUE(settings.password.isEmpty());
    EXPECT_FALSE(message.isEmpty());
}

TEST(RanvelSettingsTest, DefaultKeeperLivesBesideTheSettingsFile)
{
    Scratch scratch;
    RanvelSettings saved;
    saved.password = QStringLiteral("beside");
    {
        QSettings ini(scratch.iniPath(), QSettings::IniFormat);
        saved.save(ini);
    }
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus holds the secret instead";
    EXPECT_TRUE(QFile::exists(scratch.secretPath()));
    QSettings ini(scratch.iniPath(), QSettings::IniFormat);
    RanvelSettings loaded;
    loaded.load(ini);
    EXPECT_EQ(QStringLiteral("beside"), loaded.password);
}
