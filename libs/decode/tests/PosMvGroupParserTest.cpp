#include "decode/parsers/PosMvGroupParser.h"

#include "PosMvTestGroups.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Decode;
using namespace PosMvTestGroups;

namespace {

const quint8 *data(const QByteArray &bytes)
{
    return reinterpret_cast<const quint8 *>(bytes.constData());
}

// Parses every group of the buffer, as the decoder does.
void feed(PosMvGroupParser &parser, const QByteArray &bytes)
{
    const std::vector<PosMvGroupHeader> groups = parser.parseAll(data(bytes), bytes.size());
    for (const PosMvGroupHeader &group : groups)
        parser.parseGroup(group);
}

} // namespace

TEST(PosMvGroupParserTest, SplitsCompleteGroupsOnly)
{
    PosMvGroupParser parser;
    const QByteArray first = vesselNavigation();
    const QByteArray second = performance();
    const QByteArray buffer = first + second + vesselNavigation().left(50);
    const auto &groups = parser.parseAll(data(buffer), buffer.size());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].groupId, 1);
    EXPECT_EQ(groups[0].length, 132);
    EXPECT_EQ(groups[0].start, data(buffer));
    EXPECT_EQ(groups[1].groupId, 2);
    EXPECT_EQ(groups[1].start, data(buffer) + 132);
    EXPECT_EQ(groups[0].time1, secondsOfWeek);
    EXPECT_EQ(groups[0].time1Type, 1);
    EXPECT_EQ(groups[0].time2Type, 1);

    const QByteArray leading = " " + first;
    EXPECT_TRUE(parser.parseAll(data(leading), leading.size()).empty());
    EXPECT_TRUE(parser.parseAll(nullptr, 0).empty());
    // A byte count promising more than is there.
    EXPECT_EQ(parser.parseHeader(data(first), 131).start, nullptr);

    const PosMvGroupHeader last = parser.findLastGroup(data(buffer), buffer.size());
    EXPECT_EQ(last.groupId, 2);
    EXPECT_EQ(last.start, data(buffer) + 132);
}

TEST(PosMvGroupParserTest, GroupTimesBecomeUtcWithAPlausibleGnssStatus)
{
    PosMvGroupParser parser;
    const QByteArray nav = vesselNavigation();
    EXPECT_EQ(parser.parseHeader(data(nav), nav.size()).time, secondsOfWeek);

    // Week 1024 or an offset of 0 or 50 leave the reference alone.
    for (const QByteArray &status :
        { gnssStatus(1024, 18.0), gnssStatus(week, 0.0), gnssStatus(week, 50.0) }) {
        feed(parser, status);
        EXPECT_EQ(parser.gnssReference().gpsWeek, 0);
        EXPECT_EQ(parser.parseHeader(data(nav), nav.size()).time, secondsOfWeek);
    }
    // Quality and differential age are taken all the same.
    EXPECT_EQ(parser.position(1).quality, 4);
    EXPECT_DOUBLE_EQ(parser.position(1).diffAge, 2.5);

    feed(parser, gnssStatus());
    EXPECT_EQ(parser.gnssReference().gpsWeek, week);
    EXPECT_EQ(parser.gnssReference().utcOffset, utcOffset);
    EXPECT_DOUBLE_EQ(parser.gnssReference().referenceTime, utcTime);
    EXPECT_DOUBLE_EQ(parser.parseHeader(data(nav), nav.size()).time, utcTime);
    // A time of type UTC (2) takes no offset: 18 s later.
    const QByteArray utcStamped = Group(1, 132, secondsOfWeek, 0.0, 0x12);
    EXPECT_DOUBLE_EQ(parser.parseHeader(data(utcStamped), 132).time, utcTime + 18.0);
}

TEST(PosMvGroupParserTest, ChannelBlockRaisedToTwentyBytesPerSatellite)
{
    PosMvGroupParser parser;
    // Three satellites but a block size of 10: the fields start 60 bytes further on.
    feed(parser, gnssStatus(week, utcOffset, 3, 10, 1.25f));
    EXPECT_EQ(parser.gnssReference().gpsWeek, week);
    EXPECT_EQ(parser.gnssReference().satellites, 3);
    EXPECT_FLOAT_EQ(parser.gnssReference().dgpsLatency, 1.25f);
    // Cut short of its offset field: rejected.
    PosMvGroupParser other;
    const QByteArray shortened = Group(3, 100).put<quint8>(35, 3).bytes();
    const auto &groups = other.parseAll(data(shortened), shortened.size());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(other.parseGroup(groups[0]));
}

