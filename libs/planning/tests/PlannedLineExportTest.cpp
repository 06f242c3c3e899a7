/*
 * Covers what the export formats share and the files that several of them write. The format table
 * maps an id to a name, extension, filter and exporter, and runPlannedLineExport uses the id in
 * the settings to pick the format, applying line selection and run-in before writing. Small plans
 * go through that call into a temporary folder, and the result is compared byte by byte, read back
 * by the list, or listed through OGR. Failures are provoked with an unknown format, a missing
 * folder and a disk quota.
 */
#include "planning/export/IPlannedLineExporter.h"
#include "planning/export/PlannedLineExportFormats.h"
#include "planning/export/PlannedLineExportSettings.h"
#include "planning/lines/PlannedLineList.h"

#include "PlanningTestSupport.h"

#include "geodesy/GdalData.h"
#include "math/CRSDef.h"
#include "testing/DiskQuota.h"
#include "testing/OgrInfo.h"
#include "testing/TestLines.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using PlanningTestSupport::bytesOf;
using PlanningTestSupport::listOf;
using PlanningTestSupport::plannedLine;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineExportSettings;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

// The comparison is exact, since a route takes over the vertices without calculating new ones. The
// fatal count check leaves this helper before at(k) could run past the end, but the calling test
// carries on.
void expectRoute(const PolyLine3D &route, std::initializer_list<std::pair<double, double>> points)
{
    ASSERT_EQ(route.count(), points.size());
    uint32_t k = 0;
    for (const auto &[x, y] : points) {
        EXPECT_EQ(route.at(k).x, x) << k;
        EXPECT_EQ(route.at(k).y, y) << k;
        ++k;
    }
}

} // namespace

TEST(PlannedLineExportTest, FormatTable)
{
    using namespace Tvl::Planning;
    // The order counts as well as the content: 5 stands before 4.
    EXPECT_EQ(exportFormatIds(), QVector<int>({ 1, 3, 5, 4, 7, 8, 9 }));
    EXPECT_EQ(exportFormatName(6), QString("???"));
    EXPECT_EQ(exportFormatExtension(6), QString("txt"));
    EXPECT_EQ(exportFormatFilter(6, true), QString("*.txt"));
    EXPECT_EQ(exportFormatExtension(4), QString("bhv"));
    EXPECT_EQ(exportFormatFilter(3, true), QString("Hypack LNW Line File(*.lnw)"));
    EXPECT_TRUE(exportFormatHasSettingsDialog(4));
    EXPECT_TRUE(exportFormatIsRoute(9));
    EXPECT_FALSE(exportFormatIsRoute(7));
    // The exporter objects state their name and filters themselves, so they are held against the
    // table, which would otherwise be free to drift apart from them.
    for (const int id : { 1, 3, 7 }) {
        const auto exporter = createPlannedLineExporter(id);
        ASSERT_NE(exporter, nullptr) << id;
        EXPECT_EQ(exporter->formatId(), id);
        EXPECT_EQ(exporter->name(), exportFormatName(id));
        EXPECT_EQ(exporter->fileFilter(true), exportFormatFilter(id, true));
        EXPECT_EQ(exporter->fileFilter(false), exportFormatFilter(id, false));
    }
    EXPECT_EQ(createPlannedLineExporter(6), nullptr);
}

TEST(PlannedLineExportTest, DefaultFileNames)
{
    using namespace Tvl::Planning;
    QTemporaryDir dir;
    const QString documents
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/ExportedLines.";
    // Without a usable earlier name the default goes to the documents folder. That holds for an
    // empty name and for one whose folder does not exist.
    EXPECT_EQ(exportDefaultFileName(QString(), 4), documents + "bhv");
    EXPECT_EQ(exportDefaultFileName(dir.filePath("missing/plan.txt"), 3), documents + "lnw");
    // With an existing folder the base name is kept and the extension follows the format: plan.txt
    // and plan both become plan.lnw for format 3.
    EXPECT_EQ(exportDefaultFileName(dir.filePath("plan.txt"), 3), dir.filePath("plan.lnw"));
    EXPECT_EQ(exportDefaultFileName(dir.filePath("plan"), 3), dir.filePath("plan.lnw"));
}

