/*
 * Checks the axis, the separation figures and the closed band that LinePairCentreLine derives from
 * two tracks. The tracks are straight and run along y at x 0 and x 10, so results can be worked by
 * hand. The sample count goes with each query, while a trim is set on the object first and shapes
 * the axis asked for afterwards.
 */
#include "project/LinePairCentreLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Spaces n vertices evenly from y0 to y1, both ends included; y0 above y1 gives a southward track.
// It needs n of 2 or more because it divides by n - 1.
Tvl::Math::PolyLine3D line(double x, double y0, double y1, int n = 11)
{
    Tvl::Math::PolyLine3D l;
    for (int i = 0; i < n; ++i)
        l.addPoint({ x, y0 + (y1 - y0) * i / (n - 1), 0.0 });
    return l;
}

TEST(CentreLineTest, OppositeTracksTenMetresApart)
{
    // Northward at x 0, southward at x 10: ends paired crosswise, axis at x 5.
    LinePairCentreLine centre(line(0, 0, 100), line(10, 100, 0));
    const LinePairCentreLine::Separation s = centre.separation(50);
    EXPECT_NEAR(std::abs(s.smallest), 10.0, 1e-9);
    EXPECT_NEAR(std::abs(s.largest), 10.0, 1e-9);
    EXPECT_NEAR(std::abs(s.mean), 10.0, 1e-9);
    const Tvl::Math::PolyLine3D c = centre.centreLine(50);
    ASSERT_EQ(c.count(), 50u);
    for (const auto &p : c.points())
        EXPECT_NEAR(p.x, 5.0, 1e-9);
    EXPECT_NEAR(c.at(0).y, 0.0, 1e-9);
    EXPECT_NEAR(c.at(49).y, 100.0, 1e-9);
}

TEST(CentreLineTest, BandIsClosedWithTwiceTheSamplesPlusOne)
{
    LinePairCentreLine centre(line(0, 0, 100), line(10, 0, 100));
    // The 2.0 is the full width: the edges lie 1 to either side of the axis, at x 4 and 6.
    const Tvl::Math::PolyLine3D band = centre.centreBand(50, 2.0);
    EXPECT_EQ(band.count(), 101u);
    EXPECT_TRUE(band.isClosed());
    double minX = 1e9;
    double maxX = -1e9;
    for (const auto &p : band.points()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(minX, 4.0, 1e-9);
    EXPECT_NEAR(maxX, 6.0, 1e-9);
}

TEST(CentreLineTest, TrimCutsThePercentOfTheCommonStretch)
{
    LinePairCentreLine centre(line(0, 0, 100), line(10, 0, 100));
    centre.setTrim(5, 5);
    const Tvl::Math::PolyLine3D c = centre.centreLine(50);
    EXPECT_NEAR(c.at(0).y, 5.0, 1e-9);
    EXPECT_NEAR(c.at(49).y, 95.0, 1e-9);
}

TEST(CentreLineTest, OneVertexTrackDoesNotBuild)
{
    Tvl::Math::PolyLine3D single;
    single.addPoint({ 0, 0, 0 });
    LinePairCentreLine centre(line(0, 0, 100), line(10, 0, 100));
    EXPECT_FALSE(centre.build(single, line(10, 0, 100)));
    // The profiles stay as they were.
    EXPECT_EQ(centre.centreLine(5).count(), 5u);
    LinePairCentreLine none(single, line(10, 0, 100));
    EXPECT_EQ(none.centreLine(5).count(), 0u);
    EXPECT_EQ(none.separation(5).mean, 0.0);
}

TEST(CentreLineTest, TracksWithoutOverlapUseTheGapAndTheNearestVertices)
{
    // One track ends at y 40 and the other starts at y 60. The mean must still be the 10 across,
    // not the 22.4 between the nearest ends.
    LinePairCentreLine centre(line(0, 0, 40), line(10, 60, 100));
    const Tvl::Math::PolyLine3D c = centre.centreLine(3);
    ASSERT_EQ(c.count(), 3u);
    const LinePairCentreLine::Separation s = centre.separation(3);
    EXPECT_NEAR(std::abs(s.mean), 10.0, 1e-6);
}

} // namespace
