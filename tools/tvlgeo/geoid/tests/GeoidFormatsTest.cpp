#include "tvlgeo/geoid/GeoidFormats.h"

#include "tvlgeo/geoid/IGeoidReader.h"

#include <gtest/gtest.h>

using namespace Tvl::TvlGeo;

TEST(GeoidFormatsTest, FileNameSuggestsTheKind)
{
    struct Case
    {
        const char *name;
        const char *filter;
        std::uint32_t kind;
    };
    const Case cases[] = {
        { "a/points.XYZ", "", 3 },
        { "g.bin", "", 7 },
        { "g.bin", "QINSy Binary (*.bin)", 12 },
        { "g.bin", "qinsy", 7 },
        { "model.GEOTXT", "", 2 },
        { "model.txt", "UK OSGM ASCII File(E, N, HEIGHT) (*.txt)", 2 },
        { "x.mnt", "", 1 },
        { "x.byn", "", 6 },
        { "x.ggf", "", 4 },
        { "x.isg", "", 8 },
        { "x.gdf", "", 9 },
        { "x.gri", "", 10 },
        { "x.geo", "", 11 },
        { "x.dat", "", 0 },
        { "noext", "", 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            geoidFormatFromFileName(QString::fromUtf8(c.name), QString::fromUtf8(c.filter)), c.kind)
            << c.name;
}

TEST(GeoidFormatsTest, FiltersStartWithAllFilesThenMnt)
{
    const QStringList filters = geoidFormatFilters(true, true);
    ASSERT_GE(filters.size(), 2);
    EXPECT_EQ(filters.at(0), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(filters.at(1), QStringLiteral("IGN France MNT File (*.mnt)"));
    EXPECT_EQ(geoidFormatFilters(false, false).at(0), QStringLiteral("*.mnt"));
    EXPECT_EQ(geoidFormatFromFilter(QStringLiteral("IGN France MNT File (*.mnt)")), 1U);
    EXPECT_EQ(geoidFormatFromFilter(QStringLiteral("Nothing (*.zz)")), 0U);
}

TEST(GeoidFormatsTest, ReadersAnswerTheirNames)
{
    struct Case
    {
        std::uint32_t kind;
        const char *name;
        const char *extension;
    };
    const Case cases[] = {
        { 1, "IGN France MNT File", "mnt" },
        { 8, "Internat. Service for the Geoid (ISG)", "isg" },
        { 9, "ICGEM Geoid File (GDF)", "gdf" },
        { 10, "ASCII Grid gri file (OSGM15)", "gri" },
        { 0, "Unknown", "txt" },
        { 99, "Unknown", "txt" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(geoidFormatName(c.kind), QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(geoidFormatExtension(c.kind), QString::fromUtf8(c.extension)) << c.kind;
    }
    EXPECT_EQ(createGeoidReader(0), nullptr);
    EXPECT_EQ(geoidFormatFilter(0, false), QStringLiteral("*.*"));
    EXPECT_FALSE(geoidFormatNeedsCrs(1));
    EXPECT_FALSE(geoidFormatNeedsCrs(0));
}

TEST(GeoidFormatsTest, FormatQuestions)
{
    for (std::uint32_t kind = 0; kind <= 13; ++kind) {
        EXPECT_EQ(isGriddedAsciiFormat(kind), kind == 2) << kind;
        EXPECT_EQ(isAsciiFormat(kind), kind == 2 || kind == 3) << kind;
        const bool offered = !(kind == 8 || kind == 9 || kind == 11 || kind == 12);
        EXPECT_EQ(geoidFormatOffersHeightType(kind), offered) << kind;
    }
}
