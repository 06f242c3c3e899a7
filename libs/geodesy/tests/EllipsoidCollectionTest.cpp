#include "geodesy/EllipsoidCollection.h"

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;

namespace {

sEllipsoid ellipsoid(double a, double rf, int code = 0, const char *id = "")
{
    sEllipsoid e;
    e.semiMajor = a;
    e.inverseFlattening = rf;
    e.code = code;
    e.proj4Id = QString::fromLatin1(id);
    e.name = QString::fromLatin1(id);
    return e;
}

QString nameAt(const EllipsoidCollection &c, int index)
{
    return index < 0 ? QStringLiteral("<none>") : c.at(static_cast<size_t>(index)).name;
}

} // namespace

TEST(EllipsoidCollection, NewCollectionIsEmpty)
{
    EXPECT_TRUE(EllipsoidCollection().empty());
}

TEST(EllipsoidCollection, BuiltInTableSortedByName)
{
    EllipsoidCollection c;
    EXPECT_TRUE(c.loadBuiltIn());
    ASSERT_EQ(c.size(), 43u);
    EXPECT_EQ(c.front().name, QStringLiteral("Airy 1830"));
    EXPECT_EQ(c.back().name, QStringLiteral("WGS 84"));
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_LE(c[i - 1].name.compare(c[i].name, Qt::CaseInsensitive), 0) << i;
    for (const sEllipsoid &e : c) {
        EXPECT_EQ(e.origin, 2);
        EXPECT_EQ(e.code, 0);
    }
}

TEST(EllipsoidCollection, LoadingAgainStartsOver)
{
    EllipsoidCollection c;
    c.push_back(ellipsoid(1.0, 2.0));
    c.loadBuiltIn();
    c.loadBuiltIn();
    EXPECT_EQ(c.size(), 43u);
}

TEST(EllipsoidCollection, IndexOfNameIgnoresCase)
{
    EllipsoidCollection c;
    c.loadBuiltIn();
    const int upper = c.indexOfName(QStringLiteral("WGS84"));
    EXPECT_EQ(upper, c.indexOfName(QStringLiteral("wgs84")));
    EXPECT_EQ(nameAt(c, upper), QStringLiteral("WGS 84"));
    EXPECT_EQ(
        nameAt(c, c.indexOfName(QStringLiteral("Clrk80IGN"))), QStringLiteral("Clarke 1880 (IGN)"));
    EXPECT_EQ(c.indexOfName(QStringLiteral("WGS 84")), -1);
}

TEST(EllipsoidCollection, IndexOfByAxes)
{
    EllipsoidCollection c;
    c.loadBuiltIn();
    const std::tuple<double, double, const char *> cases[] = {
        { 6378137, 298.257223563, "WGS 84" },
        { 6378137, 298.257, "MERIT 1983" },
        { 6378137, 298.257222101, "GRS 1980(IUGG, 1980)" },
        { 6377397.155, 299.1528128, "Bessel 1841" },
        { 6370997, 0, "Normal Sphere(r = 6370997)" },
        { 6378137, 298.2572, "<none>" },
        { 6378137.001, 298.257223563, "<none>" },
    };
    for (const auto &[a, rf, name] : cases)
        EXPECT_EQ(nameAt(c, c.indexOf(a, rf, 0)), QString::fromLatin1(name)) << a << " " << rf;
}

TEST(EllipsoidCollection, CodeFirstThenAxes)
{
    EllipsoidCollection c;
    c.push_back(ellipsoid(6378137, 298.257223563, 7030, "wgs"));
    c.push_back(ellipsoid(6377397.155, 299.1528128, 7004, "bessel"));
    EXPECT_EQ(c.indexOf(0, 0, 7004), 1);
    // A code that no element has falls back to the two numbers.
    EXPECT_EQ(c.indexOf(6377397.155, 299.1528128, 1234), 1);
    EXPECT_EQ(c.indexOf(6378137, 298.257223563, 1234), 0);
    EXPECT_EQ(c.indexOf(1, 1, 1234), -1);
    // The element overloads ignore the code.
    EXPECT_EQ(c.indexOf(ellipsoid(6378137, 298.257223563, 7004)), 0);
}

TEST(EllipsoidCollection, ClosestCandidateWinsThenLowestIndex)
{
    EllipsoidCollection c;
    c.push_back(ellipsoid(1.0, 2.0, 0, "first"));
    c.push_back(ellipsoid(1.0 + 6e-11, 2.0, 0, "second"));
    c.push_back(ellipsoid(1.0 + 6e-11, 2.0, 0, "third"));
    EXPECT_EQ(c.indexOf(1.0 + 5e-11, 2.0, 0), 1);
    EXPECT_EQ(c.indexOf(1.0 + 1e-11, 2.0, 0), 0);
    ASSERT_NE(c.find(1.0 + 5e-11, 2.0), nullptr);
    EXPECT_EQ(c.find(1.0 + 5e-11, 2.0)->proj4Id, QStringLiteral("second"));
    EXPECT_EQ(c.find(ellipsoid(1.0, 2.0)), &c[0]);
    EXPECT_EQ(c.find(1.0, 2.1), nullptr);
}

TEST(EllipsoidCollection, EpsgFileOfTheDataFolder)
{
    EllipsoidCollection c;
    ASSERT_TRUE(c.loadFromGdalCsv());
    const int wgs84 = c.indexOf(0, 0, 7030);
    ASSERT_GE(wgs84, 0);
    const sEllipsoid &e = c.at(static_cast<size_t>(wgs84));
    EXPECT_EQ(e.proj4Id, QStringLiteral("WGS 84"));
    EXPECT_DOUBLE_EQ(e.semiMajor, 6378137.0);
    EXPECT_DOUBLE_EQ(e.inverseFlattening, 298.257223563);
    EXPECT_EQ(e.origin, 1);
    EXPECT_GE(c.indexOf(0, 0, 7004), 0); // Bessel 1841
    // Spheres and ellipsoids given by their minor axis carry no inverse flattening.
    EXPECT_EQ(c.indexOf(0, 0, 7035), -1); // Sphere
    EXPECT_EQ(c.indexOf(0, 0, 7008), -1); // Clarke 1866, by its minor axis
    for (const sEllipsoid &each : c)
        EXPECT_NE(each.inverseFlattening, 0.0) << qPrintable(each.proj4Id);
}
