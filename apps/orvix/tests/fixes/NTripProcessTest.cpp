#include "modules/ntrip/NTripProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/types.h>

namespace {

using Tvl::Math::Point3D;

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in for the client that copies its standard input into a file.
std::unique_ptr<NTripProcess> copyingClient(const QString &path)
{
    return std::make_unique<NTripProcess>(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"), QStringLiteral("exec cat > \"$0\""), path });
}

struct Counter
{
    int stops = 0;
    void attach(NTripProcess &process)
    {
        QObject::connect(&process, &NTripProcess::statusChanged, [this](bool stopped) {
            if (stopped)
                ++stops;
        });
    }
};

} // namespace

TEST(NTripProcessTest, PositionLinesHaveTheReadersLayout)
{
    struct Case
    {
        int number;
        double time;
        Point3D position; // x longitude, y latitude, z height
        const char *line;
    };
    const Case cases[] = {
        { 4, 1600000000.25, Point3D(4.5, 52.1, 43.25),
            "Pos,4,1600000000.250,52.100000000,4.500000000,43.250\r\n" },
        { 1, 10.0, Point3D(-3.25, 52.0, 43.2567),
            "Pos,1,10.000,52.000000000,-3.250000000,43.257\r\n" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NTripProcess::positionLine(c.number, c.time, c.position), QByteArray(c.line));
    EXPECT_EQ(NTripProcess::keepAliveLine(), QByteArray("KeepAlive\r\n"));
}

TEST(NTripProcessTest, StoppedClientWritesAndEmitsNothing)
{
    NTripProcess process;
    Counter counter;
    counter.attach(process);
    EXPECT_FALSE(process.isRunning());
    process.sendPosition(1, 2.0, Point3D(3.0, 4.0, 5.0));
    process.sendKeepAlive();
    process.stop();
    EXPECT_FALSE(process.isRunning());
    EXPECT_EQ(counter.stops, 0);
}

TEST(NTripProcessTest, RunningClientGetsPositionAndKeepAliveLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stdin.txt"));
    auto process = copyingClient(path);
    Counter counter;
    counter.attach(*process);

    process->start();
    ASSERT_TRUE(process->isRunning());
    process->sendPosition(4, 1600000000.25, Point3D(4.5, 52.1, 43.25));
    process->sendKeepAlive();
    const QByteArray expected
        = "Pos,4,1600000000.250,52.100000000,4.500000000,43.250\r\nKeepAlive\r\n";
    EXPECT_TRUE(waitFor([&] { return fileContent(path) == expected; }))
        << fileContent(path).constData();

    process->stop();
    EXPECT_FALSE(process->isRunning());
    EXPECT_EQ(counter.stops, 1);
    // The request to close came last; nothing reaches a stopped client.
    process->sendKeepAlive();
    EXPECT_EQ(fileContent(path), expected + NTripProcess::closeLine());
}

// Stopping asks the client to close, so that it keeps its settings (its last position among
// them), and kills it only when it has not ended within closeTimeoutMs.
TEST(NTripProcessTest, StopAsksTheClientToCloseAndKillsOnlyAfterTheWait)
{
    struct Case
    {
        const char *name;
        const char *script; // $0: a file the client writes when it closes by itself
        bool closesItself;
    };
    const Case cases[] = {
        { "client that closes when asked",
            "while read -r line; do case \"$line\" in Quit*) echo saved > \"$0\"; exit 0;; "
            "esac; done",
            true },
        { "client that ignores the request", "trap '' TERM; exec cat > /dev/null", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved"));
        NTripProcess process(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QString::fromLatin1(c.script), saved });
        Counter counter;
        counter.attach(process);
        process.start();
        ASSERT_TRUE(process.isRunning());
        QElapsedTimer stopping;
        stopping.start();
        process.stop();
        const qint64 took = stopping.elapsed();
        EXPECT_FALSE(process.isRunning());
        EXPECT_EQ(counter.stops, 1);
        EXPECT_EQ(QFileInfo::exists(saved), c.closesItself);
        if (c.closesItself)
            EXPECT_LT(took, NTripProcess::closeTimeoutMs);
        else
            EXPECT_GE(took, NTripProcess::closeTimeoutMs);
    }
}

TEST(NTripProcessTest, ClientEndingByItselfIsNoticed)
{
    NTripProcess process(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("echo chatter; echo more >&2; exit 3") });
    Counter counter;
    counter.attach(process);
    process.start();
    EXPECT_TRUE(waitFor([&] { return counter.stops == 1; }));
    EXPECT_FALSE(process.isRunning());
}

