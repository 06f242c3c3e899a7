#include "geodesy/Proj4UnitCollection.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

namespace {

QString idAt(const Proj4UnitCollection &c, int index)
{
    return index < 0 ? QStringLiteral("<none>") : c.at(static_cast<size_t>(index)).proj4Id;
}

} // namespace

TEST(Proj4UnitCollection, BuiltInTableSortedByName)
{
    const Proj4UnitCollection c;
    QStringList names;
    for (const sProj4Unit &u : c)
        names << u.name;
    EXPECT_EQ(names,
        QStringList({ "Centimeter", "Decimeter", "Indian Chain", "Indian Foot", "Indian Yard",
            "International Chain", "International Fathom", "International Foot",
            "International Inch", "International Link", "International Nautical Mile",
            "International Statute Mile", "International Yard", "Kilometer", "Meter", "Millimeter",
            "U.S.Surveyor's Chain", "U.S.Surveyor's Foot", "U.S.Surveyor's Inch",
            "U.S.Surveyor's Statute Mile", "U.S.Surveyor's Yard" }));
}

TEST(Proj4UnitCollection, ReloadingGivesTheSameTable)
{
    Proj4UnitCollection c;
    c.clear();
    c.loadBuiltIn();
    EXPECT_EQ(c.size(), 21u);
}

TEST(Proj4UnitCollection, NearestUnit)
{
    const Proj4UnitCollection c;
    const std::pair<double, const char *> cases[] = {
        { 0.3048, "ft" },
        { 0.30480061, "us-ft" },
        { 1.0, "m" },
        { 0.30480002, "ft" },
        { 1e9, "kmi" },
        { -5.0, "mm" },
        { 20.1168, "ch" },
        { 0.0254, "in" },
        { 1609.3472, "us-mi" },
    };
    for (const auto &[metres, id] : cases)
        EXPECT_EQ(idAt(c, c.indexOfNearest(metres)), QString::fromLatin1(id)) << metres;
}

TEST(Proj4UnitCollection, NearestOfEqualsIsTheFirst)
{
    Proj4UnitCollection c;
    c.clear();
    EXPECT_EQ(c.indexOfNearest(1.0), -1);
    c.push_back({ QStringLiteral("a"), QStringLiteral("A"), 2.0 });
    c.push_back({ QStringLiteral("b"), QStringLiteral("B"), 2.0 });
    EXPECT_EQ(c.indexOfNearest(2.5), 0);
}

TEST(Proj4UnitCollection, IndexOfIdIsExact)
{
    const Proj4UnitCollection c;
    const int usFoot = c.indexOfId(QStringLiteral("us-ft"));
    ASSERT_GE(usFoot, 0);
    EXPECT_EQ(c[static_cast<size_t>(usFoot)].name, QStringLiteral("U.S.Surveyor's Foot"));
    EXPECT_EQ(c[static_cast<size_t>(usFoot)].toMetre, 0.304800609601219);
    EXPECT_EQ(c.indexOfId(QStringLiteral("US-FT")), -1);
    EXPECT_EQ(c.indexOfId(QStringLiteral(" m")), -1);
    EXPECT_GE(c.indexOfId(QStringLiteral("m")), 0);
}
