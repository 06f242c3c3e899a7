#include "math/ArcGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

TEST(ArcGeometryTest, Chord)
{
    double chord = 0.0;
    double bearing = 0.0;
    EXPECT_DOUBLE_EQ(arcChord(25.0, 40.0, 40.0, chord, bearing), 25.0);
    EXPECT_DOUBLE_EQ(bearing, 40.0);
    arcChord(10.0, 350.0, 10.0, chord, bearing);
    EXPECT_NEAR(bearing, 0.0, 1e-12);
    // A quarter circle of radius 10: chord 10 sqrt 2 on the mean heading.
    arcChord(10.0 * M_PI / 2.0, 0.0, 90.0, chord, bearing);
    EXPECT_NEAR(chord, 10.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(bearing, 45.0, 1e-12);

    double x = 0.0;
    double y = 0.0;
    arcStep(0.0, 0.0, 10.0 * M_PI / 2.0, 0.0, 90.0, x, y);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(y, 10.0, 1e-9);
    arcStepWithOffset(0.0, 0.0, 2.0, 10.0 * M_PI / 2.0, 0.0, 90.0, x, y);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(y, 8.0, 1e-9); // starboard of an eastward heading is south
    arcStepBetweenOffsets(0.0, 0.0, 1.0, 0.0, 2.0, 10.0, 0.0, 0.0, x, y);
    EXPECT_NEAR(x, 1.0, 1e-12);
    EXPECT_NEAR(y, 10.0, 1e-12);
}

TEST(ArcGeometryTest, CentreAndBearings)
{
    double cx = 0.0;
    double cy = 0.0;
    arcCentre(0.0, 0.0, 0.0, 2.0, 1.0, cx, cy);
    EXPECT_NEAR(cx, 0.0, 1e-12);
    EXPECT_NEAR(cy, 1.0, 1e-12);
    arcCentre(0.0, 0.0, 10.0, 10.0, 10.0, cx, cy); // clockwise: centre right of travel
    EXPECT_NEAR(cx, 10.0, 1e-9);
    EXPECT_NEAR(cy, 0.0, 1e-9);
    arcCentre(0.0, 0.0, 10.0, 10.0, -10.0, cx, cy);
    EXPECT_NEAR(cx, 0.0, 1e-9);
    EXPECT_NEAR(cy, 10.0, 1e-9);
    arcCentre(0.0, 0.0, 0.0, 5.0, 1.0, cx, cy);
    EXPECT_TRUE(std::isnan(cx));

    double start = 0.0;
    double end = 0.0;
    const double b10 = 10.0 * M_PI / 180.0;
    const double b300 = 300.0 * M_PI / 180.0;
    EXPECT_TRUE(arcBearings(
        std::sin(b10), std::cos(b10), std::sin(b300), std::cos(b300), 0.0, 0.0, start, end));
    EXPECT_NEAR(start, 300.0, 1e-9);
    EXPECT_NEAR(end, 370.0, 1e-9);
    EXPECT_FALSE(arcBearings(0.0, 1.0, 1.0, 0.0, 0.0, 0.0, start, end));
    EXPECT_NEAR(start, 0.0, 1e-9);
    EXPECT_NEAR(end, 90.0, 1e-9);
}

TEST(ArcGeometryTest, AngleStep)
{
    const double radius = 1.0;
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, radius, 4, 10.0), 22.5);
    EXPECT_DOUBLE_EQ(arcAngleStep(30.0, 30.0, radius, 4, 10.0), 90.0); // full circle
    const double big = 1000.0;
    // 2 pi 1000 / 4 = 1570.8 long, 157 pieces of 10.
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, big, 4, 10.0), 90.0 / 157.0);
    const double huge = 1e6;
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, huge, 4, 1.0), 0.1);
    // No usable piece length or count: one step over the whole arc.
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, radius, 0, 0.0), 90.0);
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, huge, 0, -1.0), 90.0);
    const double endless = 1e300;
    EXPECT_DOUBLE_EQ(arcAngleStep(0.0, 90.0, endless, 4, 1.0), 0.1);
}

