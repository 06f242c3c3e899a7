#include "geodesy/CrsText.h"

#include "geodesy/GdalData.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/Proj4Text.h"

#include <ogr_spatialref.h>

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;

namespace {

CRSDef proj4(const char *text)
{
    return CRSDef::fromProj4(QString::fromLatin1(text));
}

// Easting and northing of (4.9 E, 52 N) in the system the WKT describes; false on failure.
bool projectFromWgs84(const QString &wkt, double &x, double &y)
{
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference target;
    const QByteArray latin1 = wkt.toLatin1();
    if (target.importFromWkt(latin1.constData()) != OGRERR_NONE)
        return false;
    target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> transformation(
        OGRCreateCoordinateTransformation(&wgs84, &target));
    if (!transformation)
        return false;
    x = 4.9;
    y = 52.0;
    return transformation->Transform(1, &x, &y);
}

} // namespace

class CrsText : public ::testing::Test
{
protected:
    void SetUp() override { initGdalData(); }
};

TEST(CrsFromText, KindByFirstCharacter)
{
    const struct
    {
        const char *text;
        int kind;
        const wchar_t *definition;
    } cases[] = {
        { "", CRSDef::KindNone, L"" },
        { "4326", CRSDef::KindEpsg, L"4326" },
        { "04326", CRSDef::KindEpsg, L"4326" },
        { "12abc", CRSDef::KindEpsg, L"0" },
        { "+proj=longlat", CRSDef::KindProj4, L"+proj=longlat" },
        { " 4326", CRSDef::KindProj4, L" 4326" },
        { "#comment", CRSDef::KindProj4, L"#comment" },
    };
    for (const auto &c : cases) {
        const CRSDef crs = crsFromText(QString::fromLatin1(c.text));
        EXPECT_EQ(crs.kind, c.kind) << c.text;
        EXPECT_EQ(crs.definition, c.definition) << c.text;
    }
}

TEST(CrsDisplayText, EachKind)
{
    EXPECT_EQ(crsDisplayText(CRSDef()), QStringLiteral("<No Conversion>"));
    EXPECT_EQ(crsDisplayText(CRSDef(CRSDef::KindLocal, L"")), QStringLiteral("Local Projection"));
    EXPECT_EQ(crsDisplayText(CRSDef(28992)), QStringLiteral("EPSG:28992"));
    EXPECT_EQ(crsDisplayText(proj4("+proj=longlat +tvldescr=My grid")), QStringLiteral("My grid"));
    EXPECT_TRUE(crsDisplayText(proj4("+proj=longlat +ellps=GRS80")).isEmpty());
    EXPECT_TRUE(crsDisplayText(CRSDef(7, L"x")).isEmpty());
}

TEST(CrsDefinitionText, EmptyOnlyForNoConversion)
{
    EXPECT_TRUE(crsDefinitionText(CRSDef(CRSDef::KindNone, L"4326")).isEmpty());
    EXPECT_EQ(crsDefinitionText(CRSDef(4326)), QStringLiteral("4326"));
    EXPECT_EQ(
        crsDefinitionText(proj4("+proj=utm  +zone=31")), QStringLiteral("+proj=utm  +zone=31"));
}

