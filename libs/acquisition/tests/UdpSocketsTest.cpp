/*
 * Checks the small functions that choose the address a UDP port binds to and the address and port
 * it sends to.
 */
#include "acquisition/io/UdpSockets.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;

namespace {

TEST(UdpSocketsTest, BindAddress)
{
    // Of the flags, the bit of value 2 asks for the any-address and 1 alone changes nothing, so 3
    // acts like 2. ipv4Only matters in these rows just where the any-address is chosen, which it
    // narrows to IPv4.
    const struct
    {
        const char *configured;
        quint32 flags;
        bool ipv4Only;
        QHostAddress expected;
    } cases[] = {
        // Any "255" in the text binds to the any-address.
        { "192.168.1.255", 0, false, QHostAddress(QHostAddress::Any) },
        { "10.255.0.1", 0, false, QHostAddress(QHostAddress::Any) },
        { "10.255.0.1", 0, true, QHostAddress(QHostAddress::AnyIPv4) },
        { "127.0.0.1", 0, false, QHostAddress(QStringLiteral("127.0.0.1")) },
        { "127.0.0.1", 1, false, QHostAddress(QStringLiteral("127.0.0.1")) },
        { "127.0.0.1", 2, false, QHostAddress(QHostAddress::Any) },
        { "127.0.0.1", 3, true, QHostAddress(QHostAddress::AnyIPv4) },
        { "0.0.0.0", 0, false, QHostAddress(QStringLiteral("0.0.0.0")) },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            udpBindAddress(QHostAddress(QString::fromLatin1(c.configured)), c.flags, c.ipv4Only),
            c.expected)
            << c.configured << " flags " << c.flags;
    }
}

TEST(UdpSocketsTest, SendAddressAndPort)
{
    const QHostAddress configured(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(udpSendAddress(configured, false), configured);
    // With true the configured address is replaced by the broadcast address.
    EXPECT_EQ(udpSendAddress(configured, true), QHostAddress(QStringLiteral("255.255.255.255")));
    // The signed offset is added to the port; 65535 + 2 = 65537 wraps to 65537 - 65536 = 1.
    EXPECT_EQ(udpOutputPort(5000, 1), 5001);
    EXPECT_EQ(udpOutputPort(5000, 0), 5000);
    EXPECT_EQ(udpOutputPort(5000, -1), 4999);
    // A 16-bit sum.
    EXPECT_EQ(udpOutputPort(65535, 2), 1);
}

} // namespace
