/*
 * Builds small pings from x offsets, turns them into point clouds and checks both the clouds and
 * the clusters found in them. A cloud holds coordinates relative to a reference point and, for
 * each point, a pointer to the beam behind it, so the ping has to outlive its cloud.
 * PointClustering takes its label count up front, cluster() fills the clusters and labels, and
 * dropSmallClusters() thins the list afterwards. The clustering tests use a distance of 1.5, so
 * the offsets decide which points join.
 */
#include "data/clustering/PointClustering.h"

#include "data/clustering/BeamPointCloud.h"
#include "data/results/PingResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Tvl::Filter;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;

namespace {

// A ping at (1000, 2000, 5) whose beams lie at the given x offsets, all at y 0 and z -10.
PingResult pingWithBeamsAt(const std::vector<double> &xs)
{
    PingResult ping;
    ping.tdEasting = 1000.0;
    ping.tdNorthing = 2000.0;
    ping.tdHeight = 5.0;
    for (double x : xs) {
        PingBeam beam;
        beam.easting = ping.tdEasting + x;
        beam.northing = ping.tdNorthing;
        beam.height = ping.tdHeight - 10.0;
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

// Works on a copy, so tests can compare members without depending on the order in which the search
// gathered them.
std::vector<qint32> sorted(std::vector<qint32> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Keeps the cluster order and reports an emptied cluster as 0 instead of skipping it.
std::vector<size_t> sizes(const PointClustering &c)
{
    std::vector<size_t> out;
    for (const PointCluster &cluster : c.clusters())
        out.push_back(cluster.indices.size());
    return out;
}

} // namespace

TEST(BeamPointCloud, FromPingLeavesRejectedBeamsOut)
{
    PingResult ping = pingWithBeamsAt({ -1.0, 0.0, 2.5 });
    // Beam 1 drops out, so cloud point 1 stands for beam 2: cloud indices are not beam indices.
    ping.beams[1].flags = PingResult::BeamFlagRejected;
    ping.beams[2].flags = PingResult::BeamFlagApplyCorrection;
    ping.beams[2].verticalCorrection = 0.5f;
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, false);
    ASSERT_EQ(cloud.size(), 2);
    EXPECT_EQ(cloud.height(), 1);
    EXPECT_EQ(cloud.reference().x, 1000.0);
    const TvlPointType &p = cloud.points()[1];
    EXPECT_EQ(p.beam, &ping.beams[2]);
    EXPECT_EQ(p.x, 2.5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, float(Tvl::Data::getBeamZ(ping.beams[2]) - 5.0));
    EXPECT_EQ(p.weight, 1.0f);
    // With true as second argument z is flattened to 0, whatever the beam's height and correction.
    EXPECT_EQ(BeamPointCloud::fromPing(ping, true).points()[1].z, 0.0f);

    for (PingBeam &beam : ping.beams)
        beam.flags = PingResult::BeamFlagRejected;
    EXPECT_EQ(BeamPointCloud::fromPing(ping, false).size(), 0);
    // Zero labels match the empty cloud, so clustering nothing succeeds and yields no clusters.
    PointClustering none(0);
    EXPECT_TRUE(none.cluster(BeamPointCloud::fromPing(ping, false), 1.5));
    EXPECT_TRUE(none.clusters().empty());
}

TEST(BeamPointCloud, FromGroups)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 1.0, 2.0, 3.0 });
    ping.beams[2].flags = PingResult::BeamFlagRejected;
    std::vector<BeamPointGroup> groups(2);
    groups[0].type = 1;
    groups[0].position = Tvl::Math::Point3D(1000.0, 2000.0);
    groups[0].height = -4.0;
    // The rejected beam comes first on purpose: taking the front beam unchecked would fail the
    // checks of points()[0] below.
    groups[0].beams = { &ping.beams[2], &ping.beams[0], &ping.beams[1] };
    groups[1].type = 2;
    groups[1].position = Tvl::Math::Point3D(1010.0, 2004.0);
    groups[1].height = -6.0;
    groups[1].beams = { &ping.beams[3] };

    const BeamPointCloud all = BeamPointCloud::fromGroupBeams(groups);
    EXPECT_EQ(all.reference().x, 1005.0); // centre of the group positions
    EXPECT_EQ(all.reference().y, 2002.0);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.points()[0].beam, &ping.beams[0]);
    // 1000 - 1005 = -5 and 2000 - 2002 = -2, while z is the beam's own height 5 - 10 = -5, not
    // reduced by the group heights.
    EXPECT_EQ(all.points()[0].x, -5.0f);
    EXPECT_EQ(all.points()[0].y, -2.0f);
    EXPECT_EQ(all.points()[0].z, -5.0f);
    EXPECT_EQ(all.points()[2].weight, 0.0f);

    // The type 2 group adds nothing here, which leaves beams 0 and 1, placed relative to the given
    // point and flattened to z 0.
    const BeamPointCloud typeOne = BeamPointCloud::fromGroupBeamsFlat(
        groups, false, Tvl::Math::Point3D(1000.0, 2000.0, 1.0));
    ASSERT_EQ(typeOne.size(), 2);
    EXPECT_EQ(typeOne.points()[1].x, 1.0f);
    EXPECT_EQ(typeOne.points()[1].z, 0.0f);

    const BeamPointCloud positions = BeamPointCloud::fromGroupPositions(
        groups, true, false, Tvl::Math::Point3D(1000.0, 2000.0, 1.0));
    ASSERT_EQ(positions.size(), 2);
    EXPECT_EQ(positions.points()[0].beam, &ping.beams[0]); // first accepted beam
    // The group height counts here: -4 - 1 = -5. The beam's height would give -5 - 1 = -6.
    EXPECT_EQ(positions.points()[0].z, -5.0f);
    EXPECT_EQ(positions.points()[1].x, 10.0f);
    EXPECT_EQ(positions.points()[1].weight, 0.0f);
}

