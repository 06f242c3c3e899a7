/*
 * Runs the behaviour file export on a small plan and compares the text it writes with values
 * worked out beforehand. The fixture turns a settings object into a map inside the export
 * settings, exports to its own temporary folder and splits the result into lines, which the tests
 * then address by index or by their points prefix. Other tests drive the exporter object directly,
 * where setSettings has to succeed before exportLines is called. The refusal tests also check that
 * no output was left on disk.
 */
#include "planning/export/MOOSBhvSettings.h"
#include "planning/export/PlannedLineExportFormats.h"
#include "planning/export/PlannedLineExportMOOSIvP.h"
#include "planning/lines/PlannedLineList.h"

#include "PlanningTestSupport.h"
#include "geodesy/GdalData.h"
#include "testing/TestLines.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PlanningTestSupport::bytesOf;
using PlanningTestSupport::listOf;
using PlanningTestSupport::plannedLine;
using Tvl::Planning::MOOSBhvSettings;
using Tvl::Planning::PlannedLineExportMOOSIvP;
using Tvl::Planning::PlannedLineExportSettings;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

// Two lines in UTM 31 N; the route runs (500000,5762000), (500100,5762000),
// (500100,5762050), (500000,5762050). Expected local values from cs2cs and proj
// (PROJ 9.1): latitude 0, longitude 0 is 166021.4431 E, 0 N in the zone; the first
// vertex is 52.008647384337 N, 3 E; the orthographic grid around it puts the others at
// (100.04, 0), (100.04, 50.02) and (0, 50.02).
PlannedLineList twoLines()
{
    // L1 ends at (500100,5762000), 50 m from the start of L2 and about 112 m from its end, so
    // joining the nearer ends keeps both lines in their drawn direction.
    return listOf({ plannedLine(1, "L1", lineOf({ { 500000, 5762000 }, { 500100, 5762000 } })),
        plannedLine(2, "L2", lineOf({ { 500100, 5762050 }, { 500000, 5762050 } })) });
}

class MOOSBhvExportTest : public testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a missing data folder shows
    // up here and not as wrong coordinates further on.
    void SetUp() override { ASSERT_TRUE(Tvl::GDALWrapper::initGdalData()); }

    // The settings travel as a map, as they do in the export record, so each export made through
    // this helper also exercises toMap.
    PlannedLineExportSettings settingsWith(const MOOSBhvSettings &moos) const
    {
        PlannedLineExportSettings settings;
        settings.fileFormat = 4;
        settings.fileName = dir.filePath("plan.bhv");
        settings.specificSettings = moos.toMap();
        return settings;
    }

    // Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void. After
    // a failed export the caller still gets a list, so callers check its size before indexing.
    QStringList exported(const MOOSBhvSettings &moos, const PlannedLineList &lines)
    {
        QString error;
        EXPECT_TRUE(Tvl::Planning::runPlannedLineExport(
            lines, {}, Tvl::Math::CRSDef(32631), settingsWith(moos), &error))
            << error.toStdString();
        const QString text = QString::fromUtf8(bytesOf(dir.filePath("plan.bhv")));
        // The text ends with a line break, so the split yields one empty element at the end:
        // "a\r\nb\r\n" gives "a", "b" and "". Dropping it makes the list size equal to the number
        // of lines.
        EXPECT_TRUE(text.endsWith("\r\n"));
        QStringList lines_ = text.split("\r\n");
        lines_.removeLast();
        return lines_;
    }

    // Counts matching lines from 0: the route's points are number 0 and those of the return are
    // number 1. When there are too few matches the null string makes the caller's comparison fail.
    static QString pointsLine(const QStringList &lines, int which)
    {
        int seen = 0;
        for (const QString &line : lines) {
            // The counter sits behind the && and so advances on matching lines alone. The prefix
            // is 11 characters long, which is where mid(11) starts.
            if (line.startsWith("  points = ") && seen++ == which)
                return line.mid(11);
        }
        return QString();
    }

    // GoogleTest builds a new fixture for each test, so no test sees a plan.bhv left by another
    // one.
    QTemporaryDir dir;
};

} // namespace