TEST(SameCrs, Cases)
{
    const struct
    {
        CRSDef a;
        CRSDef b;
        bool same;
    } cases[] = {
        { proj4("+proj=utm +zone=31 +ellps=GRS80"), proj4("+ellps=GRS80  +proj=utm +zone=31"),
            true },
        { proj4("+proj=utm +zone=31"), proj4("+proj=utm +zone=32"), false },
        { proj4("+proj=utm +zone=31"), proj4("+proj=utm +zone=31 +south"), false },
        { CRSDef(CRSDef::KindEpsg, L"4326"), CRSDef(CRSDef::KindEpsg, L"04326"), false },
        { CRSDef(4326), CRSDef(4326), true },
        { CRSDef(4326), proj4("4326"), false },
        { CRSDef(), CRSDef(), true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(sameCrs(c.a, c.b), c.same)
            << QString::fromStdWString(c.a.definition).toStdString() << " / "
            << QString::fromStdWString(c.b.definition).toStdString();
}

TEST(NormalizedCrs, DropsTheGeoidAndSortsTheKeys)
{
    const CRSDef normal
        = normalizedCrs(proj4("+proj=utm +zone=31 +geoidgrids=nap.gtx +ellps=GRS80"));
    EXPECT_EQ(normal.kind, CRSDef::KindProj4);
    EXPECT_EQ(normal.definition, L"+ellps=GRS80 +proj=utm +zone=31");
    EXPECT_EQ(normalizedCrs(proj4("+zone=31 +proj=utm")).definition, L"+proj=utm +zone=31");
    EXPECT_EQ(normalizedCrs(CRSDef(CRSDef::KindEpsg, L"04326")).definition, L"04326");
}

TEST_F(CrsText, GeographicAndUnit)
{
    EXPECT_TRUE(isGeographicCrs(CRSDef(4326)));
    EXPECT_FALSE(isGeographicCrs(CRSDef(32631)));
    EXPECT_TRUE(isGeographicCrs(proj4("+proj=longlat +ellps=GRS80 +tvldescr=a b")));

    // EPSG 2230 is in US survey feet: 1200/3937 m.
    const sCrsUnit feet = crsUnit(CRSDef(2230), false);
    EXPECT_NEAR(feet.toMetre, 1200.0 / 3937.0, 1e-12);
    EXPECT_EQ(feet.name, QStringLiteral("us-ft"));
    const sCrsUnit metre = crsUnit(CRSDef(32631), true);
    EXPECT_DOUBLE_EQ(metre.toMetre, 1.0);
    EXPECT_EQ(metre.name, QStringLiteral("Meter"));
    EXPECT_EQ(proj4Unit(QStringLiteral("+proj=utm +zone=31 +units=km +tvldescr=a b"), false).name,
        QStringLiteral("km"));
}

TEST_F(CrsText, NameIsTheWkt)
{
    EXPECT_EQ(crsName(CRSDef()), QStringLiteral("???"));
    EXPECT_EQ(crsName(CRSDef(CRSDef::KindLocal, L"1")), QStringLiteral("???"));
    EXPECT_EQ(crsName(CRSDef(CRSDef::KindEpsg, L"abc")), QStringLiteral("???"));
    EXPECT_EQ(crsName(CRSDef(28992)), epsgToWkt(28992));
    EXPECT_TRUE(crsName(proj4("+proj=longlat +ellps=GRS80 +tvldescr=With blanks"))
                    .startsWith(QStringLiteral("GEOGCS[")));
    EXPECT_TRUE(crsName(proj4("+proj=nonsense")).isEmpty());
}

TEST_F(CrsText, Proj4ToWktFailures)
{
    EXPECT_TRUE(proj4ToWkt(QString()).isEmpty());
    EXPECT_TRUE(proj4ToWkt(QStringLiteral("+proj=nonsense")).isEmpty());
    EXPECT_TRUE(proj4ToWkt(QStringLiteral("+tvldescr=only a name")).isEmpty());
}

TEST_F(CrsText, WktOfTheProj4TextTransformsLikeTheEpsgWkt)
{
    // echo "52 4.9" | cs2cs -f %.3f EPSG:4326 EPSG:32631  ->  630430.271  5762742.653
    const double expectedX = 630430.271;
    const double expectedY = 5762742.653;
    const QString fromProj4 = proj4ToWkt(epsgToProj4(32631));
    const QString fromEpsg = crsName(CRSDef(32631));
    for (const QString &wkt : { fromProj4, fromEpsg }) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(projectFromWgs84(wkt, x, y)) << qPrintable(wkt);
        EXPECT_NEAR(x, expectedX, 0.0005) << qPrintable(wkt);
        EXPECT_NEAR(y, expectedY, 0.0005) << qPrintable(wkt);
    }
}

TEST_F(CrsText, ParametersAndDescription)
{
    const CRSDef crs = proj4("+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 "
                             "+k=0.9999079 +x_0=155000 +y_0=463000 +ellps=bessel "
                             "+nadgrids=rd.gsb +geoidgrids=nap.gtx +tvldescr=RD");
    QStringList shifts;
    QStringList geoids;
    EXPECT_TRUE(crsParameters(crs, shifts, geoids));
    const QString grids = QDir::toNativeSeparators(gdalDataFolder() + QStringLiteral("/grids/"));
    EXPECT_EQ(shifts, QStringList { grids + QStringLiteral("rd.gsb") });
    EXPECT_EQ(geoids, QStringList { grids + QStringLiteral("nap.gtx") });
    EXPECT_FALSE(crsParameters(CRSDef(32631), shifts, geoids));
    EXPECT_TRUE(shifts.isEmpty());
    EXPECT_TRUE(geoids.isEmpty());

    QStringList labels { QStringLiteral("kept") };
    QStringList values { QStringLiteral("kept") };
    crsDescription(crs, labels, values);
    EXPECT_EQ(labels,
        (QStringList { "kept", "Description", "Grid Shift File", "Geoid Model File", "Unit",
            "Proj4 Definition" }));
    ASSERT_EQ(values.size(), 6);
    EXPECT_EQ(values.at(1), QStringLiteral("RD"));
    EXPECT_EQ(values.at(2), grids + QStringLiteral("rd.gsb"));
    EXPECT_EQ(values.at(3), grids + QStringLiteral("nap.gtx"));
    EXPECT_EQ(values.at(4), QStringLiteral("Meter"));

    labels.clear();
    values.clear();
    crsDescription(CRSDef(32631), labels, values);
    EXPECT_EQ(labels, (QStringList { "Description", "Unit" }));
    EXPECT_EQ(values, (QStringList { "EPSG:32631", "Meter" }));
}
