#include "geodesy/widgets/PolygonExporter.h"
#include "geodesy/GdalData.h"
#include "geodesy/widgets/IPolygonExportPrompts.h"
#include "util/areas/TvlGeometryCollection.h"

#include "testing/OgrInfo.h"
#include "testing/TestLines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;
using Tvl::Testing::lineOf;
using Tvl::Util::GeometryEntry;
using Tvl::Util::TvlGeometryCollection;

namespace {

// Answers the save dialog with a file and the filter entry of a driver's extension, and
// records every prompt.
class FakePrompts : public IPolygonExportPrompts
{
public:
    QString saveFileName(QWidget *, const QString &caption, const QString &start,
        const QString &filters, QString &selectedFilter) override
    {
        ++dialogs;
        seenCaption = caption;
        seenStart = start;
        seenFilters = filters;
        proposedFilter = selectedFilter;
        for (const QString &entry : filters.split(QStringLiteral(";;"))) {
            if (entry.endsWith(QStringLiteral("(*.") + extension + QLatin1Char(')')))
                selectedFilter = entry;
        }
        if (!filterOverride.isEmpty())
            selectedFilter = filterOverride;
        return answer;
    }
    void showCritical(QWidget *, const QString &text) override { criticals << text; }
    bool showSuccess(QWidget *, const QString &text) override
    {
        successes << text;
        return pressOpen;
    }
    void openFolder(const QUrl &folder) override { opened << folder; }

    QString answer;
    QString extension = QStringLiteral("dxf");
    QString filterOverride;
    bool pressOpen = false;
    int dialogs = 0;
    QString seenCaption, seenStart, seenFilters, proposedFilter;
    QStringList criticals, successes;
    QList<QUrl> opened;
};

GeometryEntry entry(
    int32_t id, const QString &name, Tvl::Math::PolyLine3D line, QColor color = Qt::green)
{
    GeometryEntry e;
    e.id = id;
    e.name = name;
    e.line = std::move(line);
    e.color = color;
    return e;
}

TvlGeometryCollection threeLines()
{
    TvlGeometryCollection collection;
    collection.append(
        entry(1, "square", lineOf({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 }, { 0, 4, 0 } })));
    collection.append(entry(2, "two", lineOf({ { 10, 10, 1 }, { 12, 10, 1 } })));
    collection.append(
        entry(3, "closed", lineOf({ { 0, 0, 5 }, { 1, 0, 5 }, { 1, 1, 5 }, { 0, 0, 5 } })));
    return collection;
}

class PolygonExporterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(initGdalData());
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    FakePrompts m_prompts;
};

} // namespace

TEST_F(PolygonExporterTest, NothingToExportShowsNoDialog)
{
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    QString file;
    QString driver = QStringLiteral("DXF");
    EXPECT_FALSE(exporter.exportCollection(TvlGeometryCollection(), file, driver));
    EXPECT_FALSE(exporter.exportEntries(threeLines(), { 7, 8 }, file, driver));
    EXPECT_EQ(m_prompts.dialogs, 0);
    EXPECT_TRUE(m_prompts.criticals.isEmpty());
}

TEST_F(PolygonExporterTest, DialogOffersTheWritableFormatsWithThePreferredOneSelected)
{
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    QString file;
    QString driver = QStringLiteral("DXF");
    EXPECT_FALSE(exporter.exportCollection(threeLines(), file, driver)); // cancelled
    EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(m_prompts.seenCaption, "Select a filename for the exported lines");
    EXPECT_EQ(m_prompts.seenStart, m_dir.filePath("ExportedPolygons"));
    EXPECT_EQ(m_prompts.proposedFilter, "AutoCAD DXF (*.dxf)");
    const QStringList filters = m_prompts.seenFilters.split(";;");
    EXPECT_TRUE(filters.contains("ESRI Shapefile (*.shp)")) << m_prompts.seenFilters.toStdString();
    EXPECT_EQ(filters.size(), exporter.filterDrivers().size());
    EXPECT_EQ(exporter.filterDrivers().value("AutoCAD DXF (*.dxf)"), "DXF");

    driver = QStringLiteral("GeoJSON");
    exporter.exportCollection(threeLines(), file, driver);
    EXPECT_TRUE(m_prompts.proposedFilter.isEmpty());
}

