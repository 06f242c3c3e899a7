#include "platform/udpdrops/UdpDropCounter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

#include <gtest/gtest.h>

using Tvl::Platform::UdpDropCounter;

namespace {

const char *const table
    = "   sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
      "timeout inode ref pointer drops            \n"
      "  310: 00000000:0044 00000000:0000 07 00000000:00000000 00:00000000 00000000     0        "
      "0 18466 2 0000000000000000 0        \n"
      " 1233: 0100007F:B0CF 00000000:0000 07 00000000:00002300 00:00000000 00000000     0        "
      "0 77001 2 ffff9d5a0a3c1c00 4117     \n";

} // namespace

TEST(UdpDropCounterTest, TableRowOfTheInodeGivesItsDrops)
{
    struct Case
    {
        quint64 inode;
        qint64 drops;
    };
    for (const Case &c :
        { Case { 18466, 0 }, Case { 77001, 4117 }, Case { 77, -1 }, Case { 0, -1 } })
        EXPECT_EQ(UdpDropCounter::dropsInTable(table, c.inode), c.drops) << c.inode;
    EXPECT_EQ(UdpDropCounter::dropsInTable(QByteArray(), 18466), -1);
    // A cut-off row is no row.
    EXPECT_EQ(UdpDropCounter::dropsInTable(QByteArray(table).left(300), 77001), -1);
}

TEST(UdpDropCounterTest, NoSocketCountsNothing)
{
    UdpDropCounter none(-1);
    EXPECT_FALSE(none.isAvailable());
    EXPECT_EQ(none.dropped(), 0);
}

// Datagrams sent to a socket that reads nothing fill its smallest buffer; whatever was not
// kept was counted as dropped.
TEST(UdpDropCounterTest, EveryDatagramIsReadOrDropped)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    receiver.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1);
    UdpDropCounter counter(receiver.socketDescriptor());
#if defined(Q_OS_LINUX)
    ASSERT_TRUE(counter.isAvailable());
#else
    GTEST_SKIP() << "no drop count on this system";
#endif
    EXPECT_EQ(counter.dropped(), 0);

    QUdpSocket sender;
    constexpr int sent = 2000;
    const QByteArray datagram(100, 'x');
    for (int i = 0; i < sent; ++i)
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, receiver.localPort()),
            datagram.size());
    // Read what was kept until every datagram is accounted for.
    int received = 0;
    qint64 dropped = 0;
    QElapsedTimer clock;
    clock.start();
    while (received + dropped < sent && clock.elapsed() < 10000) {
        while (receiver.hasPendingDatagrams()) {
            QByteArray buffer(int(receiver.pendingDatagramSize()), '\0');
            if (receiver.readDatagram(buffer.data(), buffer.size()) < 0)
                break;
            ++received;
        }
        dropped = counter.dropped();
        receiver.waitForReadyRead(10);
    }
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(received + dropped, sent) << "received " << received << ", dropped " << dropped;
    EXPECT_EQ(counter.dropped(), dropped) << "nothing more was sent";
}
