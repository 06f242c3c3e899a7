#include "decode/parsers/MavLinkFrameParser.h"

#include "DecoderTestPackets.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace DecoderTestPackets;

TEST(MavLinkFrameParserTest, CrcMatchesTheCheckValue)
{
    EXPECT_EQ(MavLinkFrameParser::crc16("123456789", 9), 0x6F91);
}

TEST(MavLinkFrameParserTest, CrcExtrasOfThePublicDefinitions)
{
    EXPECT_EQ(MavLinkFrameParser::crcExtra(0), 50);
    EXPECT_EQ(MavLinkFrameParser::crcExtra(30), 39);
    EXPECT_EQ(MavLinkFrameParser::crcExtra(33), 104);
    EXPECT_EQ(MavLinkFrameParser::crcExtra(132), 85);
    EXPECT_EQ(MavLinkFrameParser::crcExtra(173), 83);
    EXPECT_EQ(MavLinkFrameParser::crcExtra(178), 47);
}

TEST(MavLinkFrameParserTest, GarbageAroundFramesIsSkipped)
{
    MavLinkFrameParser parser;
    const QByteArray stream = QByteArray("\x01\x02junk", 6)
        + mavlinkV1(30, attitudePayload(0.1F, 0.2F, 0.3F), 7) + "xyz"
        + mavlinkV2(33, globalPositionPayload(1, 2, 3));
    const auto frames = parser.feed(stream.constData(), stream.size());
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].messageId, 30U);
    EXPECT_EQ(frames[0].sequence, 7);
    EXPECT_EQ(frames[1].messageId, 33U);
    EXPECT_EQ(parser.errorCount(), 0);
}

TEST(MavLinkFrameParserTest, BadFrameIsDroppedAndCounted)
{
    MavLinkFrameParser parser;
    QByteArray bad = mavlinkV1(30, attitudePayload(0.1F, 0.2F, 0.3F));
    bad[10] = char(bad[10] ^ 0x40);
    const QByteArray good = mavlinkV2(33, globalPositionPayload(1, 2, 3));
    const QByteArray stream = bad + good;
    const auto frames = parser.feed(stream.constData(), stream.size());
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].messageId, 33U);
    EXPECT_EQ(parser.errorCount(), 1);
}

TEST(MavLinkFrameParserTest, SignedMavLink2FrameCarriesItsSignature)
{
    QByteArray frame = mavlinkV2(30, attitudePayload(0.1F, 0.2F, 0.3F));
    // A signed frame: 13 signature bytes follow the CRC. The flag lies in the checked header,
    // so the CRC is made again.
    frame[2] = 0x01;
    using Parser = MavLinkFrameParser;
    quint16 crc = Parser::crc16(frame.constData() + 1, frame.size() - 3);
    const char extra = char(Parser::crcExtra(30));
    crc = Parser::crc16(&extra, 1, crc);
    frame[frame.size() - 2] = char(crc & 0xFF);
    frame[frame.size() - 1] = char(crc >> 8);
    const QByteArray stream = frame + QByteArray(13, '\x07') + mavlinkV1(0, QByteArray(9, '\0'));
    MavLinkFrameParser parser;
    const auto frames = parser.feed(stream.constData(), stream.size());
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].messageId, 30U);
    EXPECT_EQ(frames[0].payload.size(), 28);
    EXPECT_EQ(frames[1].messageId, 0U);
}

TEST(MavLinkFrameParserTest, CrcExtrasOfTheMissionAndCommandMessages)
{
    // Each worked out apart from its public definition: CRC-16/MCRF4XX over the name and the
    // fields in wire order, folded to one byte.
    const std::pair<quint32, qint32> extras[] = { { 1, 124 }, { 39, 254 }, { 40, 230 }, { 44, 221 },
        { 45, 232 }, { 47, 153 }, { 51, 196 }, { 76, 152 }, { 77, 143 }, { 253, 83 } };
    for (const auto &[id, extra] : extras) {
        EXPECT_EQ(MavLinkFrameParser::crcExtra(id), extra) << id;
    }
}

// A frame whose id this table does not know cannot have its CRC checked: it is stepped over
// by its length, counted, and never handed on, whatever its payload holds.
TEST(MavLinkFrameParserTest, UnknownIdsAreSkippedWholeAndCounted)
{
    const QByteArray attitude = mavlinkV1(30, attitudePayload(0.1F, 0.2F, 0.3F));
    const QByteArray position = mavlinkV2(33, globalPositionPayload(1, 2, 3));
    struct Case
    {
        const char *name;
        QByteArray stream;
        std::vector<quint32> ids;
        qint64 unknown;
    };
    const Case cases[] = {
        { "MAVLink 1 id 202 before a known frame",
            mavlinkV1(202, QByteArray(12, '\x55')) + attitude, { 30 }, 1 },
        { "MAVLink 2 id 0x12345 before a known frame",
            mavlinkV2(0x12345, QByteArray(20, '\x11')) + position, { 33 }, 1 },
        { "a known frame inside an unknown one's payload", mavlinkV1(203, attitude), {}, 1 },
        { "two unknown frames between known ones",
            attitude + mavlinkV1(204, "ab") + mavlinkV2(70000, "cd") + position, { 30, 33 },
            2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MavLinkFrameParser parser;
        const auto frames = parser.feed(c.stream.constData(), c.stream.size());
        std::vector<quint32> ids;
        for (const MavLinkFrame &frame : frames)
            ids.push_back(frame.messageId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(parser.unknownCount(), c.unknown);
        EXPECT_EQ(parser.errorCount(), 0);
    }
}