TEST_F(PolygonExporterTest, ClosesOpenRingsAndAddsTheExtension)
{
    m_prompts.answer = path("lines");
    m_prompts.pressOpen = true;
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    QString file;
    QString driver = QStringLiteral("DXF");
    ASSERT_TRUE(exporter.exportCollection(threeLines(), file, driver));
    EXPECT_EQ(file, path("lines.dxf"));
    EXPECT_EQ(driver, "DXF");
    EXPECT_EQ(m_prompts.successes,
        QStringList { "Exported file successfully.\nPress Open to view file in Explorer." });
    EXPECT_EQ(m_prompts.opened, QList<QUrl> { QUrl::fromLocalFile(m_dir.path()) });

    const QString listing = Testing::ogrInfo(file);
    const QStringList lines = Testing::ogrGeometries(listing).filter("LINESTRING");
    EXPECT_EQ(lines,
        (QStringList { "LINESTRING Z (0 0 0,4 0 0,4 4 0,0 4 0,0 0 0)",
            "LINESTRING Z (10 10 1,12 10 1)", "LINESTRING Z (0 0 5,1 0 5,1 1 5,0 0 5)" }));
    // Every line in the pen colour.
    EXPECT_EQ(Testing::ogrValues(listing, "Style").filter("PEN(").size(), 3);
    EXPECT_EQ(Testing::ogrValues(listing, "Style").filter("c:#ff0000").size(), 6);
}

TEST_F(PolygonExporterTest, WithoutClosingAndWithEntryColours)
{
    m_prompts.answer = path("lines.dat");
    m_prompts.extension = QStringLiteral("shp");
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    exporter.closeRings = false;
    exporter.useEntryColours = true;
    QString file;
    QString driver;
    const std::vector<ExportLine> lines = exporter.exportLines(threeLines(), nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line.count(), 4u);
    EXPECT_EQ(lines[0].colour, QColor(Qt::green));
    ASSERT_TRUE(exporter.exportEntries(threeLines(), { 1 }, file, driver));
    EXPECT_EQ(file, path("lines.dat")); // an extension stays
    EXPECT_EQ(driver, "ESRI Shapefile");
    EXPECT_EQ(Testing::ogrGeometries(Testing::ogrInfo(file)),
        QStringList { "LINESTRING Z (0 0 0,4 0 0,4 4 0,0 4 0)" });
}

TEST_F(PolygonExporterTest, GeographicFormatWithoutCrsWritesNothing)
{
    for (const char *extension : { "kml", "gml" }) {
        m_prompts.answer = path("geo");
        m_prompts.extension = QString::fromLatin1(extension);
        m_prompts.criticals.clear();
        PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
        QString file;
        QString driver;
        EXPECT_FALSE(exporter.exportCollection(threeLines(), file, driver));
        EXPECT_EQ(m_prompts.criticals,
            QStringList { "Project CRS is not set. Export format is in geographical coordinates, "
                          "this requires a datum conversion.\nPlease set the Project CRS in the "
                          "project properties first." });
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()) << extension;
    }
    EXPECT_TRUE(m_prompts.successes.isEmpty());
}

TEST_F(PolygonExporterTest, UnknownFilterReportsFailure)
{
    m_prompts.answer = path("lines");
    m_prompts.filterOverride = QStringLiteral("Something else (*.xyz)");
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    QString file;
    QString driver = QStringLiteral("DXF");
    EXPECT_FALSE(exporter.exportCollection(threeLines(), file, driver));
    EXPECT_TRUE(driver.isEmpty());
    EXPECT_EQ(m_prompts.criticals, QStringList { "Exporting Failed, reason unknown." });
}

TEST_F(PolygonExporterTest, DxfShapefileAndGeoPackageListTheSameVertices)
{
    PolygonExporter exporter(m_dir.path(), Qt::red, CRSDef(), nullptr, &m_prompts);
    const std::vector<ExportLine> lines = exporter.exportLines(threeLines(), nullptr);
    const QStringList expected { "LINESTRING Z (0 0 0,4 0 0,4 4 0,0 4 0,0 0 0)",
        "LINESTRING Z (10 10 1,12 10 1)", "LINESTRING Z (0 0 5,1 0 5,1 1 5,0 0 5)" };
    for (const auto &target : { std::make_pair("a.dxf", "DXF"),
             std::make_pair("a.shp", "ESRI Shapefile"), std::make_pair("a.gpkg", "GPKG") }) {
        ASSERT_EQ(
            PolygonExporter::writeLines(lines, path(target.first), target.second, CRSDef()), 0)
            << target.second;
        EXPECT_EQ(Testing::ogrGeometries(Testing::ogrInfo(path(target.first))).filter("LINESTRING"),
            expected)
            << target.second;
    }
    EXPECT_EQ(PolygonExporter::writeLines(lines, path("a.x"), "NoSuchDriver", CRSDef()), 1);
}
