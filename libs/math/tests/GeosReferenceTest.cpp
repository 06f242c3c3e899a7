// Clipping, offsetting and hulls checked against GEOS, run through GDAL's
// ogrinfo with its SQLite dialect:
//   ogrinfo :memory: -q -dialect SQLite -sql "SELECT ST_Area(ST_Intersection(...)) AS a"
// The test is skipped where ogrinfo is not installed (Debian: gdal-bin).
#include "math/PolyLine3D.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include "LineFixtures.h"
#include "testing/ReferenceTool.h"

#include <cmath>
#include <map>
#include <vector>

using LineFixtures::lineOf;
using LineFixtures::sameRing;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

QString coordinates(const PolyLine3D &line, bool close)
{
    QStringList parts;
    for (const Point3D &p : line.points())
        parts << number(p.x) + QLatin1Char(' ') + number(p.y);
    if (close && !line.isClosed() && !line.isEmpty())
        parts << number(line.at(0).x) + QLatin1Char(' ') + number(line.at(0).y);
    return parts.join(QStringLiteral(","));
}

QString polygonWkt(const PolyLine3D &line)
{
    return QStringLiteral("ST_GeomFromText('POLYGON((%1))')").arg(coordinates(line, true));
}

QString lineWkt(const PolyLine3D &line)
{
    return QStringLiteral("ST_GeomFromText('LINESTRING(%1)')").arg(coordinates(line, false));
}

QString multiPointWkt(const PolyLine3D &line)
{
    QStringList parts;
    for (const Point3D &p : line.points())
        parts << QLatin1Char('(') + number(p.x) + QLatin1Char(' ') + number(p.y) + QLatin1Char(')');
    return QStringLiteral("ST_GeomFromText('MULTIPOINT(%1)')").arg(parts.join(QLatin1Char(',')));
}

// Field name to value text of the single feature that the query gives.
std::map<QString, QString> queryGeos(const QString &select)
{
    std::map<QString, QString> fields;
    QProcess process;
    process.start(QStringLiteral("ogrinfo"),
        { QStringLiteral(":memory:"), QStringLiteral("-q"), QStringLiteral("-dialect"),
            QStringLiteral("SQLite"), QStringLiteral("-sql"), select });
    if (!process.waitForFinished(120000))
        return fields;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression field(
        QStringLiteral(R"(^\s+(\w+) \(\w+\) = (.*)$)"), QRegularExpression::MultilineOption);
    for (auto it = field.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        fields[m.captured(1)] = m.captured(2).trimmed();
    }
    return fields;
}

std::vector<Point3D> wktPoints(const QString &wkt)
{
    std::vector<Point3D> points;
    const QRegularExpression pair(QStringLiteral(R"((-?[\d.eE+-]+) (-?[\d.eE+-]+))"));
    for (auto it = pair.globalMatch(wkt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        points.push_back(Point3D(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return points;
}

double snap(double value)
{
    // Multiples of 1/8 m enter the millimetre grid exactly.
    return std::round(value * 8.0) / 8.0;
}

// About 2000 km across with bays and headlands, 300 vertices, counter-clockwise.
PolyLine3D coastline()
{
    PolyLine3D line;
    constexpr int count = 300;
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * M_PI * i / count;
        const double r = 1.0e6
            * (1.0 + 0.08 * std::sin(7.0 * t) + 0.05 * std::cos(13.0 * t)
                + 0.02 * std::sin(29.0 * t));
        line.addPoint(Point3D(snap(2.0e6 + r * std::cos(t)), snap(6.0e6 + r * std::sin(t)), 10.0));
    }
    return line;
}

// A winding lane of 200 vertices across the coast, in and out several times.
PolyLine3D lane()
{
    PolyLine3D line;
    constexpr int count = 200;
    for (int i = 0; i < count; ++i) {
        const double x = 2.0e6 - 1.6e6 + 3.2e6 * i / (count - 1);
        const double y = 6.0e6 + 9.0e5 * std::sin(x / 1.7e5) + 1.0e5 * std::cos(x / 4.1e4);
        line.addPoint(Point3D(snap(x), snap(y)));
    }
    return line;
}

double sumOfLengths(const std::vector<PolyLine3D> &pieces)
{
    double sum = 0.0;
    for (const PolyLine3D &p : pieces)
        sum += p.length2D();
    return sum;
}

class GeosReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty())
            TVL_MISSING_TOOL("ogrinfo (gdal-bin) is not installed");
    }
};

const PolyLine3D squareA = lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
const PolyLine3D squareB = lineOf({ { 5, 5 }, { 15, 5 }, { 15, 15 }, { 5, 15 } });

} // namespace

