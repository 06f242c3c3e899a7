#include "modules/clock/NtpClient.h"

#include "acquisition/timing/ClockAccess.h"

#include "TestSntpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <algorithm>

namespace {

constexpr int pollMs = 20;
constexpr int waitMs = 10000;

// A server reply as a fault would make it, by the bits the client checks.
QByteArray spoiled(QByteArray reply, const char *how)
{
    const QByteArray fault(how);
    if (fault == "client mode")
        reply[0] = 0x23;
    else if (fault == "kiss-o'-death")
        reply[1] = 0;
    else if (fault == "stratum 16")
        reply[1] = 16;
    else if (fault == "unsynchronised")
        reply[0] = static_cast<char>(0xE4);
    else if (fault == "version 0")
        reply[0] = 0x04;
    else if (fault == "foreign originate")
        reply[31] = static_cast<char>(reply[31] ^ 0x55);
    else if (fault == "no transmit time")
        reply.replace(40, 8, QByteArray(8, '\0'));
    else if (fault == "47 bytes")
        reply.truncate(47);
    return reply;
}

qint64 offsetOf(const QList<QVariant> &signal)
{
    return signal.at(1).value<NtpReply>().localClockOffset();
}

class NtpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { Tvl::OrvixShared::restoreSystemClock(); }

    void start(NtpClient &client, const TestSntpServer &server)
    {
        client.setServer(QStringLiteral("127.0.0.1"), server.port(), pollMs);
        client.setActive(true);
    }
};

} // namespace

TEST_F(NtpClientTest, RequestIsAClientPacketStampedWithTheProcessClock)
{
    TestSntpServer server(TestSntpServer::ahead(0.0));
    NtpClient client;
    QSignalSpy replies(&client, &NtpClient::replyReceived);
    const double before = Tvl::OrvixShared::currentClockTime();
    start(client, server);
    ASSERT_TRUE(replies.wait(waitMs));
    const double after = Tvl::OrvixShared::currentClockTime();

    const std::vector<QByteArray> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    const QByteArray &request = requests.front();
    ASSERT_EQ(request.size(), 48);
    EXPECT_EQ(static_cast<quint8>(request.at(0)), 0x23); // leap 0, version 4, client
    EXPECT_EQ(request.mid(1, 39), QByteArray(39, '\0'));
    const double transmit = TestSntpServer::readTimestamp(request.constData() + 40);
    // Milliseconds, rounded.
    EXPECT_GE(transmit, before - 0.0015);
    EXPECT_LE(transmit, after + 0.0015);
}

TEST_F(NtpClientTest, MeasuresAServer250MillisecondsAhead)
{
    TestSntpServer server(TestSntpServer::ahead(0.250));
    NtpClient client;
    QSignalSpy replies(&client, &NtpClient::replyReceived);
    start(client, server);
    const QDeadlineTimer deadline(waitMs);
    while (replies.count() < 5 && !deadline.hasExpired())
        replies.wait(static_cast<int>(deadline.remainingTime()));
    ASSERT_GE(replies.count(), 5);

    // The median, so that one reply held up by a busy machine does not count.
    std::vector<qint64> offsets;
    for (int i = 0; i < 5; ++i)
        offsets.push_back(offsetOf(replies.at(i)));
    std::nth_element(offsets.begin(), offsets.begin() + 2, offsets.end());
    EXPECT_NEAR(static_cast<double>(offsets[2]), 250.0, 2.0);

    const NtpReply reply = replies.at(0).at(1).value<NtpReply>();
    const double arrival = replies.at(0).at(0).toDouble();
    EXPECT_GT(arrival, 0.0);
    EXPECT_LE(arrival, Tvl::OrvixShared::clockSecondsSinceStartup());
    EXPECT_EQ(reply.destinationTime().timeSpec(), Qt::UTC);
}