TEST(BeamPointCloud, RejectBeams)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 1.0 });
    ping.beams[0].flags = 0x04 | 0x10;
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, false);
    // The cloud is const, yet the beams change through its pointers: 0x01, 0x08 and 0x20 are set,
    // 0x04 is cleared and 0x10 survives, so 0x14 becomes 0x39.
    rejectBeams(cloud);
    EXPECT_EQ(ping.beams[0].flags, 0x01 | 0x08 | 0x10 | 0x20);
    EXPECT_EQ(ping.beams[1].flags, 0x01 | 0x08 | 0x20);
}

TEST(PointClustering, ThreePointsOnALineFormOneCluster)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 1.0, 2.0 });
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, false);
    PointClustering c(cloud.size());
    // Points 0 and 2 lie 2.0 apart, beyond the distance, and join only through point 1.
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    ASSERT_EQ(c.clusters().size(), 1u);
    EXPECT_EQ(c.clusters()[0].id, 0);
    EXPECT_EQ(sorted(c.clusters()[0].indices), (std::vector<qint32> { 0, 1, 2 }));
    EXPECT_EQ(c.labels(), (std::vector<qint32> { 0, 0, 0 }));
}

TEST(PointClustering, TwoGroupsAndDroppingTheSmallOne)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 1.0, 11.0, 12.0, 13.0, 14.0, 15.0 });
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, false);
    PointClustering c(cloud.size());
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    EXPECT_EQ(sizes(c), (std::vector<size_t> { 2, 5 }));
    EXPECT_EQ(c.labels(), (std::vector<qint32> { 0, 0, 1, 1, 1, 1, 1 }));
    c.dropSmallClusters(3);
    ASSERT_EQ(c.clusters().size(), 1u);
    // The survivor keeps id 1 though it now sits at index 0, so after dropping an id no longer
    // works as an index.
    EXPECT_EQ(c.clusters()[0].id, 1);
    EXPECT_EQ(sorted(c.clusters()[0].indices), (std::vector<qint32> { 2, 3, 4, 5, 6 }));
}

TEST(PointClustering, LonePointIsAClusterOfOne)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 5.0 });
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, false);
    PointClustering c(cloud.size());
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    EXPECT_EQ(sizes(c), (std::vector<size_t> { 1, 1 }));
}

TEST(PointClustering, LinkingPointEmptiesTheSmallerClusterAndItsIdIsReused)
{
    // Points 0 and 4 are searched and gather the others of their group; point 6 is no
    // neighbour of either but of both groups' other points, and links them.
    PingResult ping = pingWithBeamsAt({ 0.0, 0.5, 1.0, 1.4, 4.5, 3.2, 2.3, 20.0 });
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, true);
    PointClustering c(cloud.size());
    // Point 6 at 2.3 is too far from point 0 (2.3) and point 4 (2.2), but only 0.9 from points 3
    // and 5. Before it links them, the clusters hold four points (0 to 3) and two (4 and 5), so id
    // 1 is the one emptied.
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    ASSERT_EQ(c.clusters().size(), 2u);
    EXPECT_EQ(c.clusters()[0].id, 0);
    EXPECT_EQ(sorted(c.clusters()[0].indices), (std::vector<qint32> { 0, 1, 2, 3, 4, 5, 6 }));
    // Emptied by the merge, then taken again by the lone point 7.
    EXPECT_EQ(c.clusters()[1].id, 1);
    EXPECT_EQ(c.clusters()[1].indices, (std::vector<qint32> { 7 }));
    EXPECT_EQ(c.labels(), (std::vector<qint32> { 0, 0, 0, 0, 0, 0, 0, 1 }));
}

TEST(PointClustering, DropWithoutMinimumKeepsEmptyClusters)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 0.5, 1.0, 1.4, 4.5, 3.2, 2.3 });
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, true);
    PointClustering c(cloud.size());
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    // No cluster has fewer than 0 points, so the one emptied by the merge stays; a minimum of 1
    // removes it.
    c.dropSmallClusters(0);
    EXPECT_EQ(sizes(c), (std::vector<size_t> { 7, 0 }));
    c.dropSmallClusters(1);
    EXPECT_EQ(sizes(c), (std::vector<size_t> { 7 }));
}

TEST(PointClustering, PointWithoutFiniteCoordinatesStaysAlone)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 0.5, 1.0 });
    // One NaN coordinate is enough, since no distance to it compares as near. Points 0 and 2 are
    // 1.0 apart and still join directly.
    ping.beams[1].easting = std::numeric_limits<double>::quiet_NaN();
    const BeamPointCloud cloud = BeamPointCloud::fromPing(ping, true);
    PointClustering c(cloud.size());
    ASSERT_TRUE(c.cluster(cloud, 1.5));
    EXPECT_EQ(sizes(c), (std::vector<size_t> { 2, 1 }));
    EXPECT_EQ(c.labels(), (std::vector<qint32> { 0, 1, 0 }));
}

TEST(PointClustering, LabelsMustMatchTheCloud)
{
    PingResult ping = pingWithBeamsAt({ 0.0, 1.0 });
    // Three labels against two points: cluster() refuses and leaves every label at -1, meaning no
    // cluster.
    PointClustering c(3);
    EXPECT_FALSE(c.cluster(BeamPointCloud::fromPing(ping, false), 1.5));
    EXPECT_TRUE(c.clusters().empty());
    EXPECT_EQ(c.labels(), (std::vector<qint32> { -1, -1, -1 }));
}