TEST(PlannedLineExportTest, RouteJoinsTheNearerEnds)
{
    const PlannedLine a = plannedLine(1, "A", lineOf({ { 0, 0 }, { 100, 0 } }));
    // The route so far ends at (100,0). B starts 50 m from there and ends about 112 m away, so it
    // is added as drawn.
    const PolyLine3D forward = Tvl::Planning::IPlannedLineExporter::buildRoute(
        listOf({ a, plannedLine(2, "B", lineOf({ { 100, 50 }, { 0, 50 } })) }));
    expectRoute(forward, { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } });
    // B now runs the other way: its end (100,50) is the nearer one, so its vertices are added in
    // reverse and the route equals the one above. The line without vertices adds nothing.
    const PolyLine3D turned = Tvl::Planning::IPlannedLineExporter::buildRoute(
        listOf({ a, plannedLine(2, "B", lineOf({ { 0, 50 }, { 100, 50 } })),
            plannedLine(3, "Empty", PolyLine3D()) }));
    expectRoute(turned, { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } });
    // Both ends of C 50 m from the route's end: C keeps its direction.
    const PolyLine3D tie = Tvl::Planning::IPlannedLineExporter::buildRoute(
        listOf({ a, plannedLine(3, "C", lineOf({ { 100, 50 }, { 100, -50 } })) }));
    expectRoute(tie, { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 100, -50 } });
    EXPECT_TRUE(Tvl::Planning::IPlannedLineExporter::buildRoute(PlannedLineList()).isEmpty());
}

TEST(PlannedLineExportTest, SettingsRoundTrip)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    PlannedLineExportSettings record;
    // Nothing has been saved yet, and load reports that by returning false.
    EXPECT_FALSE(record.load(settings, "PlannedLineExportSettings"));
    record.useRunInOut = true;
    record.runInOutLength = 12.5;
    record.lineTransitionShape = 2;
    record.lineTransitionParam1 = 3.5;
    record.fileFormat = 4;
    record.fileName = "/tmp/x.bhv";
    record.lineSelection = 2;
    record.specificSettings.insert("Speed", 2.5);
    record.save(settings, "PlannedLineExportSettings");
    // The key names are checked by themselves, because a rename made in both save and load would
    // pass the round trip and still lose settings stored earlier.
    EXPECT_TRUE(settings.contains("PlannedLineExportSettings/LineTransitionShape"));
    EXPECT_TRUE(settings.contains("PlannedLineExportSettings/LineTransitionParam1"));

    PlannedLineExportSettings read;
    ASSERT_TRUE(read.load(settings, "PlannedLineExportSettings"));
    EXPECT_TRUE(read.useRunInOut);
    EXPECT_EQ(read.runInOutLength, 12.5);
    EXPECT_EQ(read.lineTransitionShape, 2);
    EXPECT_EQ(read.lineTransitionParam1, 3.5);
    EXPECT_EQ(read.fileFormat, 4);
    EXPECT_EQ(read.fileName, QString("/tmp/x.bhv"));
    EXPECT_EQ(read.lineSelection, 2);
    // Compared as text, which holds whether the store hands back a number or the string it was
    // written as.
    EXPECT_EQ(read.specificSettings.value("Speed").toString(), QString("2.5"));
}

