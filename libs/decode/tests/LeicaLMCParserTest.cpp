#include "decode/parsers/LeicaLMCParser.h"

#include "NmeaTestUtil.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using Tvl::Decode::Testing::withChecksum;

TEST(LeicaLMCParserTest, GeographicPositionOfAntennaTwo)
{
    LeicaLMCParser parser;
    const auto result = parser.parse("$LMCGPSW,52.5,4.25,10.5,2,4,1700000000.5");
    EXPECT_EQ(result.code, 10661);
    EXPECT_FALSE(result.checksumOk);
    EXPECT_EQ(parser.currentIndex(), 2);
    const LMCPosition &position = parser.positions()[2];
    EXPECT_DOUBLE_EQ(position.y, 52.5);
    EXPECT_DOUBLE_EQ(position.x, 4.25);
    EXPECT_DOUBLE_EQ(position.z, 10.5);
    EXPECT_EQ(position.quality, 4);
    EXPECT_DOUBLE_EQ(position.time, 1700000000.5);
    EXPECT_TRUE(position.geographic);

    EXPECT_EQ(parser.parse("$LMCAPIT,1.5").code, 10669);
    EXPECT_EQ(parser.currentIndex(), 2);
    EXPECT_DOUBLE_EQ(parser.angle(LeicaLMCParser::Pitch), 1.5);
}

TEST(LeicaLMCParserTest, FieldCountsAndAntennaNumbers)
{
    const struct
    {
        const char *text;
        qint32 code;
    } cases[] = { { "$LMCGPSL,1,2,3,1,0,4", 0 }, { "$LMCGPSL,1,2,3,1,0,4,5", 10662 },
        { "$LMCGPSW,1,2,3,1,4,5", 10661 }, { "$LMCGPSW,1,2,3,3,4,5", 0 }, { "$LMCPVER", 10688 },
        { "$LMCTOOL", 0 }, { "$LMCXXXX,1,2", 0 }, { "$LMCCORP,1,2", 0 }, { "", 0 } };
    for (const auto &c : cases) {
        LeicaLMCParser parser;
        EXPECT_EQ(parser.parse(c.text).code, c.code) << c.text;
    }
}

TEST(LeicaLMCParserTest, ToolCodeAndChecksum)
{
    LeicaLMCParser parser;
    const auto result
        = parser.parse(QString::fromLatin1(withChecksum("$LMCTOOL,1.5,2.5,3.5,7, B ")));
    EXPECT_EQ(result.code, 10665);
    EXPECT_TRUE(result.checksumOk);
    EXPECT_DOUBLE_EQ(parser.toolX(), 1.5);
    EXPECT_DOUBLE_EQ(parser.toolZ(), 3.5);
    EXPECT_EQ(parser.toolNumber(), 7);
    EXPECT_EQ(parser.toolCode(), QChar('B'));
}
