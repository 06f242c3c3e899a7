#include "project/PartitionBoulderBuilder.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "grid/updaters/GridUpdater.h"
#include "math/PointInPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using BoulderDetect::PartitionBoulderBuilder;
using BoulderDetect::PartitionBoulders;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// 0.1 m cells over 10 x 10 m, one sounding per cell at its centre.
void fill(Tvl::Grid::Grid &grid, const std::function<double(double, double)> &height)
{
    grid.setOrigin(0.0, 0.0, 0.1, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            const double x = i * 0.1 + 0.05;
            const double y = j * 0.1 + 0.05;
            updater.addPoint(x, y, height(x, y));
        }
}

PartitionBoulders buildFirst(Tvl::Grid::Grid &grid)
{
    Tvl::Grid::PartitionIteratorArea partitions(Tvl::Math::Rect2D(), grid, 0);
    Tvl::Grid::Partition *partition = partitions.next();
    EXPECT_NE(partition, nullptr);
    if (!partition)
        return {};
    return PartitionBoulderBuilder(grid, BoulderDetect::BoulderSearchParameters())
        .build(*partition, nullptr);
}

} // namespace

TEST(PartitionBoulderBuilder, AFlatPartitionGivesNoBoulders)
{
    Tvl::Grid::Grid grid;
    fill(grid, [](double, double) { return -10.0; });
    const PartitionBoulders result = buildFirst(grid);
    EXPECT_TRUE(result.boulders.empty());
    EXPECT_EQ(result.contourCount, 0);
    EXPECT_EQ(result.contours, nullptr);
    EXPECT_EQ(result.candidates, nullptr);
}

TEST(PartitionBoulderBuilder, AConeOnTheSeabedIsOneBoulder)
{
    // A cone 0.5 m high and 1.2 m across at (5, 5) on a seabed at -10.
    Tvl::Grid::Grid grid;
    fill(grid, [](double x, double y) {
        return -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - 5.0, y - 5.0) / 0.6);
    });
    const PartitionBoulders result = buildFirst(grid);
    // The partition of 12.8 m grown by 1.5 x 2 m on every side.
    EXPECT_NEAR(result.bounds.right - result.bounds.left, 12.8 + 6.0, 1e-9);
    EXPECT_GT(result.contourCount, 3);
    ASSERT_EQ(result.boulders.size(), 1u);
    const BoulderDetect::Boulder &b = result.boulders[0];
    EXPECT_DOUBLE_EQ(b.baseHeight, -10.0);
    // The highest cell centre lies 0.0707 m from the apex: 0.5 x (1 - 0.0707 / 0.6).
    EXPECT_NEAR(b.topHeight - b.baseHeight, 0.5 * (1.0 - std::hypot(0.05, 0.05) / 0.6), 1e-9);
    EXPECT_GT(b.length, 0.9);
    EXPECT_LT(b.length, 1.3);
    EXPECT_GT(b.width, 0.9);
    EXPECT_NEAR(b.box.center().x, 5.0, 0.05);
    EXPECT_NEAR(b.box.center().y, 5.0, 0.05);
    // The smoothed foot still encloses the top ring and carries the foot's level.
    EXPECT_TRUE(Tvl::Math::PointInPolygon(b.baseRing).containsAll(b.topRing));
    for (const Point3D &p : b.baseRing.points())
        EXPECT_DOUBLE_EQ(p.z, b.baseRing.points().front().z);
    EXPECT_EQ(result.contours, nullptr);
}

TEST(PartitionBoulderBuilder, SmoothingThatWouldLoseTheTopKeepsTheFoot)
{
    // A square foot whose top ring touches its edge: shrinking and growing rounds nothing off a
    // square, so the top stays inside and the ring takes the foot's last height.
    PolyLine3D foot;
    foot.addPoint(Point3D(0.0, 0.0, -10.0));
    foot.addPoint(Point3D(1.0, 0.0, -10.0));
    foot.addPoint(Point3D(1.0, 1.0, -10.0));
    foot.addPoint(Point3D(0.0, 1.0, -9.0));
    foot.close();
    PolyLine3D top;
    top.setRectXY(0.4, 0.4, 0.6, 0.6);
    PolyLine3D smoothed = foot;
    PartitionBoulderBuilder::smoothBaseRing(smoothed, top, 0.01);
    for (const Point3D &p : smoothed.points())
        EXPECT_DOUBLE_EQ(p.z, -10.0);

    // A top ring reaching beyond the foot: the foot stays as it was.
    PolyLine3D outside;
    outside.setRectXY(0.5, 0.5, 1.5, 0.6);
    PolyLine3D kept = foot;
    PartitionBoulderBuilder::smoothBaseRing(kept, outside, 0.01);
    ASSERT_EQ(kept.count(), foot.count());
    for (uint32_t i = 0; i < foot.count(); ++i) {
        EXPECT_DOUBLE_EQ(kept[i].x, foot[i].x);
        EXPECT_DOUBLE_EQ(kept[i].y, foot[i].y);
        EXPECT_DOUBLE_EQ(kept[i].z, foot[i].z);
    }
}
