#include "PortTestSupport.h"

#include "acquisition/io/PortMultiUdpClient.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::IO;
using namespace PortTestSupport;
using Tvl::SurveyConfig::Devices::ConnectionUdpMultiClient;

namespace {

class PortMultiUdpClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three receive ports and one above them for the output.
        m_base = freeUdpPorts(4);
        ASSERT_NE(m_base, 0);
    }
    void TearDown() override { runDeferredDeletes(); }

    Tvl::SurveyConfig::Devices::sPortProperties definition(qint32 offset = 0) const
    {
        auto properties
            = networkDefinition(ConnectionUdpMultiClient, { m_base, m_base + 1, m_base + 2 });
        properties.networkOutputPortOffset = offset;
        return properties;
    }

    void sendTo(int index, const QByteArray &datagram)
    {
        m_sender.writeDatagram(datagram, loopback, static_cast<quint16>(m_base + index));
    }

    quint16 m_base = 0;
    QUdpSocket m_sender;
};

TEST_F(PortMultiUdpClientTest, OneReceiverPerPortNumber)
{
    PortMultiUdpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    ASSERT_TRUE(port.open(definition()));
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(port.isOpen());

    std::vector<int> indices;
    for (const QUdpSocket *socket : port.findChildren<QUdpSocket *>()) {
        indices.push_back(socket->property("N").toInt());
        EXPECT_EQ(socket->localPort(), m_base + socket->property("N").toInt());
    }
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<int> { 0, 1, 2 }));
}

TEST_F(PortMultiUdpClientTest, EachPortIsCutByItsOwnClone)
{
    PortMultiUdpClient port;
    port.setPacketizer(PacketizerNMEA(false));
    ASSERT_TRUE(port.open(definition()));
    std::vector<std::string> packets;
    QObject::connect(&port, &QPort::hasNewData, &port, [&] {
        for (const auto &t : texts(port.read().packets)) {
            packets.push_back(t);
        }
    });
    sendTo(0, "$A,");
    sendTo(1, "$B,");
    sendTo(2, "$C,3\n");
    sendTo(1, "2\n");
    sendTo(0, "1\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() >= 3; }, waitMs));
    std::sort(packets.begin(), packets.end());
    EXPECT_EQ(packets, (std::vector<std::string> { "$A,1\n", "$B,2\n", "$C,3\n" }));
}

TEST_F(PortMultiUdpClientTest, OneReadServesEveryPortWithDatagrams)
{
    // The owner reads late, after two ports have signalled: nothing waits
    // for a further signal.
    PortMultiUdpClient port;
    ASSERT_TRUE(port.open(definition()));
    QSignalSpy newData(&port, &QPort::hasNewData);
    sendTo(2, "late two");
    sendTo(0, "late zero");
    ASSERT_TRUE(QTest::qWaitFor([&] { return newData.count() >= 2; }, waitMs));
    const sReadResult result = port.read();
    std::vector<std::string> got = texts(result.packets);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string> { "late two", "late zero" }));
    EXPECT_EQ(result.byteCount, 8 + 9);
    EXPECT_EQ(result.packets[0]->portId, 7);
}

TEST_F(PortMultiUdpClientTest, WritesLeaveThroughTheFirstPort)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(loopback, static_cast<quint16>(m_base + 3)));
    PortMultiUdpClient port;
    ASSERT_TRUE(port.open(definition(3)));
    EXPECT_TRUE(port.write(message("out")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, waitMs));
    const QNetworkDatagram datagram = peer.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("out"));
    EXPECT_EQ(datagram.senderPort(), m_base);
}

TEST_F(PortMultiUdpClientTest, NoBindablePortMeansNoConnection)
{
    QUdpSocket blockers[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(blockers[i].bind(
            loopback, static_cast<quint16>(m_base + i), QAbstractSocket::DontShareAddress));
    }
    PortMultiUdpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    EXPECT_FALSE(port.open(definition()));
    EXPECT_EQ(connected.count(), 0);
    // The unbound receivers stay until the port is closed.
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.findChildren<QUdpSocket *>().size(), 3);
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PortMultiUdpClientTest, SomeBoundPortsAreEnough)
{
    QUdpSocket blocker;
    ASSERT_TRUE(blocker.bind(
        loopback, static_cast<quint16>(m_base + 1), QAbstractSocket::DontShareAddress));
    PortMultiUdpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    EXPECT_TRUE(port.open(definition()));
    EXPECT_EQ(connected.count(), 1);
}

TEST_F(PortMultiUdpClientTest, EmptyPortSetDoesNotOpen)
{
    PortMultiUdpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    EXPECT_FALSE(port.open(networkDefinition(ConnectionUdpMultiClient, {})));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(connected.count(), 0);
    EXPECT_FALSE(port.write(message("x")));
    EXPECT_EQ(port.read().byteCount, 0);
}

} // namespace
