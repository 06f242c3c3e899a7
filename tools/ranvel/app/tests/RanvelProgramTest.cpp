#include "ranvel/app/RanvelSettings.h"

#include "FakeCaster.h"
#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

const char *secretPassword = "Gehe1m-pw";

// The program with its own home, where its settings file lies.
struct RanvelRun
{
    QTemporaryDir home;
    QProcess process;

    QString settingsFolder() const
    {
        return home.filePath(QStringLiteral(".local/share/Tarvelin"));
    }
    QString iniPath() const { return settingsFolder() + QStringLiteral("/NTRIP Client.ini"); }

    void writeSettings(const RanvelSettings &settings)
    {
        QDir().mkpath(settingsFolder());
        QSettings ini(iniPath(), QSettings::IniFormat);
        settings.save(ini);
    }

    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tvl.*=true"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(RANVEL_PROGRAM), QStringList());
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QByteArray stop()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
        return process.readAll();
    }
};

} // namespace

TEST(RanvelProgramTest, DynamicPositionFromStandardInputReachesTheCaster)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));

    RanvelRun run;
    RanvelSettings settings;
    settings.casterHost = QStringLiteral("127.0.0.1");
    settings.casterPort = caster.port();
    settings.mountPointId = QStringLiteral("VRS3");
    settings.mountPointDescription = QStringLiteral("[VRS]  Delft/GPS+GLO");
    settings.mountPointVrs = true;
    settings.user = QStringLiteral("surveyor");
    settings.password = QString::fromLatin1(secretPassword);
    settings.useStaticPosition = false;
    settings.connectOnStartup = true;
    settings.outputPorts[0].networkPorts = { 0 };
    settings.outputPorts[0].networkOutputPortOffset = receiver.localPort();
    run.writeSettings(settings);
    ASSERT_TRUE(QFile::exists(run.iniPath()));
    run.start();

    ASSERT_TRUE(waitUntil([&] { return caster.request.endsWith("\r\n\r\n"); }, 10000));
    const QByteArray login = QByteArray("surveyor:") + secretPassword;
    EXPECT_TRUE(caster.request.contains("Authorization: Basic " + login.toBase64()));

    // Corrections go out unchanged on output port 1.
    QByteArray forwarded;
    ASSERT_TRUE(waitUntil(
        [&] {
            caster.send(QByteArray("\xd3\x00\x02\x01\x02", 5));
            spin(100);
            while (receiver.hasPendingDatagrams()) {
                QByteArray datagram(static_cast<int>(receiver.pendingDatagramSize()), '\0');
                receiver.readDatagram(datagram.data(), datagram.size());
                forwarded += datagram;
            }
            return !forwarded.isEmpty();
        },
        10000));
    EXPECT_TRUE(forwarded.startsWith(QByteArray("\xd3\x00\x02\x01\x02", 5)));

    run.process.write("KeepAlive\r\nPos,7,1600000000.250,53.500000000,-5.250000000,10.000\r\n");
    ASSERT_TRUE(waitUntil(
        [&] { return caster.afterRequest.contains("5330.00000000,N,00515.00000000,W"); }, 10000));
    EXPECT_TRUE(caster.afterRequest.startsWith("$GPGGA,"));
    // The whole sentence as a receiver reads it, in the user's locale too: points, not commas,
    // and a checksum over what was sent.
    const QByteArray sentence = caster.afterRequest.left(caster.afterRequest.indexOf("\r\n"));
    EXPECT_TRUE(sentence.contains("5330.00000000,N,00515.00000000,W,4,20,1.00,0.000,M,0.00,M,0,0*"))
        << sentence.data();
    const int star = sentence.indexOf('*');
    ASSERT_GT(star, 0);
    char sum = 0;
    for (int i = 1; i < star; ++i)
        sum ^= sentence.at(i);
    EXPECT_EQ(sentence.mid(star + 1),
        QByteArray::number(static_cast<uchar>(sum), 16).rightJustified(2, '0').toUpper());

    const QByteArray output = run.stop();
    EXPECT_TRUE(output.contains("Writing request")) << output.data();
    EXPECT_FALSE(output.contains(secretPassword));
    EXPECT_FALSE(output.contains(login.toBase64()));
    QFile ini(run.iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray iniText = ini.readAll();
    EXPECT_FALSE(iniText.contains(secretPassword));
}

// Told to quit by the program that started it, on a full disk: nobody is there to answer a box
// (the starter kills it after a while), so it quits with nothing shown, names the file in its
// log and leaves the old settings file as it was.
TEST(RanvelProgramTest, AQuitFromItsStarterOnAFullDiskShowsNothingAndKeepsTheOldSettings)
{
    RanvelRun run;
    Tvl::Testing::FullDisk disk(run.home.filePath(QStringLiteral(".local/share")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    RanvelSettings settings;
    settings.connectOnStartup = false;
    run.writeSettings(settings);
    const QByteArray old = Tvl::Testing::fileBytes(run.iniPath());
    ASSERT_FALSE(old.isEmpty());
    ASSERT_TRUE(disk.leaveFree(0));
    run.start();
    run.process.write("Quit\r\n");
    const bool quit = run.process.waitForFinished(30000);
    const QByteArray output = run.stop();
    disk.makeRoom();
    EXPECT_TRUE(quit) << output.data();
    EXPECT_FALSE(output.contains("Message box")) << output.data();
    EXPECT_TRUE(output.contains(
        "The settings were not saved to '" + QFile::encodeName(run.iniPath()) + "': "))
        << output.data();
    EXPECT_EQ(Tvl::Testing::fileBytes(run.iniPath()), old);
}
