#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include "LineFixtures.h"

#include <algorithm>
#include <random>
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

namespace {

// The hull by brute force, in the form convexHull gives it: the corners counter-clockwise from
// the lowest (x, then y), closed; points on an edge are no corner. Exact on small whole numbers.
std::vector<Point3D> bruteForceHull(const std::vector<Point3D> &points)
{
    std::vector<Point3D> distinct;
    for (const Point3D &p : points) {
        if (std::none_of(distinct.begin(), distinct.end(),
                [&p](const Point3D &q) { return q.x == p.x && q.y == p.y; }))
            distinct.push_back(p);
    }
    const auto cross = [](const Point3D &o, const Point3D &a, const Point3D &b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const auto lower
        = [](const Point3D &a, const Point3D &b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    const Point3D first = *std::min_element(distinct.begin(), distinct.end(), lower);
    if (distinct.size() == 1)
        return { first, first, first };
    // From a corner the next is the one that leaves every point to the left or on the
    // segment between them.
    std::vector<Point3D> hull { first };
    for (;;) {
        const Point3D &from = hull.back();
        const Point3D *next = nullptr;
        for (const Point3D &candidate : distinct) {
            if (candidate.x == from.x && candidate.y == from.y)
                continue;
            const bool edge = std::all_of(distinct.begin(), distinct.end(), [&](const Point3D &p) {
                const double side = cross(from, candidate, p);
                const double along = (p.x - from.x) * (candidate.x - from.x)
                    + (p.y - from.y) * (candidate.y - from.y);
                const double length = (candidate.x - from.x) * (candidate.x - from.x)
                    + (candidate.y - from.y) * (candidate.y - from.y);
                return side > 0.0 || (side == 0.0 && along >= 0.0 && along <= length);
            });
            if (edge) {
                next = &candidate;
                break;
            }
        }
        hull.push_back(*next);
        if (next->x == first.x && next->y == first.y)
            break;
    }
    return hull;
}

std::vector<Point3D> hullOf(const std::vector<Point3D> &points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line.convexHull().points();
}

} // namespace

// Random points on a small lattice (so with repeats and points on the edges), given sorted,
// against the order, and shuffled, and lines, single points and one point repeated.
TEST(PolyLine3DCleanupTest, ConvexHullMatchesBruteForceInAnyOrder)
{
    std::mt19937 random(7u);
    std::vector<std::vector<Point3D>> sets;
    for (int n : { 4, 5, 8, 20, 60, 300 }) {
        for (int span : { 3, 10, 1000 }) {
            std::vector<Point3D> points;
            for (int i = 0; i < n; ++i)
                points.emplace_back(double(random() % span), double(random() % span), 0.0);
            sets.push_back(points);
        }
    }
    std::vector<Point3D> diagonal;
    std::vector<Point3D> repeated;
    std::vector<Point3D> swath;
    for (int i = 0; i < 40; ++i) {
        diagonal.emplace_back(double(3 * i), double(-2 * i), 0.0);
        repeated.emplace_back(5.0, -7.0, 0.0);
        swath.emplace_back(double(2 * i), double(i % 3 + (i > 20 ? 3 : 0)), 0.0);
    }
    sets.push_back(diagonal);
    sets.push_back(repeated);
    sets.push_back(swath);
    for (const std::vector<Point3D> &set : sets) {
        std::vector<Point3D> sorted = set;
        std::sort(sorted.begin(), sorted.end(), [](const Point3D &a, const Point3D &b) {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        });
        std::vector<Point3D> reversed(sorted.rbegin(), sorted.rend());
        const std::vector<Point3D> expected = bruteForceHull(set);
        const std::vector<const std::vector<Point3D> *> orders { &set, &sorted, &reversed };
        for (const std::vector<Point3D> *order : orders) {
            const std::vector<Point3D> hull = hullOf(*order);
            ASSERT_EQ(hull.size(), expected.size()) << set.size();
            for (size_t i = 0; i < hull.size(); ++i) {
                EXPECT_EQ(hull[i].x, expected[i].x) << i;
                EXPECT_EQ(hull[i].y, expected[i].y) << i;
            }
        }
    }
    // Up to three points are their own hull; a line is its two ends.
    const std::vector<Point3D> two { { 4.0, 1.0, 0.0 }, { 1.0, 4.0, 0.0 } };
    EXPECT_EQ(hullOf(two).size(), 2u);
    EXPECT_EQ(hullOf({ { 1.0, 2.0, 0.0 } }).size(), 1u);
    const std::vector<Point3D> line = hullOf(diagonal);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[1].x, 117.0);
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
