/*
 * Checks the range, azimuth and slope of a line between two points, and the text lines built from
 * them for a set of flags. Azimuth is measured from the vertical axis and slope from the
 * horizontal one.
 */
#include "view/MeasureLine.h"

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::View::MeasureLine;

TEST(MeasureLineTest, RangeAndAzimuthText)
{
    // A 3-4-5 triangle: the range is 5, the azimuth atan(3 / 4) = 36.87 and the slope atan(4 / 3)
    // = 53.13 degrees.
    const MeasureLine line(Point3D(0, 0), Point3D(3, 4));
    EXPECT_EQ(line.textLines(MeasureLine::ShowRangeAzimuth),
        (QStringList { "Range: 5.000", QString::fromUtf8("Az: 36.9\u00b0") }));
    EXPECT_EQ(line.textLines(MeasureLine::ShowDifferences),
        (QStringList { QString::fromUtf8("\u0394X: 3.000"), QString::fromUtf8("\u0394Z: 4.000"),
            "Range: 5.000", QString::fromUtf8("Slope: 53.13\u00b0") }));
    // Range and azimuth win when both text flags are set.
    EXPECT_EQ(line.textLines(3).size(), 2);
    EXPECT_TRUE(line.textLines(0).isEmpty());
    // This flag does not select any text, so by itself it gives no lines.
    EXPECT_TRUE(line.textLines(MeasureLine::NoRangeCircle).isEmpty());
}

TEST(MeasureLineTest, AzimuthRunsClockwiseFromNorth)
{
    struct Case
    {
        double dx, dy, azimuth;
    };
    // Azimuths lie between 0 and 360, so a line to the left gives 270 and not -90.
    for (const Case &c : { Case { 0, 1, 0 }, Case { 1, 0, 90 }, Case { 0, -2, 180 },
             Case { -1, 0, 270 }, Case { -1, 1, 315 }, Case { 1, -1, 135 } }) {
        EXPECT_NEAR(
            MeasureLine(Point3D(10, 20), Point3D(10 + c.dx, 20 + c.dy)).azimuth(), c.azimuth, 1e-12)
            << c.dx << " " << c.dy;
    }
}

TEST(MeasureLineTest, SlopeOfVerticalAndLeftwardLines)
{
    // With dx = 0 there is no quotient to take, so the sign of the height difference decides. A
    // line of no length counts as rising, with 90.
    EXPECT_EQ(MeasureLine(Point3D(1, 1), Point3D(1, 5)).slope(), 90.0);
    EXPECT_EQ(MeasureLine(Point3D(1, 1), Point3D(1, 1)).slope(), 90.0);
    EXPECT_EQ(MeasureLine(Point3D(1, 1), Point3D(1, -5)).slope(), -90.0);
    // |dx| makes a leftward line rise like a rightward one: atan(1) = 45.
    EXPECT_NEAR(MeasureLine(Point3D(0, 0), Point3D(-2, 2)).slope(), 45.0, 1e-12);
    EXPECT_NEAR(MeasureLine(Point3D(0, 0), Point3D(2, -2)).slope(), -45.0, 1e-12);
}