TEST(PlannedLineExportTest, HypackLnwWithRunInAndOut)
{
    QTemporaryDir dir;
    // B has no vertices and is still exported: it counts in "LNS 2" and appears as "LIN 0" with
    // its name.
    const PlannedLineList lines
        = listOf({ plannedLine(1, "A", lineOf({ { 1000, 2000.5 }, { 1100, 2000 } })),
            plannedLine(2, "B", PolyLine3D()) });
    PlannedLineExportSettings settings;
    settings.fileFormat = 3;
    settings.fileName = dir.filePath("lines.lnw");
    QString error;
    // No selected ids and no CRS are passed: both lines are written all the same, and this format
    // puts out the coordinates as they are.
    ASSERT_TRUE(Tvl::Planning::runPlannedLineExport(lines, {}, {}, settings, &error))
        << error.toStdString();
    EXPECT_EQ(bytesOf(settings.fileName),
        QByteArray("LNS 2\r\nLIN 2\r\nPTS 1000.00 2000.50\r\nPTS 1100.00 2000.00\r\nLNN A\r\n"
                   "EOL\r\nLIN 0\r\nLNN B\r\nEOL\r\n"));

    // Writes over the file from the step above, so the comparison also shows that none of the
    // earlier content remains.
    ASSERT_TRUE(PlannedLineList().writeLnwFile(settings.fileName));
    EXPECT_EQ(bytesOf(settings.fileName), QByteArray("LNS 0\r\n"));

    settings.useRunInOut = true;
    // A negative length reaches outward at both ends: the line from 0 to 100 gains points at -50
    // and 150, and its "LIN" count rises from 2 to 4.
    settings.runInOutLength = -50.0;
    settings.lineSelection = PlannedLineExportSettings::SelectedLines;
    const PlannedLineList straight = listOf({ plannedLine(4, "S", lineOf({ { 0, 0 }, { 100, 0 } })),
        plannedLine(5, "Other", lineOf({ { 0, 9 }, { 1, 9 } })) });
    // The selection holds id 4 alone, so the line named Other must not appear and "LNS" is 1.
    ASSERT_TRUE(Tvl::Planning::runPlannedLineExport(straight, { 4 }, {}, settings, &error));
    EXPECT_EQ(bytesOf(settings.fileName),
        QByteArray("LNS 1\r\nLIN 4\r\nPTS -50.00 0.00\r\nPTS 0.00 0.00\r\nPTS 100.00 0.00\r\n"
                   "PTS 150.00 0.00\r\nLNN S\r\nEOL\r\n"));

    // The table has no exporter for this id, so the run fails.
    settings.fileFormat = 6;
    EXPECT_FALSE(Tvl::Planning::runPlannedLineExport(straight, {}, {}, settings, &error));
    settings.fileFormat = 3;
    settings.fileName = dir.filePath("missing/lines.lnw");
    // Cleared so that the text checked below can only come from this call and not from the unknown
    // format before it.
    error.clear();
    EXPECT_FALSE(Tvl::Planning::runPlannedLineExport(straight, {}, {}, settings, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PlannedLineExportTest, OwnFileUnderACsvName)
{
    QTemporaryDir dir;
    PlannedLineExportSettings settings;
    settings.fileFormat = 1;
    // The format number decides what is written, not the extension: the file has to read back as
    // the list's own format.
    settings.fileName = dir.filePath("export.csv");
    const PlannedLineList lines = listOf({ plannedLine(1, "A", lineOf({ { 1, 2 }, { 3, 4 } })) });
    // The error argument may be null.
    ASSERT_TRUE(Tvl::Planning::runPlannedLineExport(lines, {}, {}, settings, nullptr));
    PlannedLineList read;
    ASSERT_TRUE(read.readFile(settings.fileName));
    // A result of 0 means that no change flag is set between the two lists.
    EXPECT_EQ(read.compare(lines), 0);
    // The bytes ff fe are the little-endian UTF-16 byte order mark.
    EXPECT_EQ(bytesOf(settings.fileName).left(2), QByteArray("\xff\xfe"));
}

TEST(PlannedLineExportTest, DxfHoldsTheLineAndItsLabel)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    QTemporaryDir dir;
    PlannedLineExportSettings settings;
    settings.fileFormat = 7;
    settings.fileName = dir.filePath("lines.dxf");
    // The two heights differ, so a lost or shared z would show in the listing.
    const PlannedLineList lines
        = listOf({ plannedLine(1, "A", lineOf({ { 1000, 2000.5, 1 }, { 1100, 2000, 2 } })) });
    QString error;
    ASSERT_TRUE(Tvl::Planning::runPlannedLineExport(lines, {}, {}, settings, &error))
        << error.toStdString();
    const QString listing = Testing::ogrInfo(settings.fileName);
    EXPECT_TRUE(listing.contains("LINESTRING Z (1000.0 2000.5 1,1100 2000 2)"))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains("Text (String) = A")) << listing.toStdString();
}

// Every format over an earlier export, the quota of its folder reached part-way: the export
// fails with the system's reason and the earlier file stays as it was.
TEST(PlannedLineExportTest, AQuotaReachedPartWayIsNamedInEveryFormat)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    // The expected reason is taken from the system in the same way for the running locale, so the
    // test does not depend on the language of the message.
    const QString quotaText = QString::fromLocal8Bit(std::strerror(EDQUOT));
    // Coordinates that are valid in UTM zone 31 N, because the loop includes formats that convert
    // them to latitude and longitude.
    const PlannedLineList lines
        = listOf({ plannedLine(1, "A", lineOf({ { 500000, 5000000 }, { 500100, 5000000 } })),
            plannedLine(2, "B", lineOf({ { 500000, 5000050 }, { 500100, 5000050 } })) });
    const Tvl::Math::CRSDef utm(32631);
    for (const int id : Tvl::Planning::exportFormatIds()) {
        SCOPED_TRACE(id);
        // A new folder for each format, so one format's output does not count towards the quota of
        // the next.
        QTemporaryDir dir;
        PlannedLineExportSettings settings;
        settings.fileFormat = id;
        settings.fileName = dir.filePath("lines." + Tvl::Planning::exportFormatExtension(id));
        QString error;
        ASSERT_TRUE(Tvl::Planning::runPlannedLineExport(lines, {}, utm, settings, &error))
            << error.toStdString();
        const QByteArray earlier = bytesOf(settings.fileName);
        // The first export has to be longer than the 64 given to the quota below, or repeating it
        // might fit and never reach the limit.
        ASSERT_GT(earlier.size(), 64);
        {
            // The quota object lives for this block alone, so the file is read back after it is
            // gone.
            const Tvl::Testing::DiskQuota quota(dir.path(), 64);
            error.clear();
            EXPECT_FALSE(Tvl::Planning::runPlannedLineExport(lines, {}, utm, settings, &error));
        }
        EXPECT_TRUE(error.contains(quotaText)) << error.toStdString();
        // A writer that truncated the target before it failed would leave a shorter or empty file
        // here.
        EXPECT_EQ(bytesOf(settings.fileName), earlier);
    }
}
