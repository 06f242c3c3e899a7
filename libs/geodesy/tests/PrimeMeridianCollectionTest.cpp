#include "geodesy/PrimeMeridianCollection.h"
#include "geodesy/GdalData.h"

#include "ScopedGdalDataFolder.h"

#include <ogr_spatialref.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

namespace {

const char *const header
    = "PRIME_MERIDIAN_CODE,PRIME_MERIDIAN_NAME,GREENWICH_LONGITUDE,UOM_CODE,REMARKS,"
      "INFORMATION_SOURCE,DATA_SOURCE,REVISION_DATE,CHANGE_ID,DEPRECATED";

class PrimeMeridianFile : public ::testing::Test
{
protected:
    void write(const QStringList &lines)
    {
        QFile file(dir.filePath(QStringLiteral("prime_meridian.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        for (const QString &line : lines)
            out << line << '\n';
    }

    QTemporaryDir dir;
    ScopedGdalDataFolder folder { dir.path() };
};

} // namespace

TEST_F(PrimeMeridianFile, MissingFileGivesEmptyCollection)
{
    PrimeMeridianCollection c;
    EXPECT_FALSE(c.load());
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.indexOfName(QStringLiteral("paris")), -1);
    EXPECT_EQ(c.indexOfName(QStringLiteral("anything")), -1);
    EXPECT_EQ(c.findByLongitude(0.0), nullptr);
}

TEST_F(PrimeMeridianFile, SkipsHeaderDeprecatedAndShortLines)
{
    write({ QString::fromLatin1(header), QStringLiteral("8901,Greenwich,0,9102,,,EPSG,,,0"),
        QStringLiteral("8999,Old,1.5,9102,,,EPSG,,,1"),
        QStringLiteral("8998,Short,1.5,9102,,,EPSG,,"), QString(),
        QStringLiteral("x,Nonsense,1.5,9102,,,EPSG,,,0"),
        QStringLiteral("8913,Oslo,10.43225,9110,,,EPSG,,,0") });
    PrimeMeridianCollection c;
    ASSERT_TRUE(c.load());
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].name, QStringLiteral("Greenwich"));
    EXPECT_EQ(c[1].name, QStringLiteral("Oslo"));
    EXPECT_EQ(c.indexOfCode(8999), -1);
    EXPECT_EQ(c.indexOfCode(8998), -1);
}

TEST_F(PrimeMeridianFile, LongitudesAreConvertedToDegreesByTheirUnit)
{
    write({ QString::fromLatin1(header), QStringLiteral("8902,Lisbon,-9.0754862,9110,,,EPSG,,,0"),
        QStringLiteral("8903,Paris,2.5969213,9105,,,EPSG,,,0"),
        QStringLiteral("8909,Ferro,-17.4,9110,,,EPSG,,,0"),
        QStringLiteral("8908,Jakarta,106.482779,9110,,,EPSG,,,0"),
        QStringLiteral("9001,Radians,0.5,9101,,,EPSG,,,0"),
        QStringLiteral("9002,Degrees,12.25,9122,,,EPSG,,,0"),
        QStringLiteral("9003,Unparsable,abc,9102,,,EPSG,,,0") });
    PrimeMeridianCollection c;
    ASSERT_TRUE(c.load());
    const std::pair<int, double> expected[] = {
        { 8902, -9.131906111111112 }, // 9 deg 07 min 54.862 s west
        { 8903, 2.33722917 }, // 2.5969213 grad
        { 8909, -17.666666666666668 }, // 17 deg 40 min west
        { 8908, 106.80771944444444 },
        { 9001, 28.64788975654116 },
        { 9002, 12.25 },
        { 9003, 0.0 },
    };
    for (const auto &[code, longitude] : expected) {
        const int i = c.indexOfCode(code);
        ASSERT_GE(i, 0) << code;
        EXPECT_NEAR(c[static_cast<size_t>(i)].longitude, longitude, 1e-12) << code;
    }
    EXPECT_EQ(c.indexOfLongitude(2.33722917), c.indexOfCode(8903));
    EXPECT_EQ(c.indexOfLongitude(2.33722917 + 2e-10), -1);
}

TEST(PrimeMeridianCollection, SuiteFileFindsTheMeridianGdalReports)
{
    initGdalData();
    PrimeMeridianCollection c;
    ASSERT_TRUE(c.load());
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_LE(c[i - 1].name.compare(c[i].name, Qt::CaseInsensitive), 0);

    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    ASSERT_EQ(srs.importFromProj4("+proj=longlat +ellps=intl +pm=paris"), OGRERR_NONE);
    const sPrimeMeridian *paris = c.findByLongitude(srs.GetPrimeMeridian());
    ASSERT_NE(paris, nullptr);
    EXPECT_EQ(paris->name, QStringLiteral("Paris"));
    EXPECT_EQ(paris->code, 8903);

    EXPECT_EQ(c.indexOfName(QStringLiteral("PARIS")), c.indexOfCode(8903));
    EXPECT_EQ(c.indexOfName(QStringLiteral("no such meridian")), c.indexOfCode(8901));
    EXPECT_GE(c.indexOfCode(8901), 0);
}

TEST(PrimeMeridianCollection, CodeForName)
{
    const std::pair<const char *, int> cases[] = {
        { "paris", 8903 },
        { "Meridian of PARIS", 8903 },
        { "greenwich or paris", 8903 }, // the alphabetically last name decides
        { "stockholm athens", 8911 },
        { "athens", 8912 },
        { "Ferro", 8909 },
        { "Paris RGS", 8903 },
        { "nowhere", 0 },
        { "", 0 },
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(PrimeMeridianCollection::codeForName(QString::fromLatin1(text)), code) << text;
}

TEST(PrimeMeridianCollection, NameForCode)
{
    EXPECT_EQ(PrimeMeridianCollection::nameForCode(8911), QStringLiteral("stockholm"));
    EXPECT_EQ(PrimeMeridianCollection::nameForCode(8901), QStringLiteral("greenwich"));
    EXPECT_EQ(PrimeMeridianCollection::nameForCode(8913), QStringLiteral("oslo"));
    EXPECT_TRUE(PrimeMeridianCollection::nameForCode(0).isEmpty());
    EXPECT_TRUE(PrimeMeridianCollection::nameForCode(9999).isEmpty());
}