TEST(MOOSBhvSettingsTest, MapKeepsEveryFieldAndTextsConvert)
{
    // The values differ from the defaults, so a field that got lost on the way would come back as
    // its default and be noticed.
    MOOSBhvSettings changed;
    changed.coordinateCRS = 3;
    changed.RefPointSameAsfirstWayPoint = true;
    changed.RefPosLatitude = 52.5;
    changed.RefPosLongitude = -3.25;
    changed.Speed = 1.5;
    changed.CaptureRadius = 4;
    changed.SlipRadius = 16;
    changed.Lead = 11;
    changed.LeadDamper = 3;
    changed.missionEndAction = 3;
    const QVariantMap map = changed.toMap();
    EXPECT_EQ(map.size(), 10);
    EXPECT_EQ(map.value("coordinateCRS").type(), QVariant::Int);
    EXPECT_EQ(map.value("RefPointSameAsfirstWayPoint").type(), QVariant::Bool);
    EXPECT_EQ(map.value("LeadDamper").type(), QVariant::Double);

    // As they come back from a settings file: texts.
    QVariantMap texts;
    // toString turns 3 into "3", 52.5 into "52.5" and true into "true", so fromMap has to parse
    // the texts instead of relying on the variant's type.
    for (auto it = map.begin(); it != map.end(); ++it)
        texts.insert(it.key(), it.value().toString());
    MOOSBhvSettings read;
    read.fromMap(texts);
    EXPECT_EQ(read.coordinateCRS, 3);
    EXPECT_TRUE(read.RefPointSameAsfirstWayPoint);
    EXPECT_DOUBLE_EQ(read.RefPosLatitude, 52.5);
    EXPECT_DOUBLE_EQ(read.RefPosLongitude, -3.25);
    EXPECT_DOUBLE_EQ(read.CaptureRadius, 4);
    EXPECT_DOUBLE_EQ(read.SlipRadius, 16);
    EXPECT_DOUBLE_EQ(read.Lead, 11);
    EXPECT_DOUBLE_EQ(read.LeadDamper, 3);
    EXPECT_EQ(read.missionEndAction, 3);

    // The object still holds the values read above. Keys absent from the new map fall back to
    // their defaults and do not keep the old value: CaptureRadius goes from 4 to 3, coordinateCRS
    // from 3 to 1.
    read.fromMap({ { "Speed", QString("4.5") } });
    EXPECT_DOUBLE_EQ(read.Speed, 4.5);
    EXPECT_EQ(read.coordinateCRS, 1);
    EXPECT_FALSE(read.RefPointSameAsfirstWayPoint);
    EXPECT_DOUBLE_EQ(read.CaptureRadius, 3.0);
    EXPECT_DOUBLE_EQ(read.SlipRadius, 15.0);
    EXPECT_DOUBLE_EQ(read.Lead, 10.0);
    EXPECT_DOUBLE_EQ(read.LeadDamper, 2.0);
    EXPECT_EQ(read.missionEndAction, 2);
}

TEST_F(MOOSBhvExportTest, DefaultsWriteTheWholeFileAroundLatitudeAndLongitudeZero)
{
    const QStringList lines = exported(MOOSBhvSettings(), twoLines());
    ASSERT_EQ(lines.size(), 65);
    EXPECT_EQ(lines[0], "// File: plan.bhv");
    EXPECT_EQ(lines[1], "// Project Name: MOOS-IvP");
    EXPECT_EQ(lines[2], "// Line Plan Name: Tarvelin-L1-NoCoorConv");
    // The time of writing changes from run to run, so the text after the 14-character label is
    // only required to parse as a date and time.
    EXPECT_TRUE(QDateTime::fromString(lines[3].mid(14), "dd/MM/yyyy hh:mm:ss").isValid())
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], "// LatOrigin =  0.0000000000");
    EXPECT_EQ(lines[5], "// LongOrigin =  0.0000000000");
    EXPECT_EQ(lines[7], "//" + QString(46, '-'));
    EXPECT_EQ(lines[9], "\tinitialize   DEPLOY = false");
    EXPECT_EQ(lines[12], "//" + QString(46, '-'));
    EXPECT_EQ(lines[29], "  lead = 10.00");
    EXPECT_EQ(lines[30], "  lead_damper = 2.00");
    EXPECT_EQ(lines[32], "  speed = 2.00");
    EXPECT_EQ(lines[34], "  capture_radius = 3.00");
    EXPECT_EQ(lines[35], "  slip_radius = 15.00");
    // Eastings are taken relative to the reference at latitude 0, longitude 0: 500000 -
    // 166021.4431 = 333978.5569, written as 333978.56. The reference northing is 0, so the
    // northings stay unchanged.
    EXPECT_EQ(lines[38],
        "  points = 333978.56,5762000.00 : 334078.56,5762000.00 : 334078.56,5762050.00 : "
        "333978.56,5762050.00");
    EXPECT_EQ(lines[47], "//" + QString(41, '-'));
    EXPECT_EQ(lines[50], "  name = waypt_return");
    EXPECT_EQ(lines[60], "  speed = 2.00");
    // By default the mission ends at the reference point, which is the origin of the local system,
    // not at the first waypoint.
    EXPECT_EQ(lines[63], "  points = 0.00,0.00");
    EXPECT_EQ(lines[64], "}");
    // The text carries no UTF-8 byte order mark.
    EXPECT_FALSE(bytesOf(dir.filePath("plan.bhv")).startsWith("\xef\xbb\xbf"));
}

