#include "ranvel/app/Client.h"
#include "ranvel/app/ClientManager.h"

#include "FakeCaster.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList g_log;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

// Collects the debug output of one test.
struct LogCapture
{
    LogCapture()
    {
        g_log.clear();
        m_previous = qInstallMessageHandler(keepMessage);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString all() const { return g_log.join(QLatin1Char('\n')); }
    QtMessageHandler m_previous;
};

RanvelSettings casterSettings(quint16 port)
{
    RanvelSettings settings;
    settings.casterHost = QStringLiteral("127.0.0.1");
    settings.casterPort = port;
    settings.mountPointId = QStringLiteral("MOUNT");
    settings.user = QStringLiteral("user");
    settings.password = QStringLiteral("pass");
    return settings;
}

// What one client reported.
struct Observer
{
    explicit Observer(Client &client)
    {
        QObject::connect(&client, &Client::connectionStateChanged,
            [this](Client::eClientState state) { states << state; });
        QObject::connect(
            &client, &Client::receivedData, [this](const QByteArray &d) { data += d; });
        QObject::connect(&client, &Client::clientError, [this](const QString &m) { errors << m; });
    }
    QList<Client::eClientState> states;
    QByteArray data;
    QStringList errors;
};

} // namespace

TEST(ClientTest, RequestCarriesTheLoginOnlyOnTheWire)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    LogCapture log;
    Client client(casterSettings(caster.port()));
    Observer seen(client);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eLoggedIn; }));
    EXPECT_EQ(QByteArray("GET /MOUNT HTTP/1.0\r\nUser-Agent: NTRIP GNSSInternetRadio/2.12.17\r\n"
                         "Accept: */*\r\nConnection: close\r\n"
                         "Authorization: Basic dXNlcjpwYXNz\r\n\r\n"),
        caster.request);
    EXPECT_TRUE(log.all().contains(QStringLiteral("Writing request")));
    EXPECT_FALSE(log.all().contains(QStringLiteral("Authorization")));
    EXPECT_FALSE(log.all().contains(QStringLiteral("dXNlcjpwYXNz")));
    EXPECT_EQ((QList<Client::eClientState> { Client::eConnected, Client::eLoggedIn }), seen.states);
}

TEST(ClientTest, NoAuthorizationWithoutCredentials)
{
    RanvelSettings settings = casterSettings(1);
    settings.user.clear();
    settings.password.clear();
    EXPECT_FALSE(Client(settings).request(true).contains("Authorization"));
    settings.password = QStringLiteral("pw");
    // ":pw"
    EXPECT_TRUE(Client(settings).request(true).contains("Authorization: Basic OnB3\r\n"));
}

TEST(ClientTest, RefusedConnectionIsReportedOnce)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    Client client(casterSettings(closedPort));
    Observer seen(client);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return !seen.errors.isEmpty(); }));
    EXPECT_EQ(
        QStringList { QStringLiteral("Error occurred during Connecting(Code:0)") }, seen.errors);
    EXPECT_EQ(Client::eNotConnected, client.state());
}

TEST(ClientTest, AnswersDecideTheLogin)
{
    struct Case
    {
        QList<QByteArray> answer;
        Client::eClientState state;
        QByteArray data;
        QString error;
    };
    const QString unauthorized
        = QStringLiteral("Login failed (401), check stream name/username/password.");
    const Case cases[] = {
        { { "ICY 200 OK\r\n\xd3\x00\x13" }, Client::eLoggedIn, "\xd3\x00\x13", QString() },
        { { "IC", "Y 200 O", "K\r\nRTCM" }, Client::eLoggedIn, "RTCM", QString() },
        { { "HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\n", "\r\nRTCM" }, Client::eLoggedIn,
            "RTCM", QString() },
        { { "HTTP/1.0 401 Unauthorized\r\n\r\n" }, Client::eDisconnecting, "", unauthorized },
        { { "SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\nSTR;A;B;RTCM "
            "3;;2;GPS;N;NLD;52;4;"
            "0;0;x;none;N;N;0;\r\nENDSOURCETABLE\r\n" },
            Client::eDisconnecting, "", QStringLiteral("mount point not found") },
        { { "HTTP/1.1 404 Not Found\r\n\r\n" }, Client::eDisconnecting, "",
            QStringLiteral("mount point not found") },
        { { "HTTP/1.1 200 OK\r\nContent-Type: gnss/sourcetable\r\n\r\nSTR;..." },
            Client::eDisconnecting, "", QStringLiteral("mount point not found") },
        { { "HTTP/1.0 403 Forbidden\r\n\r\n" }, Client::eDisconnecting, "",
            QStringLiteral("Login failed:\r\nHTTP/1.0 403 Forbidden") },
    };
    for (const Case &c : cases) {
        FakeCaster caster;
        caster.answer = c.answer;
        Client client(casterSettings(caster.port()));
        Observer seen(client);
        client.connectToCaster();
        ASSERT_TRUE(waitUntil([&] { return client.state() == c.state; })) << c.answer.join().data();
        spin(50);
        EXPECT_EQ(c.data, seen.data) << c.answer.join().data();
        if (c.error.isEmpty())
            EXPECT_TRUE(seen.errors.isEmpty()) << c.answer.join().data();
        else
            EXPECT_TRUE(seen.errors.value(0).contains(c.error))
                << c.answer.join().data() << " " << seen.errors.value(0).toStdString();
    }
}

