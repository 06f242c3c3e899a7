#include "PortTestSupport.h"

#include "acquisition/io/PortTcpServer.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::IO;
using namespace PortTestSupport;
using Tvl::SurveyConfig::Devices::ConnectionTcpServer;

namespace {

class PortTcpServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_portNumber = freeTcpPort();
        ASSERT_NE(m_portNumber, 0);
    }
    void TearDown() override
    {
        m_clients.clear();
        runDeferredDeletes();
    }

    bool openPort(PortTcpServer &port)
    {
        return port.open(networkDefinition(ConnectionTcpServer, { m_portNumber }));
    }

    // A loopback client of the port; the port has accepted it once write
    // reaches it.
    QTcpSocket *connectClient()
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(loopback, m_portNumber);
        if (!client->waitForConnected(waitMs)) {
            return nullptr;
        }
        m_clients.push_back(std::move(client));
        return m_clients.back().get();
    }

    quint16 m_portNumber = 0;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

// Collects what the port's reads give, reading on every hasNewData.
struct sReader
{
    explicit sReader(PortTcpServer &port)
    {
        QObject::connect(&port, &QPort::hasNewData, &port, [this, &port] {
            const sReadResult result = port.read();
            byteCounts.push_back(result.byteCount);
            for (const auto &t : texts(result.packets)) {
                packets.push_back(t);
            }
        });
    }
    std::vector<qint64> byteCounts;
    std::vector<std::string> packets;
};

void send(QTcpSocket *client, const char *text)
{
    client->write(text);
    client->flush();
}

TEST_F(PortTcpServerTest, WithoutClientsNothingIsWritten)
{
    PortTcpServer port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_TRUE(openPort(port));
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(port.write(message("nobody")));
    EXPECT_EQ(port.read().byteCount, 0);
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    // The server reports neither state.
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(disconnected.count(), 0);
}

TEST_F(PortTcpServerTest, ClientsArePacketizedApart)
{
    PortTcpServer port;
    port.setPacketizer(PacketizerNMEA(false));
    ASSERT_TRUE(openPort(port));
    sReader reader(port);
    QTcpSocket *a = connectClient();
    QTcpSocket *b = connectClient();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // Interleaved halves: each client's packetizer keeps its own half.
    send(a, "$A1,");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.byteCounts.size() == 1; }, waitMs));
    send(b, "$B1,");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.byteCounts.size() == 2; }, waitMs));
    send(a, "x\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.byteCounts.size() == 3; }, waitMs));
    send(b, "y\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.byteCounts.size() == 4; }, waitMs));

    EXPECT_EQ(reader.packets, (std::vector<std::string> { "$A1,x\r\n", "$B1,y\r\n" }));
    EXPECT_EQ(reader.byteCounts, (std::vector<qint64> { 4, 4, 3, 3 }));
}

TEST_F(PortTcpServerTest, WritesReachEveryClient)
{
    PortTcpServer port;
    port.setPacketizer(PacketizerNMEA(false));
    ASSERT_TRUE(openPort(port));
    QTcpSocket *a = connectClient();
    QTcpSocket *b = connectClient();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both are accepted once b receives what the port writes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            port.write(message("$HELLO\r\n"));
            return b->bytesAvailable() > 0;
        },
        waitMs));
    EXPECT_TRUE(port.write(message("$AGAIN\r\n")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return a->peek(a->bytesAvailable()).endsWith("$AGAIN\r\n")
                && b->peek(b->bytesAvailable()).endsWith("$AGAIN\r\n");
        },
        waitMs));
    EXPECT_TRUE(a->readAll().startsWith("$HELLO\r\n"));
    EXPECT_TRUE(b->readAll().startsWith("$HELLO\r\n"));
}

TEST_F(PortTcpServerTest, BytesOfAClientThatLeftAreStillServed)
{
    PortTcpServer port;
    port.setPacketizer(PacketizerNMEA(false));
    ASSERT_TRUE(openPort(port));
    QSignalSpy newData(&port, &QPort::hasNewData);
    QTcpSocket *a = connectClient();
    ASSERT_NE(a, nullptr);
    send(a, "$LAST,1*00\r\n");
    a->disconnectFromHost();
    // Nobody reads while the client comes and goes; once it has gone there
    // is no client to write to.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return newData.count() > 0 && !port.write(message("?")); }, waitMs));
    const sReadResult result = port.read();
    EXPECT_EQ(result.byteCount, 12);
    EXPECT_EQ(texts(result.packets), (std::vector<std::string> { "$LAST,1*00\r\n" }));
    EXPECT_EQ(port.read().byteCount, 0);
}

TEST_F(PortTcpServerTest, WithoutPacketizerEachReadIsOnePacket)
{
    PortTcpServer port;
    ASSERT_TRUE(openPort(port));
    sReader reader(port);
    QTcpSocket *a = connectClient();
    ASSERT_NE(a, nullptr);
    send(a, "raw bytes");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.packets.empty(); }, waitMs));
    EXPECT_EQ(reader.packets, (std::vector<std::string> { "raw bytes" }));
}

TEST_F(PortTcpServerTest, PortInUseCannotBeOpened)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(loopback, m_portNumber));
    PortTcpServer port;
    EXPECT_FALSE(openPort(port));
}

TEST_F(PortTcpServerTest, EmptyPortSetListensOnPortZero)
{
    PortTcpServer port;
    EXPECT_TRUE(port.open(networkDefinition(ConnectionTcpServer, {})));
    EXPECT_TRUE(port.isOpen());
}

TEST_F(PortTcpServerTest, ClosingDropsTheClients)
{
    PortTcpServer port;
    ASSERT_TRUE(openPort(port));
    QTcpSocket *a = connectClient();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.write(message("x")); }, waitMs));
    QSignalSpy gone(a, &QTcpSocket::disconnected);
    EXPECT_TRUE(port.close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.count() == 1; }, waitMs));
    EXPECT_FALSE(port.write(message("x")));
}

} // namespace
