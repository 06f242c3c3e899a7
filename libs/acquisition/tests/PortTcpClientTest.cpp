#include "PortTestSupport.h"

#include "acquisition/io/PortTcpClient.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PortTestSupport;
using Tvl::SurveyConfig::Devices::ConnectionTcpClient;

namespace {

class PortTcpClientTest : public testing::Test
{
protected:
    void TearDown() override { runDeferredDeletes(); }

    // Opens the port on a loopback server and waits for both ends.
    QTcpSocket *connectPort(PortTcpClient &port, QTcpServer &server)
    {
        if (!server.isListening() && !server.listen(loopback, 0)) {
            return nullptr;
        }
        QSignalSpy connected(&port, &QPort::portIsConnected);
        if (!port.open(networkDefinition(ConnectionTcpClient, { server.serverPort() }))) {
            return nullptr;
        }
        if (!QTest::qWaitFor(
                [&] { return connected.count() == 1 && server.hasPendingConnections(); }, waitMs)) {
            return nullptr;
        }
        return server.nextPendingConnection();
    }
};

TEST_F(PortTcpClientTest, ReadsPacketsAndWritesBytes)
{
    PortTcpClient port;
    port.setPacketizer(PacketizerNMEA(false));
    QTcpServer server;
    QTcpSocket *peer = connectPort(port, server);
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portId(), 7);

    std::vector<std::string> packets;
    qint64 bytes = 0;
    QObject::connect(&port, &QPort::hasNewData, &port, [&] {
        const sReadResult result = port.read();
        bytes += result.byteCount;
        for (const auto &t : texts(result.packets)) {
            packets.push_back(t);
        }
    });
    peer->write("xx$A,1*00\r\n$B,");
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytes == 14; }, waitMs));
    peer->write("2*00\r\n");
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 2; }, waitMs));
    EXPECT_EQ(packets, (std::vector<std::string> { "$A,1*00\r\n", "$B,2*00\r\n" }));
    for (const auto &p : port.read().packets) {
        ADD_FAILURE() << "unexpected packet of " << p->bytes.size() << " bytes";
    }

    EXPECT_TRUE(port.write(message("$CMD\r\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= 6; }, waitMs));
    EXPECT_EQ(peer->readAll(), QByteArray("$CMD\r\n"));
}

TEST_F(PortTcpClientTest, ClosingAConnectedClientReportsOnce)
{
    PortTcpClient port;
    QTcpServer server;
    QTcpSocket *peer = connectPort(port, server);
    ASSERT_NE(peer, nullptr);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    QSignalSpy peerGone(peer, &QTcpSocket::disconnected);
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    // Once the far end has seen the close, the port's own socket has had
    // every chance to report too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peerGone.count() == 1; }, waitMs));
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(port.write(message("late")));
}

TEST_F(PortTcpClientTest, RetriesUntilTheServerComesUp)
{
    const quint16 portNumber = freeTcpPort();
    ASSERT_NE(portNumber, 0);
    PortTcpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(port.open(networkDefinition(ConnectionTcpClient, { portNumber })));
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(port.write(message("dropped")));

    // The first attempt is refused; the next comes with the 5 s timer.
    QCoreApplication::processEvents();
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, portNumber));
    EXPECT_EQ(connected.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return connected.count() > 0; }, PortTcpClient::ReconnectIntervalMs + waitMs));
    EXPECT_GE(clock.elapsed(), PortTcpClient::ReconnectIntervalMs - 500);
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(port.write(message("now")));
}

TEST_F(PortTcpClientTest, LostConnectionIsReportedAndRetried)
{
    PortTcpClient port;
    QTcpServer server;
    QTcpSocket *peer = connectPort(port, server);
    ASSERT_NE(peer, nullptr);
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);

    peer->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return disconnected.count() == 1; }, waitMs));
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(port.write(message("dropped")));

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return connected.count() == 1; }, PortTcpClient::ReconnectIntervalMs + waitMs));
    EXPECT_TRUE(port.write(message("again")));
}

// The loss stands for the attempts that follow it: a refused one reports nothing.
TEST_F(PortTcpClientTest, AttemptsAfterALossReportNothing)
{
    PortTcpClient port;
    QTcpServer server;
    QTcpSocket *peer = connectPort(port, server);
    ASSERT_NE(peer, nullptr);
    const quint16 portNumber = server.serverPort();
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    QSignalSpy errors(&port, &QPort::portError);
    auto *socket = port.findChild<QTcpSocket *>();
    ASSERT_NE(socket, nullptr);
    bool connecting = false;
    bool refused = false;
    QObject::connect(
        socket, &QAbstractSocket::stateChanged, &port, [&](QAbstractSocket::SocketState state) {
            connecting = connecting || state == QAbstractSocket::ConnectingState;
            refused = refused || (connecting && state == QAbstractSocket::UnconnectedState);
        });

    peer->close();
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return disconnected.count() == 1; }, waitMs));
    // The next attempt goes out with the timer and is refused.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return refused; }, PortTcpClient::ReconnectIntervalMs + waitMs));
    EXPECT_EQ(errors.count(), 0);

    ASSERT_TRUE(server.listen(loopback, portNumber));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return connected.count() == 1; }, PortTcpClient::ReconnectIntervalMs + waitMs));
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(PortTcpClientTest, EmptyPortSetOpensOnPortZero)
{
    PortTcpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    EXPECT_TRUE(port.open(networkDefinition(ConnectionTcpClient, {})));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(connected.count(), 0);
    const sReadResult result = port.read();
    EXPECT_EQ(result.byteCount, 0);
    EXPECT_TRUE(result.packets.empty());
}

TEST_F(PortTcpClientTest, ClosedPortNeitherReadsNorWrites)
{
    PortTcpClient port;
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write(message("x")));
    EXPECT_EQ(port.read().byteCount, 0);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_TRUE(port.close());
    EXPECT_EQ(disconnected.count(), 1);
}

} // namespace