TEST_F(NtpClientTest, RepliesFailingTheChecksAreDropped)
{
    // Every request gets the spoiled reply first and then a good one, 250 ms
    // ahead; the spoiled one would show as 5 s.
    const char *faults[] = { "client mode", "kiss-o'-death", "stratum 16", "unsynchronised",
        "version 0", "foreign originate", "no transmit time", "47 bytes" };
    for (const char *fault : faults) {
        SCOPED_TRACE(fault);
        TestSntpServer server([fault](const QByteArray &request, double time) {
            return QList<QByteArray> { spoiled(TestSntpServer::reply(request, time, 5.0), fault),
                TestSntpServer::reply(request, time, 0.250) };
        });
        NtpClient client;
        QSignalSpy replies(&client, &NtpClient::replyReceived);
        start(client, server);
        const QDeadlineTimer deadline(waitMs);
        while (replies.count() < 3 && !deadline.hasExpired())
            replies.wait(static_cast<int>(deadline.remainingTime()));
        ASSERT_GE(replies.count(), 3);
        for (const QList<QVariant> &signal : replies)
            EXPECT_LT(std::abs(offsetOf(signal) - 250), 100);
    }
}

TEST_F(NtpClientTest, EachRequestIsAnsweredOnce)
{
    TestSntpServer server([](const QByteArray &request, double time) {
        const QByteArray answer = TestSntpServer::reply(request, time, 0.0);
        return QList<QByteArray> { answer, answer };
    });
    NtpClient client;
    QSignalSpy replies(&client, &NtpClient::replyReceived);
    start(client, server);
    const QDeadlineTimer deadline(waitMs);
    while (replies.count() < 4 && !deadline.hasExpired())
        replies.wait(static_cast<int>(deadline.remainingTime()));
    ASSERT_GE(replies.count(), 4);
    client.setActive(false);

    std::vector<QByteArray> originates;
    for (const QList<QVariant> &signal : replies)
        originates.push_back(signal.at(1).value<NtpReply>().packet().mid(24, 8));
    std::sort(originates.begin(), originates.end());
    EXPECT_EQ(std::adjacent_find(originates.begin(), originates.end()), originates.end());
}

TEST_F(NtpClientTest, KeepsSixtyEightBytesOfAnAcceptedDatagram)
{
    struct Case
    {
        const char *what;
        int tailBytes;
    };
    const Case cases[] = { { "68 bytes", 20 }, { "longer than 68 bytes", 52 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int tail = c.tailBytes;
        TestSntpServer server([tail](const QByteArray &request, double time) {
            return QList<QByteArray> { TestSntpServer::reply(request, time, 0.0)
                + QByteArray(tail, '\x5A') };
        });
        NtpClient client;
        QSignalSpy replies(&client, &NtpClient::replyReceived);
        start(client, server);
        ASSERT_TRUE(replies.wait(waitMs));
        const QByteArray packet = replies.at(0).at(1).value<NtpReply>().packet();
        ASSERT_EQ(packet.size(), 68);
        EXPECT_EQ(packet.mid(48), QByteArray(20, '\x5A'));
    }
}

TEST_F(NtpClientTest, HostNameIsLookedUpBeforeAnyRequest)
{
    NtpClient client;
    client.setServer(QStringLiteral("localhost"), 9, pollMs);
    EXPECT_TRUE(client.serverAddress().isNull());
    // The look-up answers through the event loop, so not yet.
    client.setActive(true);
    EXPECT_FALSE(client.sendRequest());

    const QDeadlineTimer deadline(waitMs);
    while (client.serverAddress().isNull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(client.serverAddress().isNull());
    EXPECT_TRUE(client.serverAddress().isLoopback());
    EXPECT_EQ(client.serverPort(), 9);
    EXPECT_TRUE(client.sendRequest());
}

TEST_F(NtpClientTest, ALaterServerIsNotOverwrittenByAnEarlierLookUp)
{
    NtpClient client;
    client.setServer(QStringLiteral("localhost"), 9, pollMs);
    client.setServer(QStringLiteral("192.0.2.1"), 123, pollMs);
    // Give the abandoned look-up time to answer.
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(client.serverAddress(), QHostAddress(QStringLiteral("192.0.2.1")));
}

TEST_F(NtpClientTest, InactiveClientHasNoSocketAndSendsNothing)
{
    NtpClient client;
    client.setServer(QStringLiteral("127.0.0.1"), 9, pollMs);
    EXPECT_FALSE(client.isActive());
    EXPECT_FALSE(client.sendRequest());
    client.setActive(true);
    EXPECT_TRUE(client.isActive());
    EXPECT_NE(client.localPort(), 0);
    client.setActive(false);
    EXPECT_FALSE(client.isActive());
    EXPECT_EQ(client.localPort(), 0);
    EXPECT_FALSE(client.sendRequest());
}
