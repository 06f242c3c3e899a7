#include "decode/parsers/NcomParser.h"

#include "NcomTestPackets.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

namespace {

// 2020-03-01 12:00:00 UTC (calendar.timegm) and its GPS minute: (1583064000 - 315964800) / 60.
constexpr double noon = 1583064000.0;
constexpr qint32 noonGpsMinutes = 21118320;

} // namespace

TEST(NcomParserTest, RejectsWrongSyncLengthAndChecksum)
{
    NcomTestPackets::MessageCatcher catcher;
    NcomParser parser(true);
    const QByteArray good = NcomTestPackets::Packet(true).bytes();
    EXPECT_TRUE(parser.parsePacket(good.constData(), good.size(), noon));

    QByteArray wrongSum = good;
    wrongSum[71] = char(wrongSum[71] + 1);
    const QByteArray mcom = NcomTestPackets::Packet(false).bytes();
    const struct
    {
        QByteArray bytes;
        const char *message;
    } cases[] = {
        { good.left(71), "Packet is not of the correct length" },
        { good + QByteArray(1, '\0'), "Packet is not of the correct length" },
        { wrongSum, "Checksum of message is invalid" },
        { mcom.left(72), "Packet is not starting with sync byte" },
        { QByteArray(), "Packet is not starting with sync byte" },
    };
    for (const auto &c : cases) {
        catcher.messages.clear();
        EXPECT_FALSE(parser.parsePacket(c.bytes.constData(), c.bytes.size(), noon)) << c.message;
        ASSERT_EQ(catcher.messages.size(), 1) << c.message;
        EXPECT_TRUE(catcher.messages.front().contains(c.message)) << c.message;
    }
}

TEST(NcomParserTest, AnglesAndPosition)
{
    NcomParser parser(true);
    // -1 rad heading: 360 - 57.29577951308232 = 302.7042204869177.
    const QByteArray bytes = NcomTestPackets::Packet(true)
                                 .position(0.5, -0.25, 12.5F)
                                 .angles(-1000000, 100000, -50000)
                                 .bytes();
    ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size(), noon));
    EXPECT_NEAR(parser.heading, 302.7042204869177, 1e-9);
    EXPECT_NEAR(parser.pitch, 5.729577951308232, 1e-9);
    EXPECT_NEAR(parser.roll, -2.864788975654116, 1e-9);
    EXPECT_NEAR(parser.latitude, 28.64788975654116, 1e-9);
    EXPECT_NEAR(parser.longitude, -14.32394487827058, 1e-9);
    EXPECT_DOUBLE_EQ(parser.altitude, 12.5);
    EXPECT_EQ(parser.heave, 0.0);
}

TEST(NcomParserTest, StatusChannels)
{
    NcomParser parser(true);
    const auto feed = [&parser](const QByteArray &bytes) {
        return parser.parsePacket(bytes.constData(), bytes.size(), noon);
    };
    ASSERT_TRUE(
        feed(NcomTestPackets::Packet(true).channel(0, NcomTestPackets::minutes(1234, 4)).bytes()));
    EXPECT_EQ(parser.gpsMinutes, 1234);
    EXPECT_EQ(parser.positionMode, 4);

    ASSERT_TRUE(feed(NcomTestPackets::Packet(true)
                         .channel(3, NcomTestPackets::accuracies(15, -20, 2500, 149))
                         .bytes()));
    EXPECT_TRUE(parser.positionAccuracyValid);
    EXPECT_DOUBLE_EQ(parser.northAccuracy, 0.015);
    EXPECT_DOUBLE_EQ(parser.eastAccuracy, -0.02);
    EXPECT_DOUBLE_EQ(parser.downAccuracy, 2.5);
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true)
                         .channel(3, NcomTestPackets::accuracies(15, 20, 25, 150))
                         .bytes()));
    EXPECT_FALSE(parser.positionAccuracyValid);
    EXPECT_EQ(parser.northAccuracy, 0.0);

    // 1000 × 1e-5 rad = 0.5729577951308232°.
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true)
                         .channel(5, NcomTestPackets::accuracies(1000, 2000, 3000, 0))
                         .bytes()));
    EXPECT_TRUE(parser.attitudeAccuracyValid);
    EXPECT_NEAR(parser.headingAccuracy, 0.5729577951308232, 1e-12);
    EXPECT_NEAR(parser.pitchAccuracy, 1.1459155902616465, 1e-12);
    EXPECT_NEAR(parser.rollAccuracy, 1.7188733853924696, 1e-12);

    QByteArray utc(8, '\0');
    utc[7] = char(0x1C); // bit 0 clear: offset not valid, kept
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true).channel(16, utc).bytes()));
    EXPECT_EQ(parser.utcOffset, -18);
    utc[7] = char(0x24); // 0x24 >> 1 = 18, but bit 0 clear: kept
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true).channel(16, utc).bytes()));
    EXPECT_EQ(parser.utcOffset, -18);
    utc[7] = char(0x25); // valid, +18
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true).channel(16, utc).bytes()));
    EXPECT_EQ(parser.utcOffset, 18);
    utc[7] = char(0xDD); // valid, 0x6E with bit 7 set: -18
    ASSERT_TRUE(feed(NcomTestPackets::Packet(true).channel(16, utc).bytes()));
    EXPECT_EQ(parser.utcOffset, -18);
}

