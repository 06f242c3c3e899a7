#include "geodesy/OgrConversions.h"
#include "geodesy/GdalData.h"

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

class OgrConversions : public ::testing::Test
{
protected:
    void SetUp() override { initGdalData(); }
};

TEST_F(OgrConversions, EpsgToProj4)
{
    EXPECT_EQ(
        epsgToProj4(32631), QStringLiteral("+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs"));
    EXPECT_EQ(epsgToProj4(4326), QStringLiteral("+proj=longlat +datum=WGS84 +no_defs"));
}

TEST_F(OgrConversions, EpsgToWktCarriesTheCode)
{
    const QString wkt = epsgToWkt(28992);
    EXPECT_TRUE(wkt.startsWith(QStringLiteral("PROJCS[\"Amersfoort / RD New\"")))
        << qPrintable(wkt);
    EXPECT_EQ(epsgCodeFromWkt(wkt), 28992);
}

TEST_F(OgrConversions, WktToProj4)
{
    const QString proj4 = wktToProj4(epsgToWkt(32631));
    EXPECT_TRUE(proj4.contains(QStringLiteral("+proj=utm"))) << qPrintable(proj4);
    EXPECT_TRUE(proj4.contains(QStringLiteral("+zone=31"))) << qPrintable(proj4);
}

TEST_F(OgrConversions, FailedImportsGiveEmptyTexts)
{
    EXPECT_TRUE(epsgToProj4(0).isEmpty());
    EXPECT_TRUE(epsgToProj4(999999).isEmpty());
    EXPECT_TRUE(epsgToWkt(-1).isEmpty());
    EXPECT_TRUE(wktToProj4(QString()).isEmpty());
    EXPECT_TRUE(wktToProj4(QStringLiteral("not a wkt")).isEmpty());
}

TEST(EpsgCodeFromWkt, LastAuthorityEntry)
{
    const std::pair<const char *, int> cases[] = {
        { "GEOGCS[\"x\",AUTHORITY[\"EPSG\",\"6326\"]],AUTHORITY[\"EPSG\",\"4326\"]]", 4326 },
        { "AUTHORITY[\"EPSG\",\"12\"]", 12 },
        { "AUTHORITY[\"EPSG\",\"77", 77 },
        { "AUTHORITY[\"EPSG\",\"abc\"]", 0 },
        { "AUTHORITY[\"ESRI\",\"102100\"]", 0 },
        { "AUTHORITY[\"EPSG\", \"4326\"]", 0 },
        { "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(epsgCodeFromWkt(QString::fromLatin1(c.first)), c.second) << c.first;
}