TEST(NTripProcessTest, MissingProgramLeavesTheClientStoppedSilently)
{
    NTripProcess process(QStringLiteral("/nonexistent/ranvel-stand-in"), {});
    Counter counter;
    counter.attach(process);
    process.start();
    EXPECT_FALSE(process.isRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.stops, 0);
}

TEST(NTripProcessTest, StartWhileRunningRestarts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto process = copyingClient(dir.filePath(QStringLiteral("stdin.txt")));
    Counter counter;
    counter.attach(*process);
    process->start();
    ASSERT_TRUE(process->isRunning());
    process->start();
    EXPECT_TRUE(process->isRunning());
    EXPECT_EQ(counter.stops, 1);
    process->stop();
    EXPECT_EQ(counter.stops, 2);
}

TEST(NTripProcessTest, DestructorClosesTheRunningClient)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pidPath = dir.filePath(QStringLiteral("pid"));
    auto process = std::make_unique<NTripProcess>(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"),
            QStringLiteral("echo $$ > \"$0\"; exec cat > /dev/null"), pidPath });
    process->start();
    ASSERT_TRUE(process->isRunning());
    ASSERT_TRUE(waitFor([&] { return fileContent(pidPath).trimmed().toInt() > 0; }));
    const pid_t pid = fileContent(pidPath).trimmed().toInt();
    ASSERT_EQ(::kill(pid, 0), 0);
    process.reset();
    // Killed and reaped: the id is gone.
    EXPECT_NE(::kill(pid, 0), 0);
}

TEST(NTripProcessTest, RanvelBesideTheProgramSendsOrvixPositionsToTheCaster)
{
    // A caster on loopback that logs Ranvel in and keeps what it sends after its request.
    QTcpServer caster;
    ASSERT_TRUE(caster.listen(QHostAddress::LocalHost, 0));
    QByteArray request;
    QByteArray sent;
    QObject::connect(&caster, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = caster.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            const QByteArray bytes = socket->readAll();
            if (request.endsWith("\r\n\r\n")) {
                sent += bytes;
                return;
            }
            request += bytes;
            if (request.endsWith("\r\n\r\n"))
                socket->write("ICY 200 OK\r\n");
        });
    });

    // Ranvel's own settings under this test's home: a network stream, the dynamic position,
    // connected at start, its output port on an ephemeral port.
    qunsetenv("XDG_DATA_HOME");
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/Tarvelin");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QSettings ini(folder + QStringLiteral("/NTRIP Client.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("RanvelSettings"));
        ini.setValue(QStringLiteral("CasterHost"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("CasterPort"), caster.serverPort());
        ini.setValue(QStringLiteral("MountPointID"), QStringLiteral("VRS"));
        ini.setValue(QStringLiteral("MountPointDescription"), QStringLiteral("[VRS]  Net/GPS"));
        ini.setValue(QStringLiteral("MointPointVRS"), true);
        ini.setValue(QStringLiteral("UseStaticPosition"), false);
        ini.setValue(QStringLiteral("ConnectOnStartup"), true);
        ini.setValue(QStringLiteral("P1-PortName"), QStringLiteral("Output"));
        ini.setValue(QStringLiteral("P1-PortConType"), 2);
        ini.setValue(QStringLiteral("P1-Network-PortNumber"), QStringLiteral("0"));
        ini.setValue(QStringLiteral("P1-Network-IP"), QStringLiteral("127.0.0.1"));
    }
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Ranvel");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "Ranvel is not built beside the tests";
    qputenv("QT_QPA_PLATFORM", "offscreen");

    NTripProcess process;
    process.start();
    ASSERT_TRUE(process.isRunning());
    ASSERT_TRUE(waitFor([&] { return request.endsWith("\r\n\r\n"); }, 15000));
    EXPECT_TRUE(request.startsWith("GET /VRS HTTP/1.0\r\n"));
    // Orvix writes its position every second; Ranvel sends the latest once a second.
    EXPECT_TRUE(waitFor(
        [&] {
            process.sendPosition(1, 1600000000.25, Point3D(-3.25, 51.5, 12.0));
            process.sendKeepAlive();
            return sent.contains(",5130.00000000,N,00315.00000000,W,");
        },
        10000))
        << sent.constData();
    process.stop();
    EXPECT_FALSE(process.isRunning());
    // Asked to close, Ranvel kept the last position Orvix sent.
    QSettings ini(folder + QStringLiteral("/NTRIP Client.ini"), QSettings::IniFormat);
    EXPECT_DOUBLE_EQ(ini.value(QStringLiteral("LastPosLatitude")).toDouble(), 51.5);
    EXPECT_DOUBLE_EQ(ini.value(QStringLiteral("LastPosLongitude")).toDouble(), -3.25);
}
