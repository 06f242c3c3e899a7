#include "geodesy/ProjectionParameters.h"
#include "geodesy/Proj4Text.h"

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

namespace {

Proj4ParameterMap parsed(const char *text)
{
    Proj4ParameterMap map;
    parseProj4Parameters(QString::fromLatin1(text), map);
    return map;
}

ProjectionParameters fromText(const char *text)
{
    ProjectionParameters p;
    p.fromProj4(parsed(text));
    return p;
}

} // namespace

TEST(ProjectionParameters, NewRecordIsZero)
{
    const ProjectionParameters p;
    EXPECT_TRUE(p.projection.isEmpty());
    EXPECT_EQ(p.zone, 0u);
    EXPECT_FALSE(p.south);
    for (double v : { p.falseEasting, p.falseNorthing, p.latitudeOfOrigin, p.standardParallel1,
             p.standardParallel2, p.centralMeridian, p.reserved, p.gamma, p.alpha, p.scaleFactor })
        EXPECT_EQ(v, 0.0);
}

TEST(ProjectionParameters, UtmZone)
{
    ProjectionParameters p;
    EXPECT_EQ(p.setUtm(31, false), 3.0);
    EXPECT_TRUE(p.isUtm());
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=utm +zone=31"));
    EXPECT_EQ(p.scaleFactor, 0.9996);
    EXPECT_EQ(p.falseEasting, 500000.0);
    EXPECT_EQ(p.falseNorthing, 0.0);

    p.setUtm(31, true);
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=utm +south +zone=31"));
    EXPECT_EQ(p.falseNorthing, 0.0);
}

TEST(ProjectionParameters, CentralMeridianForZone)
{
    EXPECT_EQ(ProjectionParameters::centralMeridianForZone(1), -177.0);
    EXPECT_EQ(ProjectionParameters::centralMeridianForZone(31), 3.0);
    EXPECT_EQ(ProjectionParameters::centralMeridianForZone(60), 177.0);
}

TEST(ProjectionParameters, TransverseMercatorText)
{
    ProjectionParameters p;
    p.setProjection(QStringLiteral("tmerc"));
    p.scaleFactor = 0.9996;
    p.centralMeridian = 3;
    p.falseEasting = 500000;
    EXPECT_EQ(p.toProj4(),
        QStringLiteral(" +k_0=0.9996000000 +lat_0=0.000000000000 "
                       "+lon_0=3.000000000000 +proj=tmerc +x_0=500000.0000 "
                       "+y_0=0.0000"));
}

TEST(ProjectionParameters, OnlyTheProjectionsOwnParametersAreWritten)
{
    ProjectionParameters p;
    p.falseEasting = 1;
    p.falseNorthing = 2;
    p.scaleFactor = 1;
    p.setProjection(QStringLiteral("poly"));
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=poly +x_0=1.0000"));
    p.setProjection(QStringLiteral("longlat"));
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=longlat"));
    p.south = true;
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=longlat +south"));
    p.setProjection(QStringLiteral("lonlat"));
    EXPECT_EQ(p.toProj4(), QStringLiteral(" +proj=lonlat +south"));
    p.setProjection(QStringLiteral("unknown"));
    EXPECT_TRUE(p.toProj4().isEmpty());
}

TEST(ProjectionParameters, OneParallelLambertIsWrittenAsLcc)
{
    ProjectionParameters p;
    p.setProjection(QStringLiteral("lccsp1"));
    p.latitudeOfOrigin = 49.5;
    p.standardParallel1 = 10; // not used: the one parallel is the latitude of origin
    p.standardParallel2 = 20;
    p.scaleFactor = 0.999877341;
    EXPECT_EQ(p.toProj4(),
        QStringLiteral(" +k_0=0.9998773410 +lat_0=49.500000000000 "
                       "+lat_1=49.500000000000 +lon_0=0.000000000000 +proj=lcc "
                       "+x_0=0.0000 +y_0=0.0000"));
}

TEST(ProjectionParameters, ZeroScaleFactorIsNeverWritten)
{
    ProjectionParameters p;
    p.setProjection(QStringLiteral("tmerc"));
    EXPECT_FALSE(p.toProj4().contains(QStringLiteral("k_0")));
    p.scaleFactor = 1.0;
    EXPECT_TRUE(p.toProj4().contains(QStringLiteral("+k_0=1.0000000000")));
}

TEST(ProjectionParameters, LatitudeOfTrueScaleSurvivesRoundTrip)
{
    // EPSG 3032: polar stereographic with both a latitude of origin and of true scale.
    const ProjectionParameters p
        = fromText("+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=70 +x_0=6000000 +y_0=6000000");
    EXPECT_EQ(p.latitudeOfOrigin, -90.0);
    EXPECT_EQ(p.standardParallel1, -71.0);
    EXPECT_EQ(p.toProj4(),
        QStringLiteral(" +lat_0=-90.000000000000 +lat_ts=-71.000000000000 "
                       "+lon_0=70.000000000000 +proj=stere "
                       "+x_0=6000000.0000 +y_0=6000000.0000"));

    const ProjectionParameters cea = fromText("+proj=cea +lon_0=0 +lat_ts=30");
    EXPECT_EQ(cea.toProj4(),
        QStringLiteral(" +lat_ts=30.000000000000 +lon_0=0.000000000000 "
                       "+proj=cea +x_0=0.0000 +y_0=0.0000"));
}

