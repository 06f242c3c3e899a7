#include "math/MinAreaRect.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Tvl::Math;

namespace {

struct RectCase
{
    const char *name;
    std::vector<Point3D> points;
    // Half sizes, shorter first, centre and area: shapely's minimum_rotated_rectangle (1.8.5),
    // the line by hand.
    double halfShort;
    double halfLong;
    double cx;
    double cy;
};

class MinAreaRectTable : public ::testing::TestWithParam<RectCase>
{ };

TEST_P(MinAreaRectTable, MatchesReference)
{
    const RectCase &c = GetParam();
    OrientedBox2D box;
    ASSERT_TRUE(minAreaRect(c.points.size(), c.points.data(), box));
    const double a = box.width() / 2.0;
    const double b = box.length() / 2.0;
    EXPECT_NEAR(std::min(a, b), c.halfShort, 1e-9);
    EXPECT_NEAR(std::max(a, b), c.halfLong, 1e-9);
    EXPECT_NEAR(box.center().x, c.cx, 1e-9);
    EXPECT_NEAR(box.center().y, c.cy, 1e-9);
    // Every point inside or on the outline.
    OrientedBox2D grown = box;
    grown.inflate(1e-9);
    for (const Point3D &p : c.points)
        EXPECT_TRUE(grown.contains(p.x, p.y)) << p.x << " " << p.y;
    // Searched in place: the same box, the points handed back as they were.
    std::vector<Point3D> flat = c.points;
    OrientedBox2D inPlace;
    ASSERT_TRUE(minAreaRectOfFlat(flat, inPlace));
    EXPECT_NEAR(std::min(inPlace.width(), inPlace.length()) / 2.0, c.halfShort, 1e-9);
    EXPECT_NEAR(std::max(inPlace.width(), inPlace.length()) / 2.0, c.halfLong, 1e-9);
    EXPECT_NEAR(inPlace.center().x, c.cx, 1e-9);
    EXPECT_NEAR(inPlace.center().y, c.cy, 1e-9);
    ASSERT_EQ(flat.size(), c.points.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(flat[i].x, c.points[i].x) << i;
        EXPECT_EQ(flat[i].y, c.points[i].y) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MinAreaRectTable,
    ::testing::Values(RectCase { "rotated",
                          { { 0, 0 }, { 4, 3 }, { 1.6, -1.2 }, { 5.6, 1.8 }, { 2, 1 }, { 3, 0.5 } },
                          0.96, 2.78, 2.8, 0.9 },
        RectCase { "scatter",
            { { 10.5, 3.25 }, { 12.0, 7.5 }, { 8.25, 6.0 }, { 11.0, 1.0 }, { 14.5, 4.75 },
                { 9.0, 9.0 }, { 13.25, 8.5 }, { 7.5, 2.5 } },
            3.1865882244487, 3.902479277612519, 11.279878048780487, 4.93109756097561 },
        RectCase { "line", { { 0, 0 }, { 1, 1 }, { 3, 3 } }, 0.0, 1.5 * std::sqrt(2.0), 1.5, 1.5 }),
    [](const ::testing::TestParamInfo<RectCase> &info) { return std::string(info.param.name); });

TEST(MinAreaRect, HeadingFollowsTheAlongAxis)
{
    // A 10 by 2 rectangle turned 30 degrees anticlockwise from the x axis.
    const double c = std::cos(M_PI / 6.0);
    const double s = std::sin(M_PI / 6.0);
    std::vector<Point3D> points;
    for (const Point3D &p : { Point3D(0, 0), Point3D(10, 0), Point3D(10, 2), Point3D(0, 2) })
        points.emplace_back(p.x * c - p.y * s, p.x * s + p.y * c);
    OrientedBox2D box;
    ASSERT_TRUE(minAreaRect(points.size(), points.data(), box));
    EXPECT_NEAR(box.width() * box.length(), 20.0, 1e-9);
    const PolyLine3D corners = box.toPolyLine();
    ASSERT_EQ(corners.count(), 4u);
    for (uint32_t i = 0; i < corners.count(); ++i) {
        const Point3D &corner = corners[i];
        const bool matches = std::any_of(points.begin(), points.end(),
            [&](const Point3D &p) { return std::hypot(p.x - corner.x, p.y - corner.y) < 1e-9; });
        EXPECT_TRUE(matches) << corner.x << " " << corner.y;
    }
}

TEST(MinAreaRect, RefusesWhatHasNoRectangle)
{
    OrientedBox2D box(Point3D(7, 8), 2, 4, 30);
    const OrientedBox2D before = box;
    EXPECT_FALSE(minAreaRect(0, nullptr, box));
    const std::vector<Point3D> same { { 1, 1 }, { 1, 1 }, { 1, 1 } };
    EXPECT_FALSE(minAreaRect(same.size(), same.data(), box));
    const std::vector<Point3D> notFinite { { 0, 0 }, { NAN, 1 }, { 2, 0 } };
    EXPECT_FALSE(minAreaRect(notFinite.size(), notFinite.data(), box));
    std::vector<Point3D> none;
    EXPECT_FALSE(minAreaRectOfFlat(none, box));
    std::vector<Point3D> flatSame = same;
    EXPECT_FALSE(minAreaRectOfFlat(flatSame, box));
    EXPECT_EQ(flatSame.size(), same.size());
    std::vector<Point3D> flatNotFinite = notFinite;
    EXPECT_FALSE(minAreaRectOfFlat(flatNotFinite, box));
    EXPECT_EQ(box, before);
}

TEST(MinAreaRect, ManyPointsOnACircle)
{
    // A regular 360-gon of radius 1: a side on an edge lies cos(0.5 degrees) from the centre.
    std::vector<Point3D> points;
    for (int i = 0; i < 360; ++i)
        points.emplace_back(std::cos(i * M_PI / 180.0), std::sin(i * M_PI / 180.0));
    OrientedBox2D box;
    ASSERT_TRUE(minAreaRect(points.size(), points.data(), box));
    const double apothem = std::cos(0.5 * M_PI / 180.0);
    EXPECT_NEAR(std::min(box.width(), box.length()), 2.0 * apothem, 1e-9);
    EXPECT_LE(std::max(box.width(), box.length()), 2.0 + 1e-9);
}

} // namespace