TEST(ArcGeometryTest, StationAndOffsetOnAStraightSegment)
{
    double station = 1, remaining = 1, offset = 1, length = 1, direction = 1;
    EXPECT_DOUBLE_EQ(
        stationAndOffset(0, 0, 100, 0, 0, 0, 0, station, remaining, offset, length, direction),
        0.0);
    EXPECT_EQ(remaining, 0.0);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(length, 100.0);
    EXPECT_DOUBLE_EQ(direction, 90.0);
    stationAndOffset(0, 0, 100, 0, 0, 30, -4, station, remaining, offset, length, direction);
    EXPECT_NEAR(station, 30.0, 1e-9);
    EXPECT_NEAR(remaining, 70.0, 1e-9);
    EXPECT_NEAR(offset, 4.0, 1e-9);
    stationAndOffset(0, 0, 100, 0, 0, 30, 4, station, remaining, offset, length, direction);
    EXPECT_NEAR(offset, -4.0, 1e-9);
}

TEST(ArcGeometryTest, StationAndOffsetOnAnArc)
{
    // A clockwise quarter circle of radius 10 round (10, 0) from (0, 0) to (10, 10).
    double station = 0, remaining = 0, offset = 0, length = 0, direction = 0;
    const double c45 = 10.0 - 8.0 * std::cos(M_PI / 4.0);
    const double s45 = 8.0 * std::sin(M_PI / 4.0);
    stationAndOffset(0, 0, 10, 10, 10, c45, s45, station, remaining, offset, length, direction);
    EXPECT_NEAR(length, 10.0 * M_PI / 2.0, 1e-9);
    EXPECT_NEAR(station, 10.0 * M_PI / 4.0, 1e-9);
    EXPECT_NEAR(remaining, 10.0 * M_PI / 4.0, 1e-9);
    EXPECT_NEAR(offset, 2.0, 1e-9); // inside a right turn is right of travel
    EXPECT_NEAR(direction, 45.0, 1e-9);
}

TEST(ArcGeometryTest, PointAtStation)
{
    double x = 0.0;
    double y = 0.0;
    double direction = pointAtStation(5.0, 0, 0, 0.0, 0, 10, 10.0, 0.0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 5.0, 1e-12);
    EXPECT_NEAR(direction, 0.0, 1e-12);
    // Stations running backwards: the direction is reversed.
    direction = pointAtStation(5.0, 0, 10, 10.0, 0, 0, 0.0, 0.0, x, y);
    EXPECT_NEAR(y, 5.0, 1e-12);
    EXPECT_NEAR(direction, M_PI, 1e-12);

    // Halfway along the clockwise quarter circle round (10, 0).
    const double quarter = 10.0 * M_PI / 2.0;
    direction = pointAtStation(quarter / 2.0, 0, 0, 0.0, 10, 10, quarter, 10.0, x, y);
    EXPECT_NEAR(x, 10.0 - 10.0 * std::cos(M_PI / 4.0), 1e-9);
    EXPECT_NEAR(y, 10.0 * std::sin(M_PI / 4.0), 1e-9);
    EXPECT_NEAR(direction, M_PI / 4.0, 1e-9);
    direction = pointAtStation(0.0, 0, 0, 0.0, 10, 10, quarter, 10.0, x, y);
    EXPECT_NEAR(direction, 0.0, 1e-9);
    EXPECT_EQ(x, 0.0);
}

TEST(ArcGeometryTest, BisectorAndOrder)
{
    // North then east: the bisector on the right of the outgoing leg points south-east.
    EXPECT_NEAR(vertexBisector(0, 0, 0, 10, 0, 10, 10, 10), 135.0, 1e-9);
    EXPECT_EQ(vertexBisector(0, 0, 0, 10, 0, 11, 10, 10), -1.0);
    // Bearings 45 to the first point and 90 to the second.
    EXPECT_FALSE(isBearingOrdered(1, 0, 0, 1, 1, 1, 0));
    EXPECT_TRUE(isBearingOrdered(4, 0, 0, 1, 0, 1, 1));
    EXPECT_TRUE(isBearingOrdered(2, 0, 0, 1, 1, 1, 0));
    EXPECT_FALSE(isBearingOrdered(3, 0, 0, 1, 0, 1, 1));
    EXPECT_TRUE(isBearingOrdered(9, 0, 0, 1, 1, 1, 0));
}

TEST(ArcGeometryTest, PointTowardLine)
{
    double x = 1.0;
    double y = 1.0;
    int code = 0;
    // The line runs east; the arc's bearing A is east too.
    EXPECT_TRUE(arcPointTowardLine(5.0, 90.0, 180.0, 0, 0, 0, 0, 10, 0, x, y, code));
    EXPECT_NEAR(x, 5.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(arcPointTowardLine(5.0, 10.0, 20.0, 0, 0, 3, 4, 10, 0, x, y, code));
}
