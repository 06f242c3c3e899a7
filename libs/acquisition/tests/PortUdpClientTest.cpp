#include "PortTestSupport.h"

#include "acquisition/io/PortUdpClient.h"
#include "acquisition/packetizers/PacketizerDummy.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PortTestSupport;
using Tvl::SurveyConfig::Devices::ConnectionUdpClient;

namespace {

class PortUdpClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_portNumber = freeUdpPorts(2);
        ASSERT_NE(m_portNumber, 0);
    }
    void TearDown() override { runDeferredDeletes(); }

    Tvl::SurveyConfig::Devices::sPortProperties definition(qint32 offset = 0) const
    {
        auto properties = networkDefinition(ConnectionUdpClient, { m_portNumber });
        properties.networkOutputPortOffset = offset;
        return properties;
    }

    void sendToPort(const QByteArray &datagram)
    {
        m_sender.writeDatagram(datagram, loopback, m_portNumber);
    }

    // Reads until count packets have come, as the I/O thread reads on
    // every hasNewData.
    static bool readPackets(PortUdpClient &port, std::size_t count, sReadResult &all)
    {
        QSignalSpy newData(&port, &QPort::hasNewData);
        return QTest::qWaitFor(
            [&] {
                sReadResult result = port.read();
                all.byteCount += result.byteCount;
                all.packets.insert(all.packets.end(), result.packets.begin(), result.packets.end());
                return all.packets.size() >= count;
            },
            waitMs);
    }

    quint16 m_portNumber = 0;
    QUdpSocket m_sender;
};

TEST_F(PortUdpClientTest, EveryDatagramIsReadWhole)
{
    PortUdpClient port;
    PacketizerDummy dummy;
    dummy.init(7, 125000000.0);
    port.setPacketizer(dummy);
    QSignalSpy connected(&port, &QPort::portIsConnected);
    ASSERT_TRUE(port.open(definition()));
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(port.isOpen());

    sendToPort("first");
    sendToPort("second datagram");
    sendToPort(QByteArray(3000, 'z'));
    sReadResult all;
    ASSERT_TRUE(readPackets(port, 3, all));
    EXPECT_EQ(texts(all.packets),
        (std::vector<std::string> { "first", "second datagram", std::string(3000, 'z') }));
    EXPECT_EQ(all.byteCount, 5 + 15 + 3000);
    EXPECT_EQ(all.packets[0]->portId, 7);
}

// More datagrams than the socket's buffer holds, sent while the port reads nothing: those the
// system dropped come back as the read results' dropped count, so none is lost unseen.
TEST_F(PortUdpClientTest, DatagramsTheSystemDroppedAreCounted)
{
    PortUdpClient port;
    ASSERT_TRUE(port.open(definition()));
    constexpr qint64 sent = 20000;
    const QByteArray datagram(200, 'd');
    for (qint64 i = 0; i < sent; ++i)
        ASSERT_EQ(m_sender.writeDatagram(datagram, loopback, m_portNumber), datagram.size());

    qint64 received = 0;
    qint64 dropped = 0;
    // The count is read now and then, and delivered by a later read.
    QSignalSpy newData(&port, &QPort::hasNewData);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const sReadResult result = port.read();
            received += qint64(result.packets.size());
            dropped += result.droppedCount;
            return received + dropped >= sent;
        },
        waitMs));
    EXPECT_GT(dropped, 0) << "the buffer held all " << received;
    EXPECT_EQ(received + dropped, sent) << "received " << received << ", dropped " << dropped;
}

TEST_F(PortUdpClientTest, PacketizerHoldsAPartialPacketAcrossDatagrams)
{
    PortUdpClient port;
    port.setPacketizer(PacketizerNMEA(false));
    ASSERT_TRUE(port.open(definition()));
    sendToPort("$GPGGA,1");
    sendToPort(",2*00\r\n$GPV");
    sReadResult all;
    ASSERT_TRUE(readPackets(port, 1, all));
    EXPECT_EQ(texts(all.packets), (std::vector<std::string> { "$GPGGA,1,2*00\r\n" }));
}

TEST_F(PortUdpClientTest, WithoutPacketizerEachDatagramIsOnePacket)
{
    PortUdpClient port;
    ASSERT_TRUE(port.open(definition()));
    sendToPort("a\nb");
    sendToPort("c");
    sReadResult all;
    ASSERT_TRUE(readPackets(port, 2, all));
    EXPECT_EQ(texts(all.packets), (std::vector<std::string> { "a\nb", "c" }));
    EXPECT_EQ(all.packets[1]->portId, 7);
}

TEST_F(PortUdpClientTest, WritesGoToTheReceivePortPlusTheOffset)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(loopback, static_cast<quint16>(m_portNumber + 1)));
    PortUdpClient port;
    ASSERT_TRUE(port.open(definition(1)));
    EXPECT_TRUE(port.write(message("$CMD\r\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, waitMs));
    const QNetworkDatagram datagram = peer.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("$CMD\r\n"));
    // Sent from the port's own socket.
    EXPECT_EQ(datagram.senderPort(), m_portNumber);
}

TEST_F(PortUdpClientTest, BindFailureKeepsTheSocketWithoutSignal)
{
    QUdpSocket blocker;
    ASSERT_TRUE(blocker.bind(loopback, m_portNumber, QAbstractSocket::DontShareAddress));
    PortUdpClient port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_FALSE(port.open(definition()));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(disconnected.count(), 0);
    EXPECT_TRUE(port.read().packets.empty());
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(disconnected.count(), 1);
}

TEST_F(PortUdpClientTest, ClosedPortNeitherReadsNorWrites)
{
    PortUdpClient port;
    EXPECT_FALSE(port.write(message("x")));
    const sReadResult result = port.read();
    EXPECT_EQ(result.byteCount, 0);
    EXPECT_TRUE(result.packets.empty());
    ASSERT_TRUE(port.open(definition()));
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_TRUE(port.close());
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(port.write(message("x")));
}

} // namespace
