#include "math/ConcaveHull.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Tvl::Math;

namespace {

const std::vector<HullPoint> squareCorners = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
// Clockwise outline order of the corners.
const std::vector<int32_t> squareHull = { 0, 3, 2, 1 };

} // namespace

TEST(ConcaveHullTest, PointsOnTheHullComeBackInHullOrder)
{
    const std::vector<HullPoint> outline = concaveHull(squareCorners, squareHull, 1.0, 0.0);
    ASSERT_EQ(outline.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(outline[i], squareCorners[size_t(squareHull[i])]);
}

TEST(ConcaveHullTest, AnInnerPointNearASideIsTakenIn)
{
    std::vector<HullPoint> points = squareCorners;
    points.push_back({ 5, 1 });
    const std::vector<HullPoint> outline = concaveHull(points, squareHull, 1.0, 0.0);
    // Starts after the last hull vertex put in, ends with it.
    const std::vector<HullPoint> expected
        = { { 5, 1 }, { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } };
    EXPECT_EQ(outline, expected);

    // An edge shorter than the threshold stays, whatever lies near it.
    EXPECT_EQ(concaveHull(points, squareHull, 1.0, 11.0).size(), 4u);
    // A point far from every edge for the concavity stays inside.
    std::vector<HullPoint> centre = squareCorners;
    centre.push_back({ 5, 5 });
    EXPECT_EQ(concaveHull(centre, squareHull, 3.0, 0.0).size(), 4u);
}

TEST(ConcaveHullTest, HullIndicesOutsideThePointsGiveNothing)
{
    EXPECT_TRUE(concaveHull(squareCorners, { 0, 3, 2, 7 }, 1.0, 0.0).empty());
    EXPECT_TRUE(concaveHull(squareCorners, { -1, 3, 2, 1 }, 1.0, 0.0).empty());
}

TEST(ConcaveHullTest, DuplicatesOfAnOutlinePointAreAllTaken)
{
    std::vector<HullPoint> points = squareCorners;
    points.push_back({ 5, 1 });
    points.push_back({ 5, 1 });
    EXPECT_EQ(concaveHull(points, squareHull, 1.0, 0.0).size(), 5u);
}

TEST(ConcaveHullTest, DistancesAndCrossings)
{
    EXPECT_DOUBLE_EQ(sqSegmentPointDistance({ 0, 0 }, { 10, 0 }, { 5, 3 }), 9.0);
    EXPECT_DOUBLE_EQ(sqSegmentPointDistance({ 0, 0 }, { 10, 0 }, { 13, 4 }), 25.0);
    EXPECT_DOUBLE_EQ(sqSegmentPointDistance({ 1, 1 }, { 1, 1 }, { 4, 5 }), 25.0);

    EXPECT_DOUBLE_EQ(sqSegmentSegmentDistance({ 0, 0 }, { 10, 0 }, { 0, 2 }, { 10, 2 }), 4.0);
    EXPECT_DOUBLE_EQ(sqSegmentSegmentDistance({ 0, 0 }, { 10, 0 }, { 5, -1 }, { 5, 1 }), 0.0);
    EXPECT_DOUBLE_EQ(sqSegmentSegmentDistance({ 0, 0 }, { 1, 0 }, { 4, 4 }, { 4, 8 }), 25.0);

    EXPECT_TRUE(segmentsCross({ 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 }));
    EXPECT_FALSE(segmentsCross({ 0, 0 }, { 2, 2 }, { 2, 2 }, { 3, 0 })); // joined end to end
    EXPECT_FALSE(segmentsCross({ 0, 0 }, { 2, 0 }, { 1, 0 }, { 1, 5 })); // touching

    HullPointTree node;
    node.insert({ 2, 2 }, { 2, 2, 2, 2 });
    node.insert({ 4, 4 }, { 4, 4, 4, 4 });
    EXPECT_DOUBLE_EQ(sqSegmentBoxDistance({ 0, 0 }, { 0, 10 }, node), 4.0);
    EXPECT_DOUBLE_EQ(sqSegmentBoxDistance({ 3, 3 }, { 9, 9 }, node), 0.0);
}

TEST(ConcaveHullTest, TreeKeepsAndDropsItems)
{
    HullPointTree tree;
    for (int i = 0; i < 40; ++i)
        tree.insert(
            { double(i), double(i % 7) }, { double(i), double(i % 7), double(i), double(i % 7) });
    EXPECT_EQ(tree.children().size(), HullPointTree::maxChildren);
    EXPECT_EQ(tree.intersecting({ 0, 0, 39, 6 }).size(), 40u);
    EXPECT_EQ(tree.intersecting({ 10, 0, 12, 6 }).size(), 3u); // touching counts
    tree.erase({ 11, 4 }, { 11, 4, 11, 4 });
    EXPECT_EQ(tree.intersecting({ 10, 0, 12, 6 }).size(), 2u);
    tree.erase({ 12, 5 }, { 12, 5, 12, 6 }); // bounds must match exactly
    EXPECT_EQ(tree.intersecting({ 10, 0, 12, 6 }).size(), 2u);

    EXPECT_THROW(HullPointTree::makeLeaf({ 0, 0 }, { 1, 0, 0, 0 }), std::runtime_error);
    auto leaf = HullPointTree::makeLeaf({ 0, 0 }, { 0, 0, 0, 0 });
    EXPECT_THROW(leaf->insert({ 1, 1 }, { 1, 1, 1, 1 }), std::runtime_error);
    EXPECT_THROW(leaf->erase({ 1, 1 }, { 1, 1, 1, 1 }), std::runtime_error);

    HullRing ring;
    HullRingNode *first = ring.insertAfter(nullptr, { 0, 0 });
    EXPECT_EQ(first->next, first);
    EXPECT_THROW(ring.insertAfter(nullptr, { 1, 1 }), std::runtime_error);
    HullRingNode *second = ring.insertAfter(first, { 1, 1 });
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(ring.last(), second);
}
