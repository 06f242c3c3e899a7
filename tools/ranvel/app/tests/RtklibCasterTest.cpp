#include "ranvel/app/ClientManager.h"
#include "ranvel/app/OutputHandling.h"

#include "FakeCaster.h"
#include "testing/ReferenceTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The external caster starts, opens its ports and takes connections late on a loaded machine:
// every wait for it ends on its readiness, this is only the bound.
constexpr int kCasterDeadlineMs = 30000;

quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// RTKLIB's stream server as an NTRIP caster: a TCP feed in, the caster out, and what the
// client sends (the GGA) relayed back to the feed.
class RtklibCaster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("str2str"));
        if (program.isEmpty())
            TVL_MISSING_TOOL("str2str (rtklib) is not installed");
        feedPort = freeTcpPort();
        casterPort = freeTcpPort();
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(program,
            { QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(feedPort),
                QStringLiteral("-out"),
                QStringLiteral("ntripc://user:pass@:%1/MOUNT").arg(casterPort),
                QStringLiteral("-b"), QStringLiteral("1") });
        ASSERT_TRUE(server.waitForStarted(kCasterDeadlineMs));
        ASSERT_TRUE(connectFeed());
        // The caster side opens once the feed is there.
        ASSERT_TRUE(waitUntil([&] { return casterAccepts(); }, kCasterDeadlineMs));
    }

    void TearDown() override
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(5000);
        }
    }

    bool connectFeed()
    {
        return waitUntil(
            [&] {
                if (feed.state() == QAbstractSocket::ConnectedState)
                    return true;
                feed.abort();
                feed.connectToHost(QHostAddress::LocalHost, feedPort);
                feed.waitForConnected(1000);
                return feed.state() == QAbstractSocket::ConnectedState;
            },
            kCasterDeadlineMs);
    }

    // A busy caster leaves connections in its short backlog for a while: the probe gives the
    // handshake time beyond the first retransmission.
    bool casterAccepts() const
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, casterPort);
        const bool up = probe.waitForConnected(3000);
        probe.abort();
        return up;
    }

    RanvelSettings settings(const QString &mount, const QString &password) const
    {
        RanvelSettings s;
        s.casterHost = QStringLiteral("127.0.0.1");
        s.casterPort = casterPort;
        s.mountPointId = mount;
        s.user = QStringLiteral("user");
        s.password = password;
        s.rxTimeOut = 3;
        return s;
    }

    struct Seen
    {
        explicit Seen(ClientManager &manager)
        {
            QObject::connect(
                &manager, &ClientManager::clientError, [this](const QString &m) { errors << m; });
            QObject::connect(
                &manager, &ClientManager::receivedData, [this](const QByteArray &d) { data += d; });
        }
        QStringList errors;
        QByteArray data;
    };

    // Connects the client and waits for the caster's answer, a login or a refusal. An attempt
    // that fails to connect at all (a caster not yet taking connections) is made again once the
    // port accepts; its error is no part of what the test sees.
    bool connectUntilAnswered(ClientManager &manager, const RanvelSettings &s, Seen &seen) const
    {
        QElapsedTimer waited;
        waited.start();
        const auto remaining
            = [&] { return int(std::max<qint64>(0, kCasterDeadlineMs - waited.elapsed())); };
        for (;;) {
            const int before = seen.errors.size();
            manager.connectToCaster(s);
            if (!waitUntil([&] { return manager.isLoggedIn() || seen.errors.size() > before; },
                    remaining()))
                return false;
            if (manager.isLoggedIn()
                || !seen.errors.at(before).startsWith(
                    QLatin1String("Error occurred during Connecting")))
                return true;
            seen.errors.erase(seen.errors.begin() + before, seen.errors.end());
            if (!waitUntil([&] { return casterAccepts(); }, remaining()))
                return false;
        }
    }

    quint16 feedPort = 0;
    quint16 casterPort = 0;
    QProcess server;
    QTcpSocket feed;
};

} // namespace