TEST(NcomParserTest, MinuteRollover)
{
    const auto run = [](bool secondChannel0Agrees) {
        NcomParser parser(true);
        const auto feed = [&parser](const QByteArray &bytes) {
            ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size(), noon));
        };
        feed(NcomTestPackets::Packet(true)
                 .milliseconds(59000)
                 .channel(0, NcomTestPackets::minutes(noonGpsMinutes, 0))
                 .bytes());
        feed(NcomTestPackets::Packet(true)
                 .milliseconds(59950)
                 .channel(0,
                     NcomTestPackets::minutes(noonGpsMinutes + (secondChannel0Agrees ? 0 : -1), 0))
                 .bytes());
        feed(NcomTestPackets::Packet(true).milliseconds(10).bytes());
        return parser.gpsMinutes;
    };
    EXPECT_EQ(run(true), noonGpsMinutes + 1);
    // Directly after a channel 0 that changed the count there is no advance.
    EXPECT_EQ(run(false), noonGpsMinutes - 1);
}

TEST(NcomParserTest, TimeFromGpsMinutes)
{
    NcomParser parser(true);
    const QByteArray bytes = NcomTestPackets::Packet(true)
                                 .milliseconds(30500)
                                 .channel(0, NcomTestPackets::minutes(noonGpsMinutes, 0))
                                 .bytes();
    ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size(), 0.0));
    // GPS 12:00:30.5 is UTC 12:00:12.5; less the 5 ms stamp delay.
    EXPECT_NEAR(parser.utcTime, noon + 12.495, 1e-6);
}

TEST(NcomParserTest, TimeFromReceiveTimeBeforeChannel0)
{
    const struct
    {
        double receiveSecondPlusLeap; // second of the minute of p + 18
        quint16 milliseconds;
        double expectedShift; // utcTime - p
    } cases[] = {
        { 12.8, 12300, -0.5 - 0.005 },
        { 59.9, 100, 0.2 - 0.005 },
        { 0.1, 59900, -0.2 - 0.005 },
    };
    for (const auto &c : cases) {
        NcomParser parser(true);
        const double p = noon + c.receiveSecondPlusLeap - 18.0;
        const QByteArray bytes = NcomTestPackets::Packet(true).milliseconds(c.milliseconds).bytes();
        ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size(), p));
        EXPECT_NEAR(parser.utcTime - p, c.expectedShift, 1e-6) << c.receiveSecondPlusLeap;
    }
}

TEST(NcomParserTest, McomHeaveAndLatency)
{
    NcomParser parser(false);
    QByteArray latency(8, '\0');
    latency[4] = char(0x96); // 150 × 0.01 s
    const QByteArray bytes
        = NcomTestPackets::Packet(false).heave(-125, 250).channel(40, latency).bytes();
    ASSERT_EQ(bytes.size(), 84);
    ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size(), noon));
    EXPECT_DOUBLE_EQ(parser.heave, -0.25);
    EXPECT_DOUBLE_EQ(parser.delayedHeave, 0.5);
    EXPECT_TRUE(parser.delayedHeaveReceived);
    EXPECT_TRUE(parser.delayedHeaveValid);
    EXPECT_DOUBLE_EQ(parser.delayedHeaveLatency, 1.5);

    latency[4] = char(0xFF);
    latency[5] = char(0xFF);
    const QByteArray unknown = NcomTestPackets::Packet(false).channel(40, latency).bytes();
    ASSERT_TRUE(parser.parsePacket(unknown.constData(), unknown.size(), noon));
    EXPECT_FALSE(parser.delayedHeaveValid);
}
