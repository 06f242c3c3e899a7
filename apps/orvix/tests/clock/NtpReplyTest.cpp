#include "modules/clock/NtpReply.h"
#include "modules/clock/NtpReplyCheck.h"

#include "TestSntpServer.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 base = 1700000000123LL; // ms since 1970

QByteArray packetWith(qint64 t1, qint64 t2, qint64 t3)
{
    QByteArray packet(48, '\0');
    packet[0] = 0x24; // leap 0, version 4, mode 4
    packet[1] = 2;
    TestSntpServer::writeTimestamp(packet.data() + 24, t1 * 0.001);
    TestSntpServer::writeTimestamp(packet.data() + 32, t2 * 0.001);
    TestSntpServer::writeTimestamp(packet.data() + 40, t3 * 0.001);
    return packet;
}

QDateTime at(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

TEST(NtpReplyTest, OffsetIsTheMeanOfBothLegs)
{
    struct Case
    {
        const char *what;
        qint64 t1, t2, t3, t4, offset;
    };
    // ((T2 - T1) + (T3 - T4)) / 2, truncated toward zero.
    const Case cases[] = {
        { "server times equal request and arrival", base, base, base + 10, base + 10, 0 },
        // 5 ms out, 1 ms in the server, 5 ms back: (255 + 245) / 2.
        { "server 250 ms ahead", base, base + 255, base + 256, base + 11, 250 },
        { "server 250 ms behind", base, base - 245, base - 244, base + 11, -250 },
        // (-1 + -2) / 2 = -1.5 gives -1, not -2.
        { "odd sum truncates toward zero", base, base - 1, base - 1, base + 1, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NtpReply reply(packetWith(c.t1, c.t2, c.t3), at(c.t4));
        EXPECT_EQ(reply.localClockOffset(), c.offset);
    }
}

TEST(NtpReplyTest, KeepsSixtyEightBytesZeroFilled)
{
    const QByteArray header = packetWith(base, base, base);
    const NtpReply shortReply(header, at(base));
    ASSERT_EQ(shortReply.packet().size(), 68);
    EXPECT_EQ(shortReply.packet().left(48), header);
    EXPECT_EQ(shortReply.packet().mid(48), QByteArray(20, '\0'));

    const QByteArray longDatagram = header + QByteArray(60, '\x5A');
    const NtpReply longReply(longDatagram, at(base));
    EXPECT_EQ(longReply.packet(), longDatagram.left(68));
}

TEST(NtpReplyTest, CopiesShareTheirData)
{
    const NtpReply reply(packetWith(base, base, base), at(base));
    const NtpReply copy = reply; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.packet().constData(), reply.packet().constData());
    EXPECT_EQ(copy.destinationTime(), at(base));
}

TEST(NtpReplyTest, RepliesFailingTheClientChecksAreRefused)
{
    const QByteArray good = packetWith(base, base + 250, base + 251);
    char requestBytes[8] = {};
    TestSntpServer::writeTimestamp(requestBytes, base * 0.001);
    const NtpTimestamp request = NtpTimestamp::fromBytes(requestBytes);

    struct Case
    {
        const char *what;
        int byteIndex;
        char value;
        NtpReplyFault fault;
    };
    const Case cases[] = {
        { "server reply", 0, 0x24, NtpReplyFault::None },
        { "broadcast mode", 0, 0x25, NtpReplyFault::None },
        { "version 3 server", 0, 0x1C, NtpReplyFault::None },
        { "leap second warning", 0, 0x64, NtpReplyFault::None },
        { "client mode echoed", 0, 0x23, NtpReplyFault::Mode },
        { "symmetric active mode", 0, 0x21, NtpReplyFault::Mode },
        { "version 0", 0, 0x04, NtpReplyFault::Version },
        { "version 7", 0, 0x3C, NtpReplyFault::Version },
        { "leap indicator 3: unsynchronised", 0, static_cast<char>(0xE4),
            NtpReplyFault::Unsynchronised },
        { "stratum 0: kiss-o'-death", 1, 0, NtpReplyFault::KissOfDeath },
        { "stratum 1", 1, 1, NtpReplyFault::None },
        { "stratum 15", 1, 15, NtpReplyFault::None },
        { "stratum 16", 1, 16, NtpReplyFault::Stratum },
        { "originate changed", 31, 0x77, NtpReplyFault::NotOurRequest },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray packet = good;
        packet[c.byteIndex] = c.value;
        EXPECT_EQ(ntpReplyFault(NtpReply(packet, at(base + 2)), request), c.fault);
    }

    QByteArray noTransmit = good;
    noTransmit.replace(40, 8, QByteArray(8, '\0'));
    EXPECT_EQ(
        ntpReplyFault(NtpReply(noTransmit, at(base + 2)), request), NtpReplyFault::NoTransmitTime);
    // Without a request outstanding nothing is ours, not even a zero originate.
    QByteArray zeroOriginate = good;
    zeroOriginate.replace(24, 8, QByteArray(8, '\0'));
    EXPECT_EQ(ntpReplyFault(NtpReply(zeroOriginate, at(base + 2)), NtpTimestamp()),
        NtpReplyFault::NotOurRequest);
}
