#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <cmath>
#include <limits>
#include <vector>

using LineFixtures::lineOf;
using LineFixtures::sameRing;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Rect2D;

namespace {

const PolyLine3D square = lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });

} // namespace

TEST(PolyLine3DClippingTest, OverlapOfTwoSquares)
{
    const PolyLine3D other = lineOf({ { 5, 5 }, { 15, 5 }, { 15, 15 }, { 5, 15 } });
    const PolyLine3D overlap = square.clipPolygon(other);
    EXPECT_EQ(overlap.count(), 5u);
    EXPECT_TRUE(overlap.isClosed());
    EXPECT_TRUE(sameRing(overlap, lineOf({ { 5, 5 }, { 10, 5 }, { 10, 10 }, { 5, 10 } }), 1e-12));

    EXPECT_TRUE(square.clipPolygon(lineOf({ { 20, 20 }, { 30, 20 }, { 30, 30 } })).isEmpty());
    EXPECT_TRUE(square.clipPolygon(lineOf({ { 1, 1 }, { 2, 2 } })).isEmpty());
    const PolyLine3D toRect = square.clipToRect(Rect2D(5, 15, 15, 5));
    EXPECT_TRUE(sameRing(toRect, overlap, 1e-12));
}

TEST(PolyLine3DClippingTest, LineInsideAndOutside)
{
    const PolyLine3D line = lineOf({ { -5, 5, 7 }, { 15, 5, 7 } });
    const std::vector<PolyLine3D> inside = square.clipLineInside(line);
    ASSERT_EQ(inside.size(), 1u);
    PolyLine3D piece = inside.front();
    if (piece.at(0).x > piece.at(1).x)
        piece.reverse();
    // New vertices on the border get z 0.
    EXPECT_TRUE(piece.fuzzyEquals(lineOf({ { 0, 5, 0 }, { 10, 5, 0 } }), 1e-12));

    const std::vector<PolyLine3D> outside = square.clipLineOutside(line);
    ASSERT_EQ(outside.size(), 2u);
    int found = 0;
    for (PolyLine3D p : outside) {
        if (p.at(0).x > p.at(1).x)
            p.reverse();
        if (p.fuzzyEquals(lineOf({ { -5, 5, 7 }, { 0, 5, 0 } }), 1e-12)
            || p.fuzzyEquals(lineOf({ { 10, 5, 0 }, { 15, 5, 7 } }), 1e-12))
            ++found;
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(square.clipLine(line, false, true).size(), 1u);
    EXPECT_TRUE(lineOf({ { 0, 0 }, { 1, 1 } }).clipLineInside(line).empty());
}

TEST(PolyLine3DClippingTest, MillimetreGridCutsTowardsZero)
{
    for (double x : { 0.0019, -0.0019 }) {
        const PolyLine3D line = lineOf({ { x, 5, 1.2345 }, { 5, 5, 2 } });
        const PolyLine3D clip = lineOf({ { -1, 0 }, { 10, 0 }, { 10, 10 }, { -1, 10 } });
        const std::vector<PolyLine3D> pieces = clip.clipLineInside(line);
        ASSERT_EQ(pieces.size(), 1u);
        bool seen = false;
        for (const Point3D &p : pieces.front().points()) {
            if (std::fabs(p.x) < 0.01) {
                EXPECT_DOUBLE_EQ(p.x, x > 0 ? 0.001 : -0.001);
                EXPECT_DOUBLE_EQ(p.z, 1.234); // input vertices keep their z
                seen = true;
            }
        }
        EXPECT_TRUE(seen);
    }
}

TEST(PolyLine3DClippingTest, OverlapTests)
{
    const Rect2D rect(0, 10, 10, 0);
    EXPECT_FALSE(lineOf({ { -5, 5 }, { 15, 5 } }).intersectsRect(rect));
    EXPECT_TRUE(lineOf({ { -5, -5 }, { 5, 5 }, { -5, 5 } }).intersectsRect(rect));
    EXPECT_FALSE(lineOf({ { 20, 20 }, { 30, 20 }, { 30, 30 } }).intersectsRect(rect));
    EXPECT_TRUE(square.intersectsPolygon(lineOf({ { 5, 5 }, { 15, 5 }, { 15, 15 } })));
    EXPECT_FALSE(square.intersectsPolygon(lineOf({ { 11, 11 }, { 15, 11 }, { 15, 15 } })));
}

TEST(PolyLine3DClippingTest, GrowAndShrink)
{
    PolyLine3D grown = square;
    grown.offsetPolygon(1.0);
    ASSERT_EQ(grown.count(), 5u);
    EXPECT_TRUE(grown.isClosed());
    EXPECT_GT(grown.signedArea(), 0.0);
    EXPECT_TRUE(sameRing(grown, lineOf({ { -1, -1 }, { 11, -1 }, { 11, 11 }, { -1, 11 } }), 1e-12));

    // Clockwise input grows all the same.
    PolyLine3D clockwise = square;
    clockwise.reverse();
    clockwise.offsetPolygon(1.0);
    EXPECT_NEAR(clockwise.area(), 144.0, 1e-9);

    PolyLine3D shrunk = square;
    shrunk.close();
    shrunk.offsetPolygon(-2.0);
    EXPECT_NEAR(shrunk.area(), 36.0, 1e-9);

    PolyLine3D vanished = square;
    vanished.offsetPolygon(-6.0);
    EXPECT_TRUE(vanished.fuzzyEquals(square, 0.0));
    PolyLine3D closedTriangle = lineOf({ { 0, 0 }, { 1, 0 }, { 0, 0 } });
    closedTriangle.offsetPolygon(1.0);
    EXPECT_EQ(closedTriangle.count(), 3u);
}

TEST(PolyLine3DClippingTest, SidesAndCorridor)
{
    const PolyLine3D line = lineOf({ { 0, 0 }, { 10, 0 } });
    EXPECT_TRUE(line.offsetLine(-2.0).fuzzyEquals(lineOf({ { 0, 2 }, { 10, 2 } }), 1e-12));
    EXPECT_TRUE(line.offsetLine(2.0).fuzzyEquals(lineOf({ { 0, -2 }, { 10, -2 } }), 1e-12));
    const auto copies = line.offsetSides(0.0);
    EXPECT_TRUE(copies.first.fuzzyEquals(line, 0.0));
    EXPECT_TRUE(lineOf({ { 1, 1 } }).offsetSides(1.0).first.isEmpty());

    const PolyLine3D corridor = line.corridorPolygon(4.0, 1.0, 1.0);
    EXPECT_TRUE(corridor.fuzzyEquals(
        lineOf({ { -1, 2 }, { 11, 2 }, { 11, -2 }, { -1, -2 }, { -1, 2 } }), 1e-12));
    EXPECT_TRUE(corridor.isClockwise());
    EXPECT_TRUE(line.corridorPolygon(0.0, 1.0, 1.0).fuzzyEquals(line, 0.0));
}

TEST(PolyLine3DClippingTest, SidesOfABentLineHaveMitredCorners)
{
    // East 10, then north 10, sides at 1: the left side turns inside the bend.
    const PolyLine3D line = lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    const auto sides = line.offsetSides(1.0);
    EXPECT_TRUE(sides.first.fuzzyEquals(lineOf({ { 0, 1 }, { 9, 1 }, { 9, 10 } }), 1e-9));
    EXPECT_TRUE(sides.second.fuzzyEquals(lineOf({ { 0, -1 }, { 11, -1 }, { 11, 10 } }), 1e-9));
}

TEST(PolyLine3DClippingTest, SubjectVerticesOnThePolygonKeepTheirZ)
{
    PolyLine3D raisedSquare;
    for (const Point3D &p : square.points())
        raisedSquare.addPoint(Point3D(p.x, p.y, 9.0));
    const std::vector<PolyLine3D> pieces
        = raisedSquare.clipLineInside(lineOf({ { 0, 0, 1 }, { 5, 5, 2 } }));
    ASSERT_EQ(pieces.size(), 1u);
    for (const Point3D &p : pieces.front().points())
        EXPECT_EQ(p.z, p.x == 0.0 ? 1.0 : 2.0);
}

TEST(PolyLine3DClippingTest, CoordinatesOffTheGridAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PolyLine3D bad = lineOf({ { 0, 0 }, { nan, 0 }, { 10, 10 }, { 0, 10 } });
    const PolyLine3D far = lineOf({ { 0, 0 }, { 1e300, 0 }, { 10, 10 } });
    EXPECT_TRUE(square.clipPolygon(bad).isEmpty());
    EXPECT_TRUE(far.clipLineInside(square).empty());
    PolyLine3D kept = bad;
    kept.close();
    kept.offsetPolygon(1.0);
    EXPECT_EQ(kept.count(), 5u); // untouched, closing vertex included
    PolyLine3D huge = square;
    huge.offsetPolygon(1e300);
    EXPECT_TRUE(huge.fuzzyEquals(square, 0.0));
    EXPECT_TRUE(square.offsetSides(std::numeric_limits<double>::infinity()).first.isEmpty());
    EXPECT_TRUE(bad.corridorPolygon(2.0, 0.0, 0.0).isEmpty());
}
