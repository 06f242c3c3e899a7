#include "data/results/PingResult.h"
#include "modules/objectdetection/CableDetector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tvl::Detection::CableDetector;

constexpr double refX = 1000.0;
constexpr double refY = 2000.0;
constexpr double refZ = -1.0;

struct Row
{
    double x0, y0, dx, dy;
    int count;
};

// Beams 20 m down, in rows of neighbours 0.05 m apart, relative to the reference.
Tvl::Data::PingResult ping(const std::vector<Row> &rows)
{
    Tvl::Data::PingResult p;
    p.tdEasting = refX;
    p.tdNorthing = refY;
    p.tdHeight = refZ;
    for (const Row &r : rows) {
        for (int i = 0; i < r.count; ++i) {
            Tvl::Data::PingBeam beam;
            beam.easting = refX + r.x0 + i * r.dx;
            beam.northing = refY + r.y0 + i * r.dy;
            beam.height = -20.0;
            p.beams.push_back(beam);
        }
    }
    return p;
}

TEST(CableDetectorTest, NearestGroupByDefaultFarthestOtherwise)
{
    const auto twoGroups = ping({ { -0.1, 5.0, 0.05, 0.0, 5 }, { -0.1, 12.0, 0.05, 0.0, 5 } });
    CableDetector detector;
    ASSERT_TRUE(detector.detect(twoGroups));
    EXPECT_NEAR(detector.detection().distance, 5.0, 1e-4);
    EXPECT_EQ(detector.detection().cablePoints.count(), 5u);
    EXPECT_NEAR(detector.detection().y, refY + 5.0, 1e-4);
    EXPECT_NEAR(detector.detection().x, refX, 1e-4);

    detector.selection = 2;
    ASSERT_TRUE(detector.detect(twoGroups));
    EXPECT_NEAR(detector.detection().distance, 12.0, 1e-4);
}

TEST(CableDetectorTest, GroupAcrossNorthHasBearingNorth)
{
    // x from -0.88 to 0.88 at 5 m north: bearings from 350 to 10 degrees.
    CableDetector detector;
    ASSERT_TRUE(detector.detect(ping({ { -0.88, 5.0, 0.04, 0.0, 45 } })));
    const double bearing = std::fmod(detector.detection().bearing + 360.0, 360.0);
    EXPECT_TRUE(bearing < 1e-3 || bearing > 360.0 - 1e-3) << detector.detection().bearing;
    EXPECT_NEAR(detector.detection().distance, 5.0, 1e-4);
}

TEST(CableDetectorTest, NearestPointAlongTheBearingGivesTheDistance)
{
    // A row pointing away from the reference, due east, from 4.2 to 4.6 m.
    CableDetector detector;
    ASSERT_TRUE(detector.detect(ping({ { 4.2, 0.0, 0.05, 0.0, 9 } })));
    const auto &d = detector.detection();
    EXPECT_NEAR(d.bearing, 90.0, 1e-4);
    EXPECT_NEAR(d.distance, 4.2, 1e-4);
    EXPECT_NEAR(d.x, refX + 4.2, 1e-4);
    EXPECT_NEAR(d.y, refY, 1e-4);
    EXPECT_DOUBLE_EQ(d.z, refZ);
    EXPECT_NEAR(d.cablePoints.at(0).z, -20.0, 1e-4);
}

TEST(CableDetectorTest, MinimumRangeAndHitsAndRejectedBeams)
{
    CableDetector detector;
    detector.minimumRange = 2.0;
    ASSERT_TRUE(detector.detect(ping({ { -0.1, 1.5, 0.05, 0.0, 5 }, { -0.1, 6.0, 0.05, 0.0, 5 } })));
    EXPECT_NEAR(detector.detection().distance, 6.0, 1e-4);

    CableDetector fewHits;
    fewHits.minimumHits = 5;
    EXPECT_FALSE(fewHits.detect(ping({ { -0.1, 5.0, 0.05, 0.0, 4 } })));
    EXPECT_TRUE(fewHits.detect(ping({ { -0.1, 5.0, 0.05, 0.0, 5 } })));

    auto rejected = ping({ { -0.1, 5.0, 0.05, 0.0, 5 } });
    for (auto &beam : rejected.beams)
        beam.flags |= 0x01;
    CableDetector none;
    EXPECT_FALSE(none.detect(rejected));
    const auto &d = none.detection();
    EXPECT_DOUBLE_EQ(d.refX, refX);
    EXPECT_DOUBLE_EQ(d.refY, refY);
    EXPECT_DOUBLE_EQ(d.refZ, refZ);
    EXPECT_EQ(d.cablePoints.count(), 0u);
    EXPECT_DOUBLE_EQ(d.distance, 0.0);
    EXPECT_DOUBLE_EQ(d.bearing, 0.0);
}

} // namespace
