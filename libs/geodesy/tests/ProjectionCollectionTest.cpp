#include "geodesy/ProjectionCollection.h"

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

TEST(ProjectionCollection, FindIsCaseSensitiveAndKnowsLonlat)
{
    const ProjectionCollection c;
    EXPECT_EQ(c.size(), 44u);
    const sProjectionInfo *lonlat = c.find(QStringLiteral("lonlat"));
    ASSERT_NE(lonlat, nullptr);
    EXPECT_EQ(lonlat, c.find(QStringLiteral("longlat")));
    EXPECT_EQ(lonlat->name, QStringLiteral(" <No Projection Used (Lon-Lat)>"));
    EXPECT_EQ(c.find(QStringLiteral("LONGLAT")), nullptr);
    EXPECT_EQ(c.find(QStringLiteral("geos")), nullptr);
}

TEST(ProjectionCollection, ParameterFlags)
{
    const ProjectionCollection c;
    const std::pair<const char *, uint16_t> cases[] = {
        { "utm", 512 },
        { "tmerc", 271 },
        { "omerc", 2503 },
        { "stere", 1295 },
        { "poly", 1 },
        { "lcc", 63 },
        { "lccsp1", 271 },
        { "cea", 1035 },
        { "longlat", 0 },
        { "merc", 267 },
    };
    for (const auto &[id, flags] : cases) {
        const sProjectionInfo *info = c.find(QString::fromLatin1(id));
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->parameterFlags, flags) << id;
    }
    EXPECT_EQ(c.find(QStringLiteral("tmerc"))->name, QStringLiteral("Transverse Mercator"));
}

TEST(ProjectionCollection, SortedListStartsWithLonLat)
{
    const auto list = ProjectionCollection().sortedList();
    ASSERT_EQ(list.size(), 44u);
    EXPECT_EQ(list.front().first, QStringLiteral("longlat"));
    EXPECT_EQ(list.front().second, QStringLiteral(" <No Projection Used (Lon-Lat)>"));
    EXPECT_EQ(list.back().first, QStringLiteral("wag7"));
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(list[i - 1].second, list[i].second);
}

TEST(ProjectionCollection, ReloadReplacesEntries)
{
    ProjectionCollection c;
    c[QStringLiteral("extra")] = sProjectionInfo { QStringLiteral("Extra"), 1 };
    c[QStringLiteral("utm")].parameterFlags = 0;
    c.loadBuiltIn();
    EXPECT_EQ(c.size(), 44u);
    EXPECT_EQ(c.find(QStringLiteral("utm"))->parameterFlags, 512);
}