// A polar system given by its scale at the pole (UPS North, EPSG 32661) has no latitude of
// true scale: it is written from the latitude of origin, which keeps the scale factor.
TEST(ProjectionParameters, LatitudeOfTrueScaleNotGivenFollowsTheOrigin)
{
    ProjectionParameters ups
        = fromText("+proj=stere +lat_0=90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000");
    EXPECT_FALSE(ups.trueScaleGiven);
    EXPECT_EQ(ups.latitudeOfTrueScale(), 90.0);
    EXPECT_EQ(ups.toProj4(),
        QStringLiteral(" +k_0=0.9940000000 +lat_0=90.000000000000 +lat_ts=90.000000000000 "
                       "+lon_0=0.000000000000 +proj=stere +x_0=2000000.0000 +y_0=2000000.0000"));
    ups.setLatitudeOfTrueScale(70.0);
    EXPECT_TRUE(ups.toProj4().contains(QStringLiteral("+lat_ts=70.000000000000 ")));
    EXPECT_EQ(ups.standardParallel1, 70.0);
    ups.reset();
    EXPECT_FALSE(ups.trueScaleGiven);
}

TEST(ProjectionParameters, FromProj4ReadsNamedKeysOnly)
{
    ProjectionParameters p;
    p.falseNorthing = 7;
    p.fromProj4(parsed("+proj=tmerc +x_0=100 +lon_0=3 +lonc=4 +k=0.5 +k_0=0.9 +lat_1=1 +lat_ts=2"));
    EXPECT_EQ(p.projection, QStringLiteral("tmerc"));
    EXPECT_EQ(p.falseEasting, 100.0);
    EXPECT_EQ(p.falseNorthing, 7.0); // absent: kept
    EXPECT_EQ(p.centralMeridian, 4.0); // "lonc" after "lon_0"
    EXPECT_EQ(p.scaleFactor, 0.9); // "k_0" after "k"
    EXPECT_EQ(p.standardParallel1, 2.0);

    const ProjectionParameters omerc = fromText("+proj=omerc +gamma=12.5 +alpha=30 +lonc=8");
    EXPECT_EQ(omerc.gamma, 12.5);
    EXPECT_EQ(omerc.alpha, 30.0);
    EXPECT_EQ(omerc.centralMeridian, 8.0);

    EXPECT_EQ(fromText("+proj=merc +x_0=abc +zone=5 +south").falseEasting, 0.0);
    EXPECT_EQ(fromText("+proj=merc +zone=5 +south").zone, 0u);
    EXPECT_FALSE(fromText("+proj=merc +zone=5 +south").south);
}

TEST(ProjectionParameters, FromProj4WithoutProjChangesNothing)
{
    ProjectionParameters p;
    p.setUtm(31, false);
    p.fromProj4(parsed("+x_0=5 +zone=12"));
    EXPECT_EQ(p.zone, 31u);
    EXPECT_EQ(p.falseEasting, 500000.0);
}

TEST(ProjectionParameters, LccWithoutSecondParallelIsOneParallel)
{
    EXPECT_EQ(fromText("+proj=lcc +lat_0=50 +lat_1=50").projection, QStringLiteral("lccsp1"));
    EXPECT_EQ(
        fromText("+proj=lcc +lat_0=50 +lat_1=49 +lat_2=51").projection, QStringLiteral("lcc"));
}

TEST(ProjectionParameters, UtmFromProj4)
{
    const ProjectionParameters p = fromText("+proj=utm +zone=33 +south +x_0=1 +k_0=2");
    EXPECT_EQ(p.zone, 33u);
    EXPECT_TRUE(p.south);
    EXPECT_EQ(p.centralMeridian, 15.0);
    EXPECT_EQ(p.scaleFactor, 0.9996);
    EXPECT_EQ(p.falseEasting, 500000.0);
    EXPECT_EQ(p.falseNorthing, 0.0);

    ProjectionParameters kept;
    kept.falseEasting = 12;
    kept.zone = 4;
    kept.fromProj4(parsed("+proj=utm"));
    EXPECT_EQ(kept.projection, QStringLiteral("utm"));
    EXPECT_EQ(kept.falseEasting, 12.0);
    EXPECT_EQ(kept.zone, 4u);
}

TEST(ProjectionParameters, ResetAndAssign)
{
    ProjectionParameters p;
    p.setUtm(5, true);
    p.reserved = 3;
    ProjectionParameters copy;
    copy.assign(p);
    EXPECT_EQ(copy.zone, 5u);
    EXPECT_TRUE(copy.south);
    EXPECT_EQ(copy.reserved, 3.0);
    copy.reset();
    EXPECT_TRUE(copy.projection.isEmpty());
    EXPECT_EQ(copy.reserved, 0.0);
    EXPECT_EQ(copy.scaleFactor, 0.0);
}
