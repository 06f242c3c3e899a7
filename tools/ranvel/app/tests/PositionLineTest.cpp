#include "ranvel/app/PositionLine.h"

#include <gtest/gtest.h>

TEST(PositionLineTest, OnlyPosLinesWithSixFieldsCount)
{
    struct Case
    {
        const char *line;
        bool used;
        double latitude, longitude, height;
    };
    const Case cases[] = {
        { "Pos,4,1600000000.250,52.100000000,4.500000000,43.250\r", true, 52.1, 4.5, 43.25 },
        { "Pos,1,2,-33.5,x,7,extra", true, -33.5, 0.0, 7.0 },
        { "Pos,1,2", false, 0, 0, 0 },
        { "pos,1,2,3,4,5", false, 0, 0, 0 },
        { "KeepAlive\r", false, 0, 0, 0 },
        { "", false, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        PositionLine position;
        ASSERT_EQ(c.used, PositionLine::parse(QString::fromLatin1(c.line), position)) << c.line;
        EXPECT_DOUBLE_EQ(c.latitude, position.latitude) << c.line;
        EXPECT_DOUBLE_EQ(c.longitude, position.longitude) << c.line;
        EXPECT_DOUBLE_EQ(c.height, position.height) << c.line;
    }
}