TEST(ClientTest, ForwardsLaterChunksAndSendsTheGgaOnlyWhenLoggedIn)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    Client client(casterSettings(caster.port()));
    Observer seen(client);
    client.sendPosition(52, 4);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eLoggedIn; }));
    caster.send("401 Unauthorized in data");
    ASSERT_TRUE(waitUntil([&] { return seen.data.size() == 24; }));
    EXPECT_EQ(QByteArray("401 Unauthorized in data"), seen.data);
    EXPECT_EQ(Client::eLoggedIn, client.state());
    EXPECT_EQ(2u, client.chunksReceived());
    EXPECT_EQ(quint64(12 + 24), client.bytesReceived());

    client.sendPosition(52, 4);
    ASSERT_TRUE(waitUntil([&] { return caster.afterRequest.endsWith("\r\n"); }));
    EXPECT_TRUE(caster.afterRequest.startsWith("$GPGGA,"));
    EXPECT_TRUE(
        caster.afterRequest.contains(",5200.00000000,N,00400.00000000,E,4,20,1.00,0.000,M,"));
}

TEST(ClientTest, ReceiveTimeOutDropsTheConnection)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    RanvelSettings settings = casterSettings(caster.port());
    settings.rxTimeOut = 1;
    Client client(settings);
    Observer seen(client);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eLoggedIn; }));
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eNotConnected; }, 4000));
    EXPECT_EQ(QStringList { QStringLiteral("Receive Timeout, connection dropped.") }, seen.errors);
    EXPECT_EQ(0u, client.bytesReceived());
}

TEST(ClientTest, ReceiveTimeOutWithoutReconnectKeepsTheConnection)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    RanvelSettings settings = casterSettings(caster.port());
    settings.rxTimeOut = 1;
    settings.autoReconnect = false;
    Client client(settings);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eLoggedIn; }));
    spin(1500);
    EXPECT_EQ(Client::eLoggedIn, client.state());
}

TEST(ClientTest, CasterClosingIsReported)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    Client client(casterSettings(caster.port()));
    Observer seen(client);
    client.connectToCaster();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eLoggedIn; }));
    caster.dropClient();
    ASSERT_TRUE(waitUntil([&] { return client.state() == Client::eNotConnected; }));
    EXPECT_EQ(QStringList { QStringLiteral("Disconnected from other side.") }, seen.errors);
}

TEST(ClientTest, ManagerReportsFlagsAndStartsAFreshClient)
{
    FakeCaster caster;
    caster.answer = { "ICY 200 OK\r\n" };
    ClientManager manager;
    QList<QPair<bool, bool>> flags;
    QObject::connect(&manager, &ClientManager::clientConnectionChanged,
        [&](bool connected, bool loggedIn) { flags << qMakePair(connected, loggedIn); });
    EXPECT_FALSE(manager.isActive());
    manager.connectToCaster(casterSettings(caster.port()));
    EXPECT_TRUE(manager.isActive());
    ASSERT_TRUE(waitUntil([&] { return manager.isLoggedIn(); }));
    caster.send("abc");
    ASSERT_TRUE(waitUntil([&] { return manager.bytesReceived() == 15; }));
    manager.disconnectFromCaster();
    EXPECT_FALSE(manager.isActive());
    ASSERT_TRUE(waitUntil([&] { return flags.size() == 3; }));
    EXPECT_EQ(
        (QList<QPair<bool, bool>> { { true, false }, { true, true }, { false, false } }), flags);
    manager.connectToCaster(casterSettings(caster.port()));
    EXPECT_EQ(0u, manager.bytesReceived());
    ASSERT_TRUE(waitUntil([&] { return manager.isLoggedIn(); }));
    EXPECT_EQ(2, caster.connections);
}