TEST_F(RtklibCaster, LogsInForwardsAndRelaysTheGga)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    RanvelSettings s = settings(QStringLiteral("MOUNT"), QStringLiteral("pass"));
    s.outputPorts[0].networkPorts = { 0 };
    s.outputPorts[0].networkOutputPortOffset = receiver.localPort();
    ClientManager manager;
    OutputHandling output;
    QObject::connect(&manager, &ClientManager::receivedData, &output, &OutputHandling::write);
    Seen seen(manager);
    output.start(s);
    ASSERT_TRUE(connectUntilAnswered(manager, s, seen)) << "no answer from the caster";
    ASSERT_TRUE(manager.isLoggedIn()) << seen.errors.join(" ").toStdString();

    const QByteArray frame("\xd3\x00\x06\x43\x50\x00\x01\x02\x03\xaa\xbb\xcc", 12);
    QByteArray forwarded;
    ASSERT_TRUE(waitUntil(
        [&] {
            feed.write(frame);
            feed.flush();
            spin(150);
            while (receiver.hasPendingDatagrams()) {
                QByteArray datagram(static_cast<int>(receiver.pendingDatagramSize()), '\0');
                receiver.readDatagram(datagram.data(), datagram.size());
                forwarded += datagram;
            }
            return !forwarded.isEmpty();
        },
        kCasterDeadlineMs));
    EXPECT_TRUE(forwarded.startsWith(frame));
    EXPECT_TRUE(seen.data.startsWith(frame));

    manager.sendPosition(52.0, 4.0);
    QByteArray back;
    ASSERT_TRUE(waitUntil(
        [&] {
            back += feed.readAll();
            return back.contains("\r\n");
        },
        kCasterDeadlineMs));
    EXPECT_TRUE(back.startsWith("$GPGGA,")) << back.data();
    EXPECT_TRUE(back.contains(",5200.00000000,N,00400.00000000,E,4,20,"));
}

TEST_F(RtklibCaster, WrongPasswordAndUnknownStreamAreNoLogin)
{
    {
        ClientManager manager;
        Seen seen(manager);
        ASSERT_TRUE(connectUntilAnswered(
            manager, settings(QStringLiteral("MOUNT"), QStringLiteral("wrong")), seen));
        ASSERT_FALSE(seen.errors.isEmpty());
        EXPECT_EQ("Login failed (401), check stream name/username/password.",
            seen.errors.first().toStdString());
        EXPECT_FALSE(manager.isLoggedIn());
    }
    {
        ClientManager manager;
        Seen seen(manager);
        ASSERT_TRUE(connectUntilAnswered(
            manager, settings(QStringLiteral("OTHER"), QStringLiteral("pass")), seen));
        ASSERT_FALSE(seen.errors.isEmpty());
        EXPECT_TRUE(seen.errors.first().contains(QStringLiteral("mount point not found")));
        spin(200);
        EXPECT_FALSE(manager.isLoggedIn());
        EXPECT_TRUE(seen.data.isEmpty());
    }
}

TEST_F(RtklibCaster, StoppedFeedDropsAndANewConnectLogsInAgain)
{
    ClientManager manager;
    Seen seen(manager);
    ASSERT_TRUE(connectUntilAnswered(
        manager, settings(QStringLiteral("MOUNT"), QStringLiteral("pass")), seen));
    ASSERT_TRUE(manager.isLoggedIn()) << seen.errors.join(" ").toStdString();
    // Nothing is fed: the stream stays silent past the receive time-out.
    ASSERT_TRUE(waitUntil([&] { return !seen.errors.isEmpty(); }, kCasterDeadlineMs));
    EXPECT_EQ(QStringLiteral("Receive Timeout, connection dropped."), seen.errors.first());
    ASSERT_TRUE(waitUntil([&] { return !manager.isActive(); }));
    spin(500);
    ASSERT_TRUE(connectUntilAnswered(
        manager, settings(QStringLiteral("MOUNT"), QStringLiteral("pass")), seen));
    EXPECT_TRUE(manager.isLoggedIn()) << seen.errors.join(" ").toStdString();
}