TEST_F(MOOSBhvExportTest, WaypointSystemsAroundTheFirstWaypoint)
{
    struct Case
    {
        int system;
        const char *points;
        const char *tag;
    };
    // Systems 1 and 2 agree because the route already lies in the UTM zone of its reference, so
    // the tag alone tells them apart. System 3 measures true distances: on the central meridian at
    // 3 E the UTM scale is 0.9996, so 100 m of grid becomes 100 / 0.9996 = 100.04 and 50 m becomes
    // 50.02.
    const Case cases[] = {
        { 1, "0.00,0.00 : 100.00,0.00 : 100.00,50.00 : 0.00,50.00", "NoCoorConv" },
        { 2, "0.00,0.00 : 100.00,0.00 : 100.00,50.00 : 0.00,50.00", "AutoUTM" },
        { 3, "0.00,0.00 : 100.04,0.00 : 100.04,50.02 : 0.00,50.02", "LocalTrueGrid" },
    };
    for (const Case &c : cases) {
        MOOSBhvSettings moos;
        moos.coordinateCRS = c.system;
        // Puts the origin on the first route vertex, which is why the points start at 0.00,0.00 in
        // each system and the header shows that vertex in degrees.
        moos.RefPointSameAsfirstWayPoint = true;
        const QStringList lines = exported(moos, twoLines());
        ASSERT_EQ(lines.size(), 65) << c.system;
        EXPECT_EQ(pointsLine(lines, 0), c.points) << c.system;
        EXPECT_EQ(lines[2], QString("// Line Plan Name: Tarvelin-L1-") + c.tag);
        EXPECT_EQ(lines[4], "// LatOrigin =  52.0086473843") << c.system;
        EXPECT_EQ(lines[5], "// LongOrigin =  3.0000000000") << c.system;
    }
}

TEST_F(MOOSBhvExportTest, MissionEndPoint)
{
    // Action 3 ends at the last route vertex: (500000,5762050) less the reference (500000,5762000)
    // is (0,50). The others give the origin here, since reference and first waypoint coincide; 7
    // covers a number outside 1 to 3.
    const struct
    {
        int action;
        const char *point;
    } cases[] = { { 1, "0.00,0.00" }, { 2, "0.00,0.00" }, { 3, "0.00,50.00" }, { 7, "0.00,0.00" } };
    for (const auto &c : cases) {
        MOOSBhvSettings moos;
        moos.RefPointSameAsfirstWayPoint = true;
        moos.missionEndAction = c.action;
        EXPECT_EQ(pointsLine(exported(moos, twoLines()), 1), c.point) << c.action;
    }
    // With the reference away from the route, returning to it differs from the first waypoint.
    MOOSBhvSettings moos;
    moos.missionEndAction = 1;
    EXPECT_EQ(pointsLine(exported(moos, twoLines()), 1), "333978.56,5762000.00");
}

TEST_F(MOOSBhvExportTest, NothingToExportWritesNothing)
{
    PlannedLineExportMOOSIvP exporter;
    ASSERT_TRUE(exporter.setSettings(Tvl::Math::CRSDef(32631), settingsWith(MOOSBhvSettings())));
    EXPECT_FALSE(exporter.exportLines(PlannedLineList()));
    // One line without vertices is enough to refuse the export, even though the line after it is
    // good. The list made by twoLines() is a temporary that lives until the end of this statement,
    // long enough for its line to be used.
    PlannedLineList noVertices = listOf({ plannedLine(1, "E", {}), *twoLines().lineAt(0) });
    EXPECT_FALSE(exporter.exportLines(noVertices));
    // Checked after both refusals, so neither may have created the file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plan.bhv")));
}

TEST_F(MOOSBhvExportTest, AVertexThatDoesNotConvertFailsNamingItsLine)
{
    PlannedLineExportMOOSIvP exporter;
    ASSERT_TRUE(exporter.setSettings(Tvl::Math::CRSDef(32631), settingsWith(MOOSBhvSettings())));
    PlannedLineList lines = twoLines();
    // Id 0 together with true lets the list assign a free id. The line goes last, so two lines
    // that convert come before the failure, and still nothing may be written.
    lines.addLine(plannedLine(0, "Far", lineOf({ { 1e12, 1e12 }, { 2e12, 2e12 } })), true);
    EXPECT_FALSE(exporter.exportLines(lines));
    EXPECT_TRUE(exporter.errorString().contains("Far"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plan.bhv")));
}

TEST_F(MOOSBhvExportTest, SettingsComeFromTheSpecificMap)
{
    PlannedLineExportMOOSIvP exporter;
    PlannedLineExportSettings settings = settingsWith(MOOSBhvSettings());
    // Replaces the whole map. One value is a text and the other a number, and both forms have to
    // be understood.
    settings.specificSettings = { { "Speed", QString("4.5") }, { "coordinateCRS", 2 } };
    ASSERT_TRUE(exporter.setSettings(Tvl::Math::CRSDef(32631), settings));
    EXPECT_DOUBLE_EQ(exporter.moosSettings().Speed, 4.5);
    // The last part of the name follows coordinateCRS: 2 gives AutoUTM, as in the header written
    // by an export.
    EXPECT_EQ(exporter.linePlanName(twoLines()), "Tarvelin-L1-AutoUTM");
    EXPECT_TRUE(exporter.hasSettingsDialog());
    EXPECT_TRUE(exporter.exportsRoute());
    EXPECT_EQ(exporter.formatId(), 4);
    EXPECT_EQ(exporter.fileFilter(true), "MOOS IvP Behaviour File(*.bhv)");
}
