#include "mbecalc/nav/LeverArmTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Data::LeverArmTransform;
using Tvl::Data::ProjectionFactors;
using Tvl::Data::VehicleOffsetPosition;

namespace {

// WGS 84 radii of curvature at 52 degrees north, computed apart:
// N = a / sqrt(1 - e2 sin2), M = a (1 - e2) / (1 - e2 sin2)^1.5.
constexpr double meridianRadius52 = 6375149.741275794;

struct Case
{
    const char *name;
    double heading;
    double convergence;
    double scale;
    double unitFactor;
    Tvl::Math::Point3D lever;
    // Expected offsets from the reference: easting, northing, height.
    double dE;
    double dN;
    double dU;
};

VehicleOffsetPosition offsetFor(const Case &c)
{
    Tvl::MbeCalc::AttitudeRecord attitude;
    attitude.heading = c.heading;
    Tvl::MbeCalc::PositionRecord reference;
    reference.time = 100.0;
    reference.x = 500000.0;
    reference.y = 5760000.0;
    reference.z = 3.0;
    reference.height2 = 1.5;
    ProjectionFactors factors;
    factors.scaleX = c.scale;
    factors.scaleY = c.scale;
    factors.convergence = c.convergence;
    const LeverArmTransform transform(
        attitude, reference, Tvl::Math::Point3D(4.0, 52.0, 40.0), factors, c.unitFactor);
    return transform.offsetPosition(c.lever, 21, false);
}

} // namespace

TEST(LeverArmTransformTest, ProjectedOffsetsFollowGridHeadingScaleAndUnits)
{
    // Forward, starboard, down into east, north, up; feet are 0.3048 m.
    const Case cases[] = {
        { "forward, heading 0", 0.0, 0.0, 0.9996, 1.0, { 10.0, 0.0, 0.0 }, 0.0, 9.996, 0.0 },
        { "forward in feet", 0.0, 0.0, 1.0, 1.0 / 0.3048, { 10.0, 0.0, 0.0 }, 0.0, 10.0 / 0.3048,
            0.0 },
        { "forward, heading 90", 90.0, 0.0, 1.0, 1.0, { 10.0, 0.0, 0.0 }, 10.0, 0.0, 0.0 },
        { "starboard and down", 0.0, 0.0, 1.0, 1.0, { 0.0, 4.0, 5.0 }, 4.0, 0.0, -5.0 },
        { "convergence leaves the grid alone", 0.0, 1.0, 1.0, 1.0, { 10.0, 0.0, 0.0 }, 0.0, 10.0,
            0.0 },
        { "no linear units", 30.0, 0.0, 1.0, 0.0, { 10.0, 3.0, 2.0 }, 0.0, 0.0, 0.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VehicleOffsetPosition entry = offsetFor(c);
        EXPECT_EQ(21, entry.offsetId);
        EXPECT_FALSE(entry.isReference);
        EXPECT_NEAR(500000.0 + c.dE, entry.easting, 1e-9);
        EXPECT_NEAR(5760000.0 + c.dN, entry.northing, 1e-9);
        EXPECT_NEAR(3.0 + c.dU, entry.height, 1e-9);
        EXPECT_NEAR(1.5 + c.dU, entry.heightWL, 1e-9);
        EXPECT_EQ(0.0f, entry.cogThu);
    }
}

TEST(LeverArmTransformTest, GeographicOffsetFollowsTrueHeadingOnTheEllipsoid)
{
    // 10 m forward with heading 0: north 10 m on the true frame, so the
    // latitude grows by 10 / (M + h) in radians.
    const Case level { "level", 0.0, 0.0, 1.0, 1.0, { 10.0, 0.0, 0.0 }, 0.0, 10.0, 0.0 };
    VehicleOffsetPosition entry = offsetFor(level);
    EXPECT_NEAR(52.0 + 10.0 / (meridianRadius52 + 40.0) * 180.0 / M_PI, entry.latitude, 1e-12);
    EXPECT_NEAR(4.0, entry.longitude, 1e-12);
    EXPECT_NEAR(40.0, entry.ellipsoidHeight, 1e-9);

    // With a convergence of 1 degree the geographic offset turns by 1 degree:
    // the metres east over the metres north are tan(1 degree).
    const Case turned { "turned", 0.0, 1.0, 1.0, 1.0, { 10.0, 0.0, 0.0 }, 0.0, 10.0, 0.0 };
    entry = offsetFor(turned);
    const double northMetres = (entry.latitude - 52.0) * M_PI / 180.0 * (meridianRadius52 + 40.0);
    EXPECT_NEAR(10.0 * std::cos(M_PI / 180.0), northMetres, 1e-6);
    EXPECT_GT(entry.longitude, 4.0);

    // Without linear units the projected offsets vanish but the geographic
    // one is still applied, and a lever arm down lowers the ellipsoid height.
    const Case noUnits { "no units", 0.0, 0.0, 1.0, 0.0, { 10.0, 0.0, 5.0 }, 0.0, 0.0, 0.0 };
    entry = offsetFor(noUnits);
    EXPECT_DOUBLE_EQ(5760000.0, entry.northing);
    EXPECT_GT(entry.latitude, 52.0);
    EXPECT_NEAR(35.0, entry.ellipsoidHeight, 1e-9);
}
