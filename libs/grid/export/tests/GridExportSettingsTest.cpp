/*
 * The grid export settings are checked here as a record kept in an INI group, together with the
 * code that depends on them: output names per area, the choice of exporter by format name, the KML
 * overlay beside an image and the file suffix of an area. A recurring point is that a new record
 * and a stored record with missing keys do not have the same values. The overlay tests compare
 * with coordinates computed by independent tools.
 */
#include "decode/formats/FormatDef.h"
#include "grid/export/AreaFileSuffix.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/GridKmlOverlay.h"
#include "grid/export/IGridExporter.h"
#include "math/Rect2D.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Grid::Export::createGridExporter;
using Tvl::Grid::Export::GridExportSettings;
using Tvl::Grid::Export::GridKmlOverlay;

namespace {

// Replaces export.ini with one group holding the given lines. The QFile is closed as it goes out
// of scope, so the content is on disk before the caller opens the path with QSettings.
QString iniWith(const QTemporaryDir &dir, const QByteArray &lines)
{
    const QString path = dir.filePath(QStringLiteral("export.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("[ExportGridOptions]\n" + lines);
    return path;
}

} // namespace

// These are the values of a record that was not read from settings; several differ from what a
// stored record gets for a missing key, such as 9999 against 0 for NoDataValue.
TEST(GridExportSettingsTest, NewRecordDefaults)
{
    const GridExportSettings s;
    EXPECT_EQ(s.Attribute, 1);
    EXPECT_TRUE(s.ExportProjectGrid);
    EXPECT_EQ(s.GridCellSize, 1.0);
    EXPECT_EQ(s.CellAlignment, 1);
    EXPECT_EQ(s.NoDataValue, 9999.0);
    EXPECT_EQ(s.DecimalPrecision, 2);
    EXPECT_EQ(s.BackgroundColor, QColor(Qt::white));
    EXPECT_TRUE(s.ExportRGB);
    EXPECT_TRUE(s.ExportKML);
    EXPECT_EQ(s.LayerID2, -1);
    EXPECT_EQ(s.LayerIntensityID, -1);
    EXPECT_TRUE(s.ExportFilePerSelArea);
    EXPECT_EQ(s.userFormat(), nullptr);
}

TEST(GridExportSettingsTest, WithoutOutputFileNothingIsRead)
{
    QTemporaryDir dir;
    QSettings ini(iniWith(dir, "Attribute=7\nMultiplier=3\nFormat=PNG\n"), QSettings::IniFormat);
    GridExportSettings s;
    s.Format = QStringLiteral("GTiff");
    // Without an OutputFile key the group does not count as a stored record, so even the keys that
    // are present leave the object as it was.
    s.readSettings(ini);
    EXPECT_EQ(s.Attribute, 1);
    EXPECT_EQ(s.Multiplier, 1.0);
    EXPECT_EQ(s.Format, QStringLiteral("GTiff"));
}

TEST(GridExportSettingsTest, MissingKeysOfAStoredRecord)
{
    QTemporaryDir dir;
    QSettings ini(iniWith(dir, "OutputFile=/tmp/a.tif\n"), QSettings::IniFormat);
    GridExportSettings s;
    s.readSettings(ini);
    EXPECT_EQ(s.OutputFile, QStringLiteral("/tmp/a.tif"));
    // Once OutputFile is there, missing keys overwrite the defaults: cell size 1.0 becomes 0.0 and
    // precision 2 becomes 0. Multiplier, ExportKML, ExportFilePerSelArea and LayerID2 keep a
    // fallback other than zero or false.
    EXPECT_EQ(s.GridCellSize, 0.0);
    EXPECT_EQ(s.CellAlignment, 0);
    EXPECT_EQ(s.NoDataValue, 0.0);
    EXPECT_EQ(s.DecimalPrecision, 0);
    EXPECT_FALSE(s.ExportRGB);
    EXPECT_EQ(s.Multiplier, 1.0);
    EXPECT_EQ(s.Attribute, 0);
    EXPECT_FALSE(s.BackgroundColor.isValid());
    EXPECT_TRUE(s.ExportKML);
    EXPECT_TRUE(s.ExportFilePerSelArea);
    EXPECT_EQ(s.LayerID2, -1);
}

TEST(GridExportSettingsTest, StoredZeroMultiplierReadsAsOne)
{
    QTemporaryDir dir;
    QSettings ini(iniWith(dir, "OutputFile=x\nMultiplier=0\n"), QSettings::IniFormat);
    GridExportSettings s;
    // Starting from 5.0 shows that the 1.0 comes from reading the stored zero and is not left over
    // from the object.
    s.Multiplier = 5.0;
    s.readSettings(ini);
    EXPECT_EQ(s.Multiplier, 1.0);
}

TEST(GridExportSettingsTest, AreaIdsAreASetWrittenInOrder)
{
    QTemporaryDir dir;
    {
        // Unquoted commas make QSettings return a list of strings, whereas the text written back
        // is a single quoted string. Reading has to accept both forms.
        QSettings ini(iniWith(dir, "OutputFile=x\nSelectedAreaIDs=3,1,3\n"), QSettings::IniFormat);
        GridExportSettings s;
        s.readSettings(ini);
        EXPECT_EQ(s.SelectedAreaIDs, (std::set<int32_t> { 1, 3 }));
        s.writeSettings(ini);
        EXPECT_EQ(ini.value(QStringLiteral("ExportGridOptions/SelectedAreaIDs")).toString(),
            QStringLiteral("1,3"));
    }
    // A text value as QSettings writes it reads the same.
    QSettings ini(dir.filePath(QStringLiteral("export.ini")), QSettings::IniFormat);
    GridExportSettings again;
    again.readSettings(ini);
    EXPECT_EQ(again.SelectedAreaIDs, (std::set<int32_t> { 1, 3 }));
}

TEST(GridExportSettingsTest, WrittenRecordReadsBack)
{
    QTemporaryDir dir;
    GridExportSettings s;
    s.OutputFile = QStringLiteral("/data/out/grid.tif");
    s.Attribute = 10;
    s.Format = QStringLiteral("TARVELIN - XYZ");
    s.NoDataValue = -32767.0;
    s.BackgroundColor = QColor(10, 20, 30);
    s.LayerID2 = 1;
    s.OutputCRS = Tvl::Math::CRSDef(32631);
    s.ExportRGB = false;
    QSettings ini(dir.filePath(QStringLiteral("w.ini")), QSettings::IniFormat);
    s.writeSettings(ini);
    const QStringList keys = ini.allKeys();
    // A key added to or removed from writeSettings changes this count.
    EXPECT_EQ(keys.size(), 21);
    GridExportSettings r;
    r.readSettings(ini);
    EXPECT_EQ(r.OutputFile, s.OutputFile);
    EXPECT_EQ(r.Attribute, 10);
    EXPECT_EQ(r.Format, s.Format);
    EXPECT_EQ(r.NoDataValue, -32767.0);
    EXPECT_EQ(r.BackgroundColor, QColor(10, 20, 30));
    EXPECT_EQ(r.LayerID2, 1);
    EXPECT_EQ(r.OutputCRS, s.OutputCRS);
    EXPECT_FALSE(r.ExportRGB);
    // Not set above, so it shows that defaults are written as well: a missing key would read as 0.
    EXPECT_EQ(r.DecimalPrecision, 2);
}

TEST(GridExportSettingsTest, OutputFileNamePerArea)
{
    GridExportSettings s;
    s.OutputFile = QStringLiteral("D:/out/grid.tif");
    EXPECT_EQ(s.outputFileName(QStringLiteral("_North")), QStringLiteral("D:/out/grid_North.tif"));
    EXPECT_EQ(s.outputFileName(QString()), s.OutputFile);
    s.ExportFilePerSelArea = false;
    EXPECT_EQ(s.outputFileName(QStringLiteral("_A")), s.OutputFile);
    s.ExportFilePerSelArea = true;
    s.OutputFile = QStringLiteral("/x/grid.v2.xyz");
    // The suffix goes before the last dot, so "v2" stays part of the name; without a dot it goes
    // at the end.
    EXPECT_EQ(s.outputFileName(QStringLiteral("_A")), QStringLiteral("/x/grid.v2_A.xyz"));
    s.OutputFile = QStringLiteral("/x/grid");
    EXPECT_EQ(s.outputFileName(QStringLiteral("_A")), QStringLiteral("/x/grid_A"));
}

TEST(GridExportSettingsTest, UserFormatIsSharedAndGetsATerminator)
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Terminator.clear();
    format.Separator = QStringLiteral(";");
    GridExportSettings s;
    s.setUserFormat(format);
    ASSERT_NE(s.userFormat(), nullptr);
    // The cleared terminator is replaced when the format is set, so lines written with a user
    // format still end.
    EXPECT_EQ(s.userFormat()->Terminator, QStringLiteral("\r\n"));
    const GridExportSettings copy = s;
    // Compares the pointers, not the contents: copied settings refer to the same format object.
    EXPECT_EQ(copy.userFormat(), s.userFormat());
}

TEST(GridExportSettingsTest, ExporterByFormatName)
{
    struct Case
    {
        const char *name;
        bool exporter;
        int steps;
    };
    // The upper-case word is matched with regard to case, and not just at the start: the last name
    // is refused too, while the lower-case one passes as a driver name.
    const Case cases[] = {
        { "GTiff", true, 2 },
        { "PNG", true, 2 },
        { "tarvelin - xyz", true, 2 }, // lower case is a GDAL driver name
        { "TARVELIN - NONSENSE", false, 0 },
        { "MY TARVELIN", false, 0 },
    };
    for (const Case &c : cases) {
        const auto exporter = createGridExporter(QString::fromLatin1(c.name));
        // A fatal assertion, so that a missing exporter is not dereferenced below.
        ASSERT_EQ(exporter != nullptr, c.exporter) << c.name;
        if (exporter) {
            EXPECT_EQ(exporter->stepCount(), c.steps) << c.name;
        }
    }
}

TEST(GridKmlOverlayTest, NotWrittenWithoutCrsOrForKmlOutput)
{
    QTemporaryDir dir;
    GridExportSettings s;
    s.OutputFile = dir.filePath(QStringLiteral("grid.kml"));
    s.OutputCRS = Tvl::Math::CRSDef(32631);
    const Tvl::Math::Rect2D rect(500000, 5762000, 501000, 5761000);
    // The overlay of grid.kml would have the same name as the export itself, so nothing is
    // written.
    EXPECT_FALSE(GridKmlOverlay(s).write(QString(), rect));
    EXPECT_FALSE(QFile::exists(s.OutputFile));

    // From here on one condition at a time blocks the overlay: no CRS, the option switched off, a
    // null rectangle and an unbounded one. Each is set back before the next, so that it alone
    // causes the refusal.
    s.OutputFile = dir.filePath(QStringLiteral("grid.tif"));
    s.OutputCRS = Tvl::Math::CRSDef();
    EXPECT_FALSE(GridKmlOverlay(s).write(QString(), rect));
    s.OutputCRS = Tvl::Math::CRSDef(32631);
    s.ExportKML = false;
    EXPECT_FALSE(GridKmlOverlay(s).write(QString(), rect));
    s.ExportKML = true;
    EXPECT_FALSE(GridKmlOverlay(s).write(QString(), Tvl::Math::Rect2D()));
    Tvl::Math::Rect2D unbounded;
    unbounded.setUnbounded();
    EXPECT_FALSE(GridKmlOverlay(s).write(QString(), unbounded));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("grid.kml"))));
}

