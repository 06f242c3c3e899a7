#include "math/Ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

namespace {

constexpr double Wgs84A = 6378137.0;
constexpr double Wgs84InvF = 298.257223563;

} // namespace

TEST(EllipsoidTest, DistanceAgreesWithGeographicLib)
{
    // Expected values: echo "lat1 lon1 lat2 lon2" | GeodSolve -i -p 9 (geographiclib-tools).
    struct Case
    {
        double lat1, lon1, lat2, lon2, metres;
    };
    const Case cases[] = {
        { 52, 4, 52, 5, 68677.474789898 },
        // Both points on the equator: the passes go on with cos 2σm = 0 and give a·L.
        { 0, 0, 0, 1, 111319.490793274 },
        { 0, 0, 1, 0, 110574.388557799 },
        { -33.9, 18.4, 51.5, -0.1, 9631973.173935279 },
        { 52, 4, 52, 3.999, 68.678016079 },
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(
            c.metres, ellipsoidDistance(c.lat1, c.lon1, c.lat2, c.lon2, Wgs84A, Wgs84InvF), 5e-4)
            << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2;
    }
}

TEST(EllipsoidTest, DistanceOfAPointWithItselfIsExactlyZero)
{
    EXPECT_EQ(0.0, ellipsoidDistance(52.1, 4.3, 52.1, 4.3, Wgs84A, Wgs84InvF));
    EXPECT_EQ(0.0, ellipsoidDistance(0, 0, 0, 0, Wgs84A, Wgs84InvF));
}

TEST(EllipsoidTest, RadiiOfCurvature)
{
    double m = 0;
    double n = 0;
    radiiOfCurvature(37.0, m, n, 6378137.0, 0.0);
    EXPECT_EQ(6378137.0, m);
    EXPECT_EQ(6378137.0, n);

    const double f = 1.0 / Wgs84InvF;
    const double e2 = (2.0 - f) * f;
    radiiOfCurvature(0.0, m, n, Wgs84A, Wgs84InvF);
    EXPECT_EQ(Wgs84A, n);
    EXPECT_DOUBLE_EQ(Wgs84A * (1.0 - e2), m);

    // At the pole both radii are a²/b.
    radiiOfCurvature(90.0, m, n, Wgs84A, Wgs84InvF);
    const double b = Wgs84A * (1.0 - f);
    EXPECT_NEAR(Wgs84A * Wgs84A / b, m, 1e-6);
    EXPECT_NEAR(Wgs84A * Wgs84A / b, n, 1e-6);
}

TEST(EllipsoidTest, DegreesToMetresAndBack)
{
    double east = 0;
    double north = 0;
    // On a sphere one degree is a·π/180 north and cos φ times that east.
    degreesToMetres(60.0, 1.0, 1.0, east, north, 6378137.0, 0.0);
    const double degree = 6378137.0 * 3.141592653589793 / 180.0;
    EXPECT_NEAR(degree, north, 1e-6);
    EXPECT_NEAR(degree * 0.5, east, 1e-6);

    double m = 0;
    double n = 0;
    radiiOfCurvature(52.0, m, n, Wgs84A, Wgs84InvF);
    degreesToMetresWithRadii(52.0, 0.001, -0.002, east, north, m, n, 45.0);
    double dLat = 0;
    double dLon = 0;
    metresToDegrees(52.0, east, north, dLat, dLon, m, n, 45.0);
    EXPECT_NEAR(0.001, dLat, 1e-17);
    EXPECT_NEAR(-0.002, dLon, 1e-17);

    // Height 0 gives the same as degreesToMetres.
    double east0 = 0;
    double north0 = 0;
    degreesToMetres(52.0, 0.001, -0.002, east0, north0, Wgs84A, Wgs84InvF);
    degreesToMetresWithRadii(52.0, 0.001, -0.002, east, north, m, n, 0.0);
    EXPECT_EQ(east0, east);
    EXPECT_EQ(north0, north);
}

TEST(EllipsoidTest, ApproxDistance)
{
    // 111120 × cos 52°.
    EXPECT_NEAR(68412.303, approxDistance(52, 4, 52, 5), 5e-4);
    EXPECT_EQ(111120.0, approxDistance(0, 0, 1, 0));
    EXPECT_EQ(111120.0 * 111120.0, approxDistanceSquared(0, 0, 1, 0));
    // Longitudes are not wrapped: across 180° the long way round.
    EXPECT_NEAR(359.0 * 111120.0, approxDistance(0, 179.5, 0, -179.5), 1e-6);
}

TEST(EllipsoidTest, GridScaleFactorAndConvergence)
{
    double scale = 0;
    double convergence = 0;
    gridScaleFactor(52, 4, 100, 200, 52, 4, 300, 400, scale, convergence, Wgs84A, Wgs84InvF);
    EXPECT_EQ(1.0, scale);

    // A grid of the ellipsoid's own east and north metres at 52° N with grid north 2° clockwise
    // from true north: a line due east has the grid bearing 88°.
    double east = 0;
    double north = 0;
    degreesToMetres(52.0, 0.0, 0.001, east, north, Wgs84A, Wgs84InvF);
    const double turn = 2.0 * 3.141592653589793 / 180.0;
    const double x2 = east * std::cos(turn);
    const double y2 = east * std::sin(turn);
    gridScaleFactor(52, 4, 0, 0, 52, 4.001, x2, y2, scale, convergence, Wgs84A, Wgs84InvF);
    EXPECT_NEAR(2.0, convergence, 1e-9);
    // The grid chord is the east length; the geodesic is that within 1e-9 relative.
    EXPECT_NEAR(1.0, scale, 1e-8);
}
