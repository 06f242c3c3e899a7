/*
 * Passes the geo-locator file, two planned-line files and the DXF export through one shared
 * full-disk check. Each saver is wrapped as a callback taking a path and a reason, so the loop
 * treats them alike. The data they write is built once beforehand, and the GDAL data is loaded
 * first because the export depends on it.
 */
#include "geodesy/GdalData.h"
#include "planning/export/PlannedLineExportFormats.h"
#include "planning/export/PlannedLineExportSettings.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLineList.h"

#include "PlanningTestSupport.h"
#include "testing/FullDisk.h"

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Testing::SaveOver;
using Tvl::Testing::saveOverOnFullDisks;

// Each saved over a file of known bytes on a full disk: the old file and a reason, or the new
// file whole; with room, the new file.
TEST(SaveOnFullDiskTest, PlanningSaversKeepTheOldFileOrWriteTheNewOneWhole)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    Tvl::GL::GeoLocCollection locators;
    Tvl::Planning::PlannedLineList lines;
    // The number of entries matters: each output must exceed the 4096 bytes asserted at the end,
    // so fewer or shorter entries could break the test.
    for (int i = 1; i <= 100; ++i) {
        Tvl::GL::GeoLocator item(QStringLiteral("locator %1").arg(i), 2, Point3D(1000.0 + i, 2000.0 - i, -i));
        item.setId(i);
        locators.add(item);
        Tvl::Math::PolyLine3D vertices;
        vertices.addPoint(Point3D(i, 0, 0));
        vertices.addPoint(Point3D(i, 100, 0));
        lines.addLine(PlanningTestSupport::plannedLine(i, QStringLiteral("line %1").arg(i), vertices),
            false);
    }
    // The callbacks hold locators and lines by reference, so both must outlive this table.
    const struct
    {
        const char *name;
        SaveOver save;
    } writers[] = {
        { "geo-locators",
            [&](const QString &path, QString *reason) { return locators.writeFile(path, reason); } },
        { "planned lines",
            [&](const QString &path, QString *reason) { return lines.writeFile(path, reason); } },
        { "planned lines, LNW",
            [&](const QString &path, QString *reason) {
                return lines.writeLnwFile(path, reason);
            } },
        // The export as the user runs it, through GDAL's drawing writer.
        { "planned lines, DXF export",
            [&](const QString &path, QString *reason) {
                // The export takes its path from the settings, so they are built anew for each
                // path the check passes in.
                Tvl::Planning::PlannedLineExportSettings settings;
                settings.fileFormat = 7;
                settings.fileName = path;
                return Tvl::Planning::runPlannedLineExport(lines, {}, {}, settings, reason);
            } },
    };
    for (const auto &writer : writers) {
        SCOPED_TRACE(writer.name);
        const QByteArray saved = saveOverOnFullDisks(writer.save, QStringLiteral("saved.txt"));
        EXPECT_GT(saved.size(), 4096) << "a page must not hold it, so that one free page fails";
    }
}
