#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

TEST(PolyLine3DTextTest, VerticesToTextAndBack)
{
    PolyLine3D line;
    line.addPoint(Point3D(1.005, -2.0, 3.25));
    line.addPoint(Point3D(100000.126, 0.0, -0.004));
    EXPECT_EQ(line.verticesToText(" ", "\n", true, 2), QString("1.00 -2.00 3.25\n100000.13 0.00 -0.00\n"));
    EXPECT_EQ(line.verticesToText(",", "\r\n", false, 1), QString("1.0,-2.0\r\n100000.1,0.0\r\n"));
    EXPECT_EQ(PolyLine3D().verticesToText(" ", "\n", true, 2), QString());
}

TEST(PolyLine3DTextTest, ParseVerticesKeepsOnlyNumberLines)
{
    struct Case {
        const char *text;
        std::vector<Point3D> expected; // empty: nothing read
    };
    const Case cases[] = {
        {"1.5 2.5", {Point3D(1.5, 2.5, 0.0)}},
        {"1,2,3", {}},
        {"1 2 3\n\n  4   5   6  \n", {Point3D(1, 2, 3), Point3D(4, 5, 6)}},
        {"7 8 9\r\n", {Point3D(7, 8, 9)}},
        {"1 x 3\n2 3\n5\nabc def", {Point3D(2, 3, 0)}},
        {"1\t2\t3", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        PolyLine3D line;
        line.addPoint(Point3D(-1.0, -1.0, -1.0));
        const bool read = line.parseVertices(QString::fromLatin1(c.text), " ", "\n");
        EXPECT_EQ(read, !c.expected.empty()) << c.text;
        if (c.expected.empty()) {
            ASSERT_EQ(line.count(), 1u) << c.text; // unchanged
            continue;
        }
        ASSERT_EQ(line.count(), c.expected.size()) << c.text;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(line.at(uint32_t(i)).x, c.expected[i].x) << c.text;
            EXPECT_DOUBLE_EQ(line.at(uint32_t(i)).y, c.expected[i].y) << c.text;
            EXPECT_DOUBLE_EQ(line.at(uint32_t(i)).z, c.expected[i].z) << c.text;
        }
    }
}
