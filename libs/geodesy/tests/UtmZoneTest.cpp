/*
 * Checks the step from a longitude to its six-degree UTM zone, and from a position to the zone's
 * WGS 84 EPSG code and name. Longitudes beyond 180 degrees either way wrap round, and a zone
 * includes its eastern edge but not its western one. Zone 0 stands for no zone.
 */
#include "geodesy/UtmZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::GDALWrapper;

namespace {

struct ZoneCase
{
    double longitude;
    int zone;
};

class UtmZoneTest : public ::testing::TestWithParam<ZoneCase>
{ };

} // namespace

TEST_P(UtmZoneTest, ZoneOfLongitude)
{
    EXPECT_EQ(utmZone(GetParam().longitude), GetParam().zone) << GetParam().longitude;
}

// 186.5 wraps to -173.5, which is 6.5 degrees east of -180 and so in zone 2; -359.5 wraps to 0.5,
// zone 31.
INSTANTIATE_TEST_SUITE_P(Longitudes, UtmZoneTest,
    ::testing::Values(ZoneCase { 4.9, 31 }, ZoneCase { 6.0, 31 }, // boundary: western zone
        ZoneCase { 6.0000001, 32 }, ZoneCase { 0.0, 30 }, ZoneCase { 0.1, 31 },
        ZoneCase { -179.9, 1 }, ZoneCase { 179.9, 60 }, ZoneCase { 180.0, 60 },
        // -180 is the same meridian as 180, the eastern edge of zone 60
        ZoneCase { -180.0, 60 }, ZoneCase { 181.0, 1 }, ZoneCase { 186.0, 1 },
        ZoneCase { 186.5, 2 }, ZoneCase { -186.0, 59 }, ZoneCase { 540.0, 60 },
        ZoneCase { -359.5, 31 }));

TEST(UtmZone, NotANumberHasNoZone)
{
    EXPECT_EQ(utmZone(std::nan("")), 0);
    EXPECT_EQ(utmZone(std::numeric_limits<double>::infinity()), 0);
}

TEST(UtmZone, EpsgCodeAndNameOfPosition)
{
    QString name;
    EXPECT_EQ(utmEpsgForPosition(52.0, 4.9, &name), 32631);
    EXPECT_EQ(name, QStringLiteral("WGS-84/UTM31N"));

    EXPECT_EQ(utmEpsgForPosition(-33.9, 18.4, &name), 32734);
    EXPECT_EQ(name, QStringLiteral("WGS-84/UTM34S"));

    // Negative zero compares equal to zero, so the equator counts as north: 326 and not 327 before
    // the zone.
    EXPECT_EQ(utmEpsgForPosition(-0.0, 3.0, &name), 32631);
    EXPECT_EQ(name, QStringLiteral("WGS-84/UTM31N"));

    EXPECT_EQ(utmEpsgForPosition(10.0, -177.0, &name), 32601);
    EXPECT_EQ(name, QStringLiteral("WGS-84/UTM1N"));

    // The name argument may be left out.
    EXPECT_EQ(utmEpsgForPosition(-10.0, -180.0), 32760);
}
