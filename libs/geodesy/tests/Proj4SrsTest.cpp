#include "geodesy/Proj4Srs.h"
#include "geodesy/GdalData.h"

#include <ogr_spatialref.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;

class Proj4Srs : public ::testing::Test
{
protected:
    void SetUp() override { initGdalData(); }
};

TEST_F(Proj4Srs, CrsTextOfEachKind)
{
    EXPECT_EQ(crsProj4Text(CRSDef()), QStringLiteral("<Not Used>"));
    EXPECT_EQ(crsProj4Text(CRSDef(2, L"abc")), QStringLiteral("<Not Used>"));
    EXPECT_EQ(crsProj4Text(CRSDef(2, L"0")), QStringLiteral("<Not Used>"));
    EXPECT_EQ(crsProj4Text(CRSDef(32631)),
        QStringLiteral("+datum=WGS84 +no_defs +proj=utm +units=m +zone=31"));

    const QString grids = QDir::toNativeSeparators(gdalDataFolder() + QStringLiteral("/grids"));
    EXPECT_EQ(crsProj4Text(CRSDef::fromProj4(QStringLiteral("+proj=longlat +nadgrids=rd.gsb"))),
        QStringLiteral("+nadgrids=") + grids + QStringLiteral("/rd.gsb +proj=longlat +wktext"));
}

TEST_F(Proj4Srs, ImportSpellsOutClarkeIgn)
{
    OGRSpatialReference srs;
    EXPECT_EQ(importProj4(srs, QStringLiteral("+ellps=clrk80ign +proj=longlat")), OGRERR_NONE);
    EXPECT_DOUBLE_EQ(srs.GetSemiMajor(), 6378249.2);
    EXPECT_DOUBLE_EQ(srs.GetSemiMinor(), 6356515.0);
    EXPECT_EQ(srs.GetAxisMappingStrategy(), OAMS_TRADITIONAL_GIS_ORDER);
    EXPECT_NE(importProj4(srs, QStringLiteral("+proj=nonsense")), OGRERR_NONE);
}

TEST_F(Proj4Srs, DatumOfText)
{
    sEllipsoid ellipsoid;
    sPrimeMeridian meridian;
    Towgs84 shift;
    EXPECT_FALSE(proj4Datum(
        QStringLiteral("+proj=longlat +ellps=intl +pm=paris"), ellipsoid, meridian, shift));
    EXPECT_EQ(ellipsoid.semiMajor, 6378388.0);
    EXPECT_DOUBLE_EQ(ellipsoid.inverseFlattening, 297.0);
    EXPECT_FALSE(ellipsoid.proj4Id.isEmpty());
    EXPECT_NEAR(meridian.longitude, 2.33722917, 1e-10);
    EXPECT_EQ(meridian.name, QStringLiteral("Paris"));
    EXPECT_EQ(meridian.code, 8903);
    EXPECT_EQ(shift, (Towgs84 {}));

    EXPECT_TRUE(proj4Datum(QStringLiteral("+proj=utm +zone=31 +ellps=GRS80 +towgs84=0,0,0"),
        ellipsoid, meridian, shift));
    EXPECT_DOUBLE_EQ(ellipsoid.inverseFlattening, 298.257222101);
    EXPECT_EQ(shift, (Towgs84 {}));
    EXPECT_EQ(meridian.longitude, 0.0);
}

TEST_F(Proj4Srs, FailedImportLeavesEverythingUnknown)
{
    sEllipsoid ellipsoid;
    sPrimeMeridian meridian;
    Towgs84 shift;
    shift.fill(1.0);
    EXPECT_FALSE(proj4Datum(QStringLiteral("+proj=nonsense"), ellipsoid, meridian, shift));
    EXPECT_EQ(ellipsoid.semiMajor, 0.0);
    EXPECT_EQ(ellipsoid.inverseFlattening, 0.0);
    EXPECT_TRUE(ellipsoid.proj4Id.isEmpty());
    EXPECT_TRUE(meridian.name.isEmpty());
    EXPECT_EQ(shift, (Towgs84 {}));
    EXPECT_EQ(proj4Ellipsoid(QStringLiteral("+proj=nonsense")).semiMajor, 0.0);
}

TEST_F(Proj4Srs, UnitsAndShift)
{
    EXPECT_NEAR(proj4LinearUnits(QStringLiteral("+proj=utm +zone=31 +ellps=WGS84 +units=us-ft")),
        1200.0 / 3937.0, 1e-12);
    EXPECT_DOUBLE_EQ(proj4LinearUnits(QStringLiteral("+proj=utm +zone=31 +ellps=WGS84")), 1.0);
    EXPECT_EQ(proj4ToWgs84(QStringLiteral("+proj=longlat +ellps=bessel +towgs84=1,2,3")),
        (Towgs84 { 1, 2, 3, 0, 0, 0, 0 }));
    EXPECT_EQ(proj4ToWgs84(QStringLiteral("+proj=longlat +ellps=bessel")), (Towgs84 {}));
    EXPECT_EQ(proj4Ellipsoid(QStringLiteral("+proj=longlat +ellps=bessel")).semiMajor, 6377397.155);
}
