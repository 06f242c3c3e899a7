#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <vector>

using LineFixtures::lineOf;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

TEST(PolyLine3DCleanupTest, RemoveCollinearPoints)
{
    PolyLine3D exact = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 } });
    EXPECT_EQ(exact.removeCollinearPoints(0.0), 1u);
    EXPECT_TRUE(exact.fuzzyEquals(lineOf({ { 0, 0 }, { 2, 0 }, { 2, 1 } }), 0.0));

    // The next vertex's distance from the direction so far decides.
    PolyLine3D tolerant = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0.3 }, { 3, 0.6 }, { 4, 5 } });
    EXPECT_EQ(tolerant.removeCollinearPoints(0.5), 2u);
    EXPECT_TRUE(tolerant.fuzzyEquals(lineOf({ { 0, 0 }, { 3, 0.6 }, { 4, 5 } }), 0.0));

    PolyLine3D two = lineOf({ { 0, 0 }, { 1, 0 } });
    EXPECT_EQ(two.removeCollinearPoints(0.0), 0u);
    PolyLine3D negative = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 } });
    EXPECT_EQ(negative.removeCollinearPoints(-1.0), 0u);
    EXPECT_EQ(negative.count(), 3u);
}

TEST(PolyLine3DCleanupTest, RemoveTrailingDuplicates)
{
    struct Case
    {
        PolyLine3D line;
        int minimum;
        uint32_t left;
    };
    const std::vector<Case> cases = {
        { lineOf({ { 0, 0 }, { 1, 1 }, { 1, 1 }, { 1, 1 } }), 1, 2u },
        { lineOf({ { 1, 1 }, { 1, 1 }, { 1, 1 } }), 1, 1u },
        { lineOf({ { 1, 1 }, { 1, 1 }, { 1, 1 } }), 2, 2u },
        { lineOf({ { 1, 1 }, { 1, 1 }, { 1, 1 } }), 0, 1u },
        { lineOf({ { 0, 0 }, { 1, 1, 1 }, { 1, 1 } }), 1, 3u }, // z counts
    };
    for (const Case &c : cases) {
        PolyLine3D line = c.line;
        line.removeTrailingDuplicates(c.minimum);
        EXPECT_EQ(line.count(), c.left) << c.minimum;
    }
}

TEST(PolyLine3DCleanupTest, RemoveSharpTurns)
{
    PolyLine3D line = lineOf({ { 0, 0 }, { 0, 1 }, { 0, 0.5 }, { 0, 2 } });
    EXPECT_EQ(line.removeSharpTurns(90.0), 1u);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 0, 0 }, { 0, 0.5 }, { 0, 2 } }), 0.0));
    PolyLine3D gentle = lineOf({ { 0, 0 }, { 0, 1 }, { 1, 2 } });
    EXPECT_EQ(gentle.removeSharpTurns(45.0), 0u);
}

TEST(PolyLine3DCleanupTest, RemoveLoops)
{
    // The last segment crosses the first at (2, 1), worked by hand.
    PolyLine3D line = lineOf({ { 0, 0 }, { 4, 2 }, { 3, 4 }, { 1, 3 }, { 3, -1 } });
    EXPECT_TRUE(line.hasSelfIntersection());
    line.removeLoops();
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 0, 0 }, { 2, 1 }, { 3, -1 } }), 1e-12));
    EXPECT_FALSE(line.hasSelfIntersection());

    // Crossings of axis-parallel segments count too.
    PolyLine3D square = lineOf({ { 0, 0 }, { 4, 0 }, { 4, 4 }, { 2, 4 }, { 2, -2 } });
    square.removeLoops();
    EXPECT_TRUE(square.fuzzyEquals(lineOf({ { 0, 0 }, { 2, 0 }, { 2, -2 } }), 1e-12));
}

TEST(PolyLine3DCleanupTest, SelfIntersection)
{
    EXPECT_FALSE(
        lineOf({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } }).hasSelfIntersection());
    EXPECT_TRUE(lineOf({ { 0, 0 }, { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } }).hasSelfIntersection());
    EXPECT_FALSE(lineOf({ { 0, 0 } }).hasSelfIntersection());
}

TEST(PolyLine3DCleanupTest, SimplifyInThreeDimensions)
{
    PolyLine3D line = lineOf({ { 0, 0, 0 }, { 5, 0.1, 0 }, { 10, 0, 0 } });
    line.simplify(0.5);
    EXPECT_TRUE(line.fuzzyEquals(lineOf({ { 0, 0, 0 }, { 10, 0, 0 } }), 0.0));

    // A vertex off the chord only in height stays.
    PolyLine3D raised = lineOf({ { 0, 0, 0 }, { 5, 0, 2 }, { 10, 0, 0 } });
    raised.simplify(0.5);
    EXPECT_EQ(raised.count(), 3u);
    raised.simplify(-1.0);
    EXPECT_EQ(raised.count(), 3u);
}

TEST(PolyLine3DCleanupTest, SmoothingLeavesOutOfRangeRequests)
{
    PolyLine3D line = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 } });
    line.smooth(0);
    line.smooth(4);
    line.smoothPercent(0);
    line.smoothPercent(100);
    EXPECT_EQ(line.count(), 3u);
}

TEST(PolyLine3DCleanupTest, ConvexHull)
{
    const PolyLine3D points = lineOf({ { 0, 0 }, { 2, 0 }, { 1, 1 }, { 2, 2 }, { 0, 2 } });
    EXPECT_TRUE(points.convexHull().fuzzyEquals(
        lineOf({ { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 }, { 0, 0 } }), 0.0));
    EXPECT_EQ(points.convexHullIndices(), (std::vector<int32_t> { 0, 4, 3, 1, 0 }));

    // Points on a hull edge are dropped.
    const PolyLine3D withEdgePoint = lineOf({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 } });
    EXPECT_EQ(withEdgePoint.convexHull().count(), 5u);

    const PolyLine3D three = lineOf({ { 0, 0 }, { 1, 1 }, { 2, 2 } });
    EXPECT_TRUE(three.convexHull().fuzzyEquals(three, 0.0));
    EXPECT_TRUE(PolyLine3D().convexHullIndices().empty());
}

TEST(PolyLine3DCleanupTest, ConcaveHullOfVertices)
{
    // A point near the middle of the bottom side pulls the outline in.
    const PolyLine3D points
        = lineOf({ { 0, 0, 3 }, { 10, 0, 3 }, { 10, 10, 3 }, { 0, 10, 3 }, { 5, 1, 3 } });
    const PolyLine3D outline = points.concaveHull();
    ASSERT_EQ(outline.count(), 5u);
    EXPECT_FALSE(outline.isClosed());
    bool hasInner = false;
    for (const Point3D &p : outline.points()) {
        EXPECT_EQ(p.z, 0.0);
        hasInner = hasInner || (p.x == 5 && p.y == 1);
    }
    EXPECT_TRUE(hasInner);
}
