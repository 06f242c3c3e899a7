/*
 * Runs the planned-line export in file formats 5, 8 and 9 on one three-vertex route and checks the
 * text it writes field by field. The fixture loads the GDAL data, exports into a temporary
 * directory and hands the file back split into lines, which the tests compare with the shared lat
 * and lon tables. Empty lists are exported too, to pin which leading lines remain when there is no
 * vertex. The last test uses coordinates that cannot be converted and expects a failure whose
 * message names the line.
 */
#include "planning/export/PlannedLineExportFormats.h"
#include "planning/lines/PlannedLineList.h"

#include "PlanningTestSupport.h"
#include "geodesy/GdalData.h"
#include "testing/TestLines.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PlanningTestSupport::bytesOf;
using PlanningTestSupport::listOf;
using PlanningTestSupport::plannedLine;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineExportSettings;
using Tvl::Testing::lineOf;

namespace {

// UTM 31 N; the geographic values of these points are GeographicLib's (GeoConvert), the
// convergence at the first -1.50016 degrees and the geodesic of the first leg 1852.352 m
// (GeoConvert -c, GeodSolve -i).
const double lat[] = { 51.99326309953225, 52.00990514819965, 52.01013972126553 };
// Entry k of lat and lon belongs to vertex k of threeWaypoints(), so moving a vertex there means
// recomputing both tables.
const double lon[] = { 1.09635631552730, 1.09564996911251, 1.11021175661984 };

class PlannedLineRouteExportTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Tvl::GDALWrapper::initGdalData()); }

    // Each call in a test writes to the same path, so a later export replaces the earlier file. A
    // failed export is reported here, and the caller still gets whatever the file holds.
    QStringList exported(int format, const Tvl::Planning::PlannedLineList &lines)
    {
        PlannedLineExportSettings settings;
        settings.fileFormat = format;
        settings.fileName = dir.filePath("route.txt");
        QString error;
        EXPECT_TRUE(Tvl::Planning::runPlannedLineExport(
            lines, {}, Tvl::Math::CRSDef(32631), settings, &error))
            << error.toStdString();
        const QString text = QString::fromUtf8(bytesOf(settings.fileName));
        // SkipEmptyParts below would hide a last line that lacks its line end, so the raw text is
        // checked first.
        EXPECT_TRUE(text.isEmpty() || text.endsWith("\r\n"));
        return text.split("\r\n", Qt::SkipEmptyParts);
    }

    // Due grid north 1852 m, then 1000 m east.
    Tvl::Planning::PlannedLineList threeWaypoints() const
    {
        return listOf({ plannedLine(
            1, "L", lineOf({ { 369300, 5762000 }, { 369300, 5763852 }, { 370300, 5763852 } })) });
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PlannedLineRouteExportTest, MavlinkWaypoints)
{
    const QStringList lines = exported(5, threeWaypoints());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString("QGC WPL 110"));
    EXPECT_EQ(lines[1], QString("0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1"));
    // Two lines come before the vertices, so vertex k is at lines[2 + k] with number k + 1; the
    // last one is lines[4] and starts with 3.
    for (int k = 0; k < 3; ++k) {
        const QStringList f = lines[2 + k].split('\t');
        ASSERT_EQ(f.size(), 12);
        EXPECT_EQ(f[0], QString::number(k + 1));
        EXPECT_EQ(
            f.mid(1, 7).join(','), QString("0,3,16,0.00000000,0.00000000,0.00000000,0.00000000"));
        // Rounding to nine decimals shifts a value by at most 5e-10 degrees, which the 2e-9
        // tolerance covers.
        EXPECT_EQ(f[8].section('.', 1).size(), 9);
        EXPECT_NEAR(f[8].toDouble(), lat[k], 2e-9);
        EXPECT_NEAR(f[9].toDouble(), lon[k], 2e-9);
        EXPECT_EQ(f[11], QString("1"));
    }
    EXPECT_EQ(exported(5, {}).size(), 2);
}

TEST_F(PlannedLineRouteExportTest, MaridanLegs)
{
    const QStringList lines = exported(8, threeWaypoints());
    ASSERT_EQ(lines.size(), 2);
    // Three vertices make two legs, and the end of one leg is the start of the next: lines[1] runs
    // from entry 1 to entry 2.
    for (int k = 0; k < 2; ++k) {
        const QStringList f = lines[k].split(',');
        ASSERT_EQ(f.size(), 8);
        EXPECT_EQ(f[0], QString("$PMARLINE"));
        EXPECT_NEAR(f[1].toDouble(), lat[k], 2e-9);
        EXPECT_NEAR(f[2].toDouble(), lon[k], 2e-9);
        EXPECT_NEAR(f[3].toDouble(), lat[k + 1], 2e-9);
        EXPECT_NEAR(f[4].toDouble(), lon[k + 1], 2e-9);
        EXPECT_EQ(f.mid(5).join(','), QString("0.000,0.00,0"));
    }
    // This format has no header, so an empty list gives an empty text.
    EXPECT_TRUE(exported(8, {}).isEmpty());
}

TEST_F(PlannedLineRouteExportTest, NavplannerLegs)
{
    const QStringList lines = exported(9, threeWaypoints());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString("Leg,to WP,Latitude,Longitude,Bearing,Distance"));
    // The first waypoint has no leg leading to it, so its leg number is empty.
    EXPECT_TRUE(lines[1].startsWith(",1, 51.99326")) << lines[1].toStdString();
    const QStringList first = lines[2].split(',');
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0] + "," + first[1], QString("1,2"));
    EXPECT_TRUE(first[2].startsWith(' '));
    EXPECT_NEAR(first[2].toDouble(), lat[1], 2e-9);
    EXPECT_EQ(first[4], QString("358.5")); // grid north at a convergence of -1.5
    // Distances are in units of 1852 m: 1852.352 / 1852 is 1.0002, written as 1.00.
    EXPECT_EQ(first[5], QString("1.00")); // 1852.35 m
    const QStringList second = lines[3].split(',');
    EXPECT_EQ(second[0] + "," + second[1], QString("2,3"));
    // The second leg runs grid east, so the same convergence gives 90 - 1.5.
    EXPECT_EQ(second[4], QString("88.5"));
    EXPECT_EQ(exported(9, {}).size(), 1);
}

TEST_F(PlannedLineRouteExportTest, AnUnconvertibleVertexFailsNamingItsLine)
{
    PlannedLineExportSettings settings;
    settings.fileFormat = 5;
    settings.fileName = dir.filePath("route.waypoints");
    QString error;
    const auto lines
        = listOf({ plannedLine(1, "Far", lineOf({ { 1e12, 1e12 }, { 2e12, 2e12 } })) });
    EXPECT_FALSE(
        Tvl::Planning::runPlannedLineExport(lines, {}, Tvl::Math::CRSDef(32631), settings, &error));
    EXPECT_TRUE(error.contains("Far")) << error.toStdString();
    EXPECT_TRUE(bytesOf(settings.fileName).isEmpty());
}