TEST(GridKmlOverlayTest, BoxOfTheEdgeMidpoints)
{
    QTemporaryDir dir;
    GridExportSettings s;
    s.OutputFile = dir.filePath(QStringLiteral("grid.tif"));
    s.OutputCRS = Tvl::Math::CRSDef(32631);
    // UTM 31N, centred on 602972.9817 5762100.4897 = 52 N 4.5 E (GeoConvert).
    const Tvl::Math::Rect2D rect(602472.9817, 5762600.4897, 603472.9817, 5761600.4897);
    ASSERT_TRUE(GridKmlOverlay(s).write(QStringLiteral("_A"), rect));
    QFile kml(dir.filePath(QStringLiteral("grid_A.kml")));
    ASSERT_TRUE(kml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kml.readAll());
    // The area suffix must appear in the image reference as well as in the overlay's own name, or
    // the overlay would point to a file of another name.
    EXPECT_TRUE(text.contains(QStringLiteral("<href>grid_A.tif</href>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<name>grid_A.kml</name>")));
    // Expected: each mid-point through cs2cs -f %.10f EPSG:32631 EPSG:4326.
    auto value = [&](const QString &tag) {
        const int at = text.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
        // Skips the tag name and its two brackets, 7 characters for "<north>"; the number ends at
        // the next opening bracket.
        const int from = at + tag.size() + 2;
        return text.mid(from, text.indexOf(QLatin1Char('<'), from) - from).toDouble();
    };
    // 1e-8 degrees of latitude is about a millimetre on the ground.
    EXPECT_NEAR(value(QStringLiteral("north")), 52.0044939350, 1e-8);
    EXPECT_NEAR(value(QStringLiteral("south")), 51.9955060604, 1e-8);
    EXPECT_NEAR(value(QStringLiteral("east")), 4.5072807458, 1e-8);
    EXPECT_NEAR(value(QStringLiteral("west")), 4.4927192155, 1e-8);
    // Convergence at 52 N 4.5 E is 1.182119276 degrees (GeoConvert -c); the transform finds it
    // numerically, well inside what a ground overlay can show.
    EXPECT_NEAR(value(QStringLiteral("rotation")), -1.182119276, 1e-5);
}

TEST(AreaFileSuffix, SafeNameOrTheId)
{
    using Tvl::Grid::Export::areaFileSuffix;
    EXPECT_EQ(areaFileSuffix(QStringLiteral("Berth 4"), 3), "_Berth 4");
    // Outer spaces and characters that file names cannot hold are dropped, while the space inside
    // "Berth 4" stays. If nothing is left, the ID makes the name, which keeps nameless areas
    // apart.
    EXPECT_EQ(areaFileSuffix(QStringLiteral(" a:b/c "), 3), "_abc");
    EXPECT_EQ(areaFileSuffix(QStringLiteral(":*?\"<>|/\\"), 12), "_NoName12");
    EXPECT_EQ(areaFileSuffix(QString(), 5), "_NoName5");
}