TEST(PosMvGroupParserTest, NavigationAndMetricsFillTheBlocks)
{
    PosMvGroupParser parser;
    feed(parser,
        vesselNavigation() + performance()
            + Group(102, 110)
                  .put<double>(34, -10.0)
                  .put<double>(42, 20.0)
                  .put<double>(50, 5.0)
                  .put<double>(86, 90.0)
                  .put<float>(102, 0.25f)
                  .bytes());
    const PosMvPositionBlock &vessel = parser.position(0);
    EXPECT_TRUE(vessel.valid);
    EXPECT_EQ(vessel.latitude, 52.5);
    EXPECT_EQ(vessel.longitude, 4.25);
    EXPECT_EQ(vessel.altitude, 43.75);
    EXPECT_TRUE(vessel.errorsValid);
    EXPECT_EQ(vessel.errorX, 0.25);
    EXPECT_EQ(vessel.errorY, 0.5);
    EXPECT_EQ(vessel.errorZ, 1.0);
    const PosMvMotionBlock &motion = parser.motion(0);
    EXPECT_EQ(motion.roll, 1.5);
    EXPECT_EQ(motion.pitch, -2.25);
    EXPECT_EQ(motion.heading, 271.0);
    EXPECT_FALSE(motion.heaveValid);
    EXPECT_EQ(motion.rollError, 0.125);
    EXPECT_EQ(motion.pitchError, 0.0625);
    EXPECT_EQ(motion.headingError, 0.375);
    EXPECT_EQ(parser.position(1).latitude, -10.0);
    EXPECT_EQ(parser.motion(1).heading, 90.0);
    EXPECT_TRUE(parser.motion(1).heaveValid);
    EXPECT_EQ(parser.motion(1).heave, 0.25);

    // Too short for its attitude fields.
    PosMvGroupParser other;
    const QByteArray shortNav = Group(1, 90);
    const auto &groups = other.parseAll(data(shortNav), shortNav.size());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(other.parseGroup(groups[0]));
    EXPECT_FALSE(other.position(0).valid);
}

TEST(PosMvGroupParserTest, GeneralStatusCodes)
{
    const struct
    {
        quint32 w1;
        quint32 w2;
        qint32 code;
    } cases[] = {
        { (1u << 25) | (1u << 30) | (1u << 29), 0, 27 },
        { (1u << 25) | (1u << 29), 0, 26 },
        { (1u << 25) | (1u << 26), 0, 21 },
        { 1u << 25, 0, 0 },
        { (1u << 13) | (1u << 22), 0, 17 },
        { (1u << 13) | (1u << 18), 0, 11 },
        { 1u << 13, 0, 0 },
        { 0, 1u << 10, 0 },
        { 0, (1u << 17) | (1u << 13), 7 },
        { 0, 1u << 14, 3 },
        { 0, 1u << 13, 2 },
        { 0, 0, 1 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PosMvGroupParser::statusCode(c.w1, c.w2), c.code) << c.w1 << " " << c.w2;
        PosMvGroupParser parser;
        feed(parser, Group(10, 60).put<quint32>(38, c.w1).put<quint32>(42, c.w2));
        EXPECT_EQ(parser.position(0).quality, c.code);
    }
}

TEST(PosMvGroupParserTest, TrueHeaveTimes)
{
    PosMvGroupParser parser;
    // Bad status: cleared and rejected.
    feed(parser, gnssStatus());
    const QByteArray bad = trueHeave(secondsOfWeek, 0.0, secondsOfWeek - 120.0, 1);
    const auto &badGroups = parser.parseAll(data(bad), bad.size());
    ASSERT_EQ(badGroups.size(), 1u);
    EXPECT_FALSE(parser.parseGroup(badGroups[0]));
    EXPECT_EQ(parser.trueHeave().heaveTime, 0.0);

    // Timed: 120 s of delay before the group's own UTC time.
    feed(parser, trueHeave(secondsOfWeek, 0.0, secondsOfWeek - 120.0));
    EXPECT_TRUE(parser.trueHeave().timeConverted);
    EXPECT_DOUBLE_EQ(parser.trueHeave().heaveTime, utcTime - 120.0);
    EXPECT_DOUBLE_EQ(parser.trueHeave().latency, 120.0);
    EXPECT_FLOAT_EQ(float(parser.trueHeave().trueHeave), 0.75f);
    EXPECT_FLOAT_EQ(float(parser.trueHeave().realTimeHeave), -0.5f);

    // Untimed: the data time itself with a latency of 100 s.
    feed(parser, trueHeave(0.0, 0.0, 45000.5));
    EXPECT_FALSE(parser.trueHeave().timeConverted);
    EXPECT_EQ(parser.trueHeave().heaveTime, 45000.5);
    EXPECT_EQ(parser.trueHeave().latency, 100.0);
}

TEST(PosMvGroupParserTest, ReceiverDataSentences)
{
    PosMvGroupParser parser;
    feed(parser, gnssStatus());
    // One sentence without a line end: nothing.
    feed(parser, receiverData(gga));
    EXPECT_FALSE(parser.position(3).valid);
    // A bad checksum is skipped.
    QByteArray wrong = gga;
    wrong.replace("*73", "*74");
    feed(parser, receiverData(wrong + "\r\n"));
    EXPECT_FALSE(parser.position(3).valid);

    feed(parser, receiverData("xx" + gga + "\r\n"));
    const PosMvPositionBlock &gnss = parser.position(3);
    ASSERT_TRUE(gnss.valid);
    EXPECT_DOUBLE_EQ(gnss.latitude, 52.5);
    EXPECT_DOUBLE_EQ(gnss.longitude, 4.25);
    // Antenna altitude + geoid separation: 12.5 + 45.0.
    EXPECT_DOUBLE_EQ(gnss.altitude, 57.5);
    EXPECT_EQ(gnss.quality, 2);
    EXPECT_DOUBLE_EQ(gnss.diffAge, 1.5);
    // 11:59:42 on the group's day.
    EXPECT_DOUBLE_EQ(gnss.time, utcTime);

    // A text length past the group's end is rejected.
    QByteArray overlong = receiverData(gga + "\r\n");
    overlong[40] = char(0xFF);
    const auto &groups = parser.parseAll(data(overlong), overlong.size());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(parser.parseGroup(groups[0]));
}