TEST_F(GeosReferenceTest, SmallShapes)
{
    const PolyLine3D line = lineOf({ { -5, 5 }, { 15, 5 } });
    const PolyLine3D five = lineOf({ { 0, 0 }, { 2, 0 }, { 1, 1 }, { 2, 2 }, { 0, 2 } });
    auto geos = queryGeos(
        QStringLiteral("SELECT AsText(ST_Intersection(%1, %2)) AS overlap, "
                       "AsText(ST_Intersection(%1, %3)) AS inside, "
                       "AsText(ST_ConvexHull(%4)) AS hull")
            .arg(polygonWkt(squareA), polygonWkt(squareB), lineWkt(line), multiPointWkt(five)));
    ASSERT_EQ(geos[QStringLiteral("overlap")],
        QStringLiteral("POLYGON((10 10, 10 5, 5 5, 5 10, 10 10))"));
    EXPECT_TRUE(sameRing(
        squareA.clipPolygon(squareB).points(), wktPoints(geos[QStringLiteral("overlap")]), 0.0));

    EXPECT_EQ(geos[QStringLiteral("inside")], QStringLiteral("LINESTRING(0 5, 10 5)"));
    const std::vector<PolyLine3D> pieces = squareA.clipLineInside(line);
    ASSERT_EQ(pieces.size(), 1u);
    std::vector<Point3D> piece = pieces.front().points();
    const std::vector<Point3D> reference = wktPoints(geos[QStringLiteral("inside")]);
    ASSERT_EQ(reference.size(), 2u);
    if (piece.front().x != reference.front().x)
        std::swap(piece.front(), piece.back());
    EXPECT_EQ(piece.front().x, reference.front().x);
    EXPECT_EQ(piece.back().x, reference.back().x);

    EXPECT_EQ(geos[QStringLiteral("hull")], QStringLiteral("POLYGON((0 0, 0 2, 2 2, 2 0, 0 0))"));
    EXPECT_TRUE(sameRing(five.convexHull().points(), wktPoints(geos[QStringLiteral("hull")]), 0.0));
}

TEST_F(GeosReferenceTest, MitredGrowth)
{
    auto geos = queryGeos(QStringLiteral("SELECT BufferOptions_SetJoinStyle('MITRE') AS j, "
                                         "BufferOptions_SetMitreLimit(2.0) AS m, "
                                         "AsText(ST_Buffer(%1, 1)) AS grown")
                              .arg(polygonWkt(squareA)));
    PolyLine3D grown = squareA;
    grown.offsetPolygon(1.0);
    EXPECT_TRUE(sameRing(grown.points(), wktPoints(geos[QStringLiteral("grown")]), 1e-12))
        << geos[QStringLiteral("grown")].toStdString();
}

TEST_F(GeosReferenceTest, CoastlineAndLane)
{
    const PolyLine3D coast = coastline();
    const PolyLine3D path = lane();
    const PolyLine3D clip
        = lineOf({ { 1.7e6, 5.5e6 }, { 3.5e6, 5.5e6 }, { 3.5e6, 6.3e6 }, { 1.7e6, 6.3e6 } });
    auto geos = queryGeos(QStringLiteral("SELECT BufferOptions_SetJoinStyle('MITRE') AS j, "
                                         "BufferOptions_SetMitreLimit(2.0) AS m, "
                                         "ST_Area(%1) AS area, "
                                         "ST_NumGeometries(ST_Intersection(%1, %2)) AS parts, "
                                         "ST_Area(ST_Intersection(%1, %2)) AS clipped, "
                                         "ST_Area(ST_Buffer(%1, 5000)) AS grown, "
                                         "ST_Area(ST_Buffer(%1, -5000)) AS shrunk, "
                                         "ST_Area(ST_ConvexHull(%1)) AS hull, "
                                         "ST_Length(ST_Intersection(%1, %3)) AS inside, "
                                         "ST_Length(ST_Difference(%3, %1)) AS outside")
                              .arg(polygonWkt(coast), polygonWkt(clip), lineWkt(path)));
    ASSERT_FALSE(geos[QStringLiteral("area")].isEmpty()) << "ogrinfo gave no answer";
    const auto reference
        = [&geos](const char *name) { return geos[QString::fromLatin1(name)].toDouble(); };
    const auto expectRelative = [](double got, double expected, const char *what) {
        EXPECT_NEAR(got / expected, 1.0, 1e-9) << what << ": got " << got << ", GEOS " << expected
                                               << ", difference " << got - expected;
    };

    expectRelative(coast.area(), reference("area"), "area");
    ASSERT_EQ(geos[QStringLiteral("parts")], QStringLiteral("1"));
    expectRelative(coast.clipPolygon(clip).area(), reference("clipped"), "clipped area");

    PolyLine3D grown = coast;
    grown.offsetPolygon(5000.0);
    expectRelative(grown.area(), reference("grown"), "grown area");
    PolyLine3D shrunk = coast;
    shrunk.offsetPolygon(-5000.0);
    expectRelative(shrunk.area(), reference("shrunk"), "shrunk area");

    expectRelative(coast.convexHull().area(), reference("hull"), "convex hull area");

    const std::vector<PolyLine3D> inside = coast.clipLineInside(path);
    const std::vector<PolyLine3D> outside = coast.clipLineOutside(path);
    EXPECT_GE(inside.size(), 2u);
    expectRelative(sumOfLengths(inside), reference("inside"), "lane inside");
    expectRelative(sumOfLengths(outside), reference("outside"), "lane outside");
}
