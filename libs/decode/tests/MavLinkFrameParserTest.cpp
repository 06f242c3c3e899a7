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
