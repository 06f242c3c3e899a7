#include "project/GeoTransformLocal.h"

#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

std::unique_ptr<GeoTransformLocal> atNorthSea()
{
    auto t = std::make_unique<GeoTransformLocal>(52.0, 4.0, 5000.0, 5000.0, 6378137.0, 298.257223563);
    t->setHeightOffset(-12.5);
    return t;
}

TEST(GeoTransformLocalTest, DefinitionText)
{
    // The user's locale must not reach the numbers.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::unique_ptr<GeoTransformLocal> local = atNorthSea();
    const GeoTransformLocal &t = *local;
    QLocale::setDefault(before);
    EXPECT_EQ(t.proj4Text().toStdString(),
        "+a=6378137.0000000000 +f=0.0033528107 +lat_0=52.0000000000 +lon_0=4.0000000000 "
        "+x_0=5000.000 +y_0=5000.000 +proj=ortho +units=m +toWgs84=0,0,0 +no_defs");
}

TEST(GeoTransformLocalTest, OriginAndTheStoredTextAgree)
{
    const std::unique_ptr<GeoTransformLocal> local = atNorthSea();
    GeoTransformLocal &t = *local;
    Tvl::Math::Point3D origin(4.0, 52.0, 0.0);
    ASSERT_TRUE(t.transform(origin));
    EXPECT_NEAR(origin.x, 5000.0, 1e-6);
    EXPECT_NEAR(origin.y, 5000.0, 1e-6);
    EXPECT_DOUBLE_EQ(origin.z, -12.5);
    EXPECT_EQ(t.originLocal().x, 5000.0);
    EXPECT_EQ(t.originLocal().y, 5000.0);
    EXPECT_EQ(t.originLocal().z, -12.5);
    EXPECT_NEAR(t.originRadians().x, 4.0 * 3.14159265358979323846 / 180.0, 1e-15);
    EXPECT_NEAR(t.originRadians().y, 52.0 * 3.14159265358979323846 / 180.0, 1e-15);

    // cs2cs "+proj=longlat +datum=WGS84 +type=crs" +to "<the text> +type=crs". A flat
    // approximation would read 5000.000 north for every point on 52 N.
    struct Case
    {
        double lon, lat, x, y;
    };
    const Case cases[] = {
        { 4.0146, 52.0, 6002.699024, 5000.100671 },
        { 4.073, 52.0, 10013.493817, 5002.516766 },
        { 4.0, 52.009, 5000.000000, 6001.406945 },
        { 3.95, 51.97, 1563.804654, 1663.169587 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << " " << c.lat);
        Tvl::Math::Point3D p(c.lon, c.lat, 3.0);
        ASSERT_TRUE(t.transform(p));
        EXPECT_NEAR(p.x, c.x, 1e-5);
        EXPECT_NEAR(p.y, c.y, 1e-5);
        EXPECT_DOUBLE_EQ(p.z, 3.0 - 12.5);
        ASSERT_TRUE(t.inverseTransform(p));
        EXPECT_NEAR(p.x, c.lon, 1e-10);
        EXPECT_NEAR(p.y, c.lat, 1e-10);
        EXPECT_NEAR(p.z, 3.0, 1e-12);
    }
}

TEST(GeoTransformLocalTest, NoConvergenceUnitScaleAndClones)
{
    const std::unique_ptr<GeoTransformLocal> local = atNorthSea();
    GeoTransformLocal &t = *local;
    for (const Tvl::Math::Point3D &p : { Tvl::Math::Point3D(5000, 5000, 0), Tvl::Math::Point3D(-1e5, 3e5, 0) }) {
        EXPECT_EQ(t.gridConvergence(&p, true), 0.0);
        EXPECT_EQ(t.scaleFactor(&p), 1.0);
        double sx = 0.0;
        double sy = 0.0;
        t.scaleFactors(sx, sy, &p);
        EXPECT_EQ(sx, 1.0);
        EXPECT_EQ(sy, 1.0);
    }
    EXPECT_EQ(t.linearUnits(), 1.0);
    const std::unique_ptr<Tvl::Math::IGeoTransform> copy = t.clone();
    Tvl::Math::Point3D p(4.073, 52.0, 0.0);
    ASSERT_TRUE(copy->transform(p));
    EXPECT_NEAR(p.x, 10013.493817, 1e-5);
    EXPECT_DOUBLE_EQ(p.z, -12.5);
}

} // namespace
