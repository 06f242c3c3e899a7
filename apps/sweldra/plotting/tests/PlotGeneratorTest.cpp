#include "PlotTestSupport.h"

#include "plotting/LayerCreator_Generic.h"
#include "plotting/PlotGenerator.h"
#include "util/ProgressDummy.h"
#include "view/colormaps/ColorMapCollection.h"

#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Tvl::Plotting;
using PlotTesting::flatGrid;
using PlotTesting::toolOutput;

namespace {

// 400 x 300 m at 1:10000 and 300 dpi around (500, 800): 473 x 355 pixels, a 40 x 30 mm page.
PlotDef sheet(const QString &name)
{
    PlotDef def;
    def.name = name;
    def.boundary.set(Tvl::Math::Point3D(500.0, 800.0, 0.0), 400.0, 300.0, 0.0);
    def.scale = 10000.0;
    def.dpi = 300.0;
    Tvl::View::LayerSettings grid;
    grid.Type = 1;
    grid.properties = { { "ActiveProperty", 1 }, { "CellSize", 1.0 }, { "HeightMin", -12.0 },
        { "HeightMax", -4.0 } };
    def.layers.append(grid);
    return def;
}

// The sheet with red contours of 1 m over the grid, for the vector formats.
PlotDef sheetWithContours(const QString &name)
{
    PlotDef def = sheet(name);
    Tvl::View::LayerSettings contours;
    contours.Type = 10;
    contours.properties = { { "CellAttribute", 1 }, { "CellSize", 1.0 }, { "Base", 0.0 },
        { "FixedInterval", 1.0 }, { "MinContourDimension", 0.0 }, { "IgnoreSmallContours", false },
        { "PenColor", QColor(Qt::red) } };
    def.layers.append(contours);
    return def;
}

class PlotGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_maps.addBuiltInColorMaps();
        m_provider.grid = flatGrid(300.0, 650.0, 400, 300, -10.0);
        m_options.outputFolder = m_dir.path();
    }

    int run(const PlotDefCollection &definitions)
    {
        PlotGenerator generator(&m_provider, m_options, definitions, &m_maps, Tvl::Math::CRSDef());
        Tvl::Util::ProgressDummy progress;
        return generator.generate(&progress);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    Tvl::View::ColorMapCollection m_maps;
    PlotTesting::FakeProvider m_provider;
    PlotOptions m_options;
};

class CancelAfter : public Tvl::Util::ProgressDummy
{
public:
    explicit CancelAfter(int texts)
        : m_left(texts)
    {
    }
    void setText(const QString &text) override
    {
        texts.append(text);
        if (--m_left <= 0)
            m_cancelled = true;
    }
    bool isCancelled() override { return m_cancelled; }
    bool setProgress(int) override { return m_cancelled; }
    QStringList texts;

private:
    int m_left;
    bool m_cancelled = false;
};

} // namespace

TEST_F(PlotGeneratorTest, GeoTiffAsGdalinfoReadsIt)
{
    PlotDefCollection definitions;
    definitions.append(sheet(QStringLiteral("Quay")));
    m_options.selectedPlotDefs = QStringList { "Quay" };
    ASSERT_EQ(run(definitions), 1);
    const QString info = toolOutput(QStringLiteral("gdalinfo"), { path("Quay.tif") });
    EXPECT_TRUE(info.contains("Size is 473, 355")) << info.toStdString();
    EXPECT_EQ(info.count(QRegularExpression("Band \\d Block=\\d+x\\d+ Type=Byte")), 4) << info.toStdString();
    EXPECT_TRUE(info.contains("COMPRESSION=LZW")) << info.toStdString();
    EXPECT_TRUE(info.contains("TIFFTAG_XRESOLUTION=300")) << info.toStdString();
    // The corners lie on the boundary: 473 pixels span exactly the 400 m.
    EXPECT_TRUE(info.contains(QRegularExpression("Upper Left\\s+\\(\\s*300\\.0+,\\s*950\\.0+\\)")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Lower Right\\s+\\(\\s*700\\.0+,\\s*650\\.0+\\)")))
        << info.toStdString();
    EXPECT_TRUE(QFile::exists(path("Quay.tfw")));
}

TEST_F(PlotGeneratorTest, PdfPageAndImageAsPopplerReadsThem)
{
    PlotDefCollection definitions;
    definitions.append(sheet(QStringLiteral("Quay")));
    m_options.outputFormat = PlotOptions::FormatPdf;
    m_options.selectedPlotDefs = QStringList { "Quay" };
    ASSERT_EQ(run(definitions), 1);
    const QString info = toolOutput(QStringLiteral("pdfinfo"), { path("Quay.pdf") });
    // 40 x 30 mm is 113.39 x 85.04 points; the page keeps whole points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+113(\\.\\d+)? x 85(\\.\\d+)? pts")))
        << info.toStdString();
    const QString images = toolOutput(QStringLiteral("pdfimages"), { "-list", path("Quay.pdf") });
    EXPECT_TRUE(images.contains(QRegularExpression("\\s473\\s+355\\s"))) << images.toStdString();
}

TEST_F(PlotGeneratorTest, MissingNamesTakeTheirPlaceInTheNumbering)
{
    PlotDefCollection definitions;
    definitions.append(sheet(QStringLiteral("A")));
    definitions.append(sheet(QStringLiteral("B")));
    m_options.selectedPlotDefs = QStringList { "A", "M", "B" };
    PlotGenerator generator(&m_provider, m_options, definitions, &m_maps, Tvl::Math::CRSDef());
    CancelAfter progress(1000);
    EXPECT_EQ(generator.generate(&progress), 2);
    EXPECT_TRUE(progress.texts.front().startsWith("Plotting 'A' [1/3] - "));
    EXPECT_TRUE(progress.texts.back().startsWith("Plotting 'B' [3/3] - "));
    EXPECT_TRUE(QFile::exists(path("A.tif")));
    EXPECT_TRUE(QFile::exists(path("B.tif")));
}

TEST_F(PlotGeneratorTest, OnlyFilesReallyWrittenCount)
{
    PlotDefCollection definitions;
    definitions.append(sheet(QStringLiteral("Quay")));
    m_options.selectedPlotDefs = QStringList { "Quay" };
    m_options.outputFolder = path("no/such/folder");
    for (int format = 1; format <= 4; ++format) {
        m_options.outputFormat = format;
        EXPECT_EQ(run(definitions), 0) << format;
    }
    m_options.outputFolder = m_dir.path();
    m_options.outputFormat = 9;
    EXPECT_EQ(run(definitions), 0);
}

TEST_F(PlotGeneratorTest, BadScaleAndUnsetBoundaryAreSkipped)
{
    PlotDefCollection definitions;
    PlotDef zero = sheet(QStringLiteral("Zero"));
    zero.scale = 0.0;
    PlotDef huge = sheet(QStringLiteral("Huge"));
    huge.scale = 100.0; // 47244 pixels wide
    PlotDef unset = sheet(QStringLiteral("Unset"));
    unset.boundary = PlotDef::defaultBoundary();
    for (const PlotDef &def : { zero, huge, unset })
        definitions.append(def);
    m_options.selectedPlotDefs = QStringList { "Zero", "Huge", "Unset" };
    EXPECT_EQ(run(definitions), 0);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PlotGeneratorTest, LayersSharingAKeyFetchOnce)
{
    PlotDef def = sheet(QStringLiteral("Quay"));
    def.layers.append(def.layers.at(0)); // the same cell size and grid flag
    Tvl::View::LayerSettings contours;
    contours.Type = 10;
    contours.properties = { { "CellSize", 5.0 } };
    def.layers.append(contours);
    PlotDefCollection definitions;
    definitions.append(def);
    m_options.selectedPlotDefs = QStringList { "Quay" };
    ASSERT_EQ(run(definitions), 1);
    EXPECT_EQ(m_provider.gridCalls, 2);
}

TEST_F(PlotGeneratorTest, CancelEndsTheRunBeforeTheOutput)
{
    PlotDefCollection definitions;
    for (const char *name : { "A", "B", "C" })
        definitions.append(sheet(QString::fromLatin1(name)));
    m_options.selectedPlotDefs = QStringList { "A", "B", "C" };
    PlotGenerator generator(&m_provider, m_options, definitions, &m_maps, Tvl::Math::CRSDef());
    // A: preparing, layer, output; B: preparing, then the layer's text cancels.
    CancelAfter progress(5);
    EXPECT_EQ(generator.generate(&progress), 1);
    EXPECT_TRUE(QFile::exists(path("A.tif")));
    EXPECT_FALSE(QFile::exists(path("B.tif")));
    EXPECT_FALSE(QFile::exists(path("C.tif")));
}

TEST_F(PlotGeneratorTest, SideFileCarriesTheSuffixTheFileNameDoesNot)
{
    PlotDef def = sheet(QStringLiteral("Quay"));
    Tvl::View::LayerSettings soundings;
    soundings.Type = 9;
    soundings.properties = { { "SelectMode", 10 }, { "SelectDistance", 50.0 },
        { "LabelHeightMode", 2 }, { "LabelHeight", 12.0 } };
    def.layers.append(soundings);
    PlotDefCollection definitions;
    definitions.append(def);
    m_options.selectedPlotDefs = QStringList { "Quay" };
    m_options.suffix = QStringLiteral("_s");
    m_options.suffixUsed = false;
    ASSERT_EQ(run(definitions), 1);
    EXPECT_TRUE(QFile::exists(path("Quay.tif")));
    QFile side(path("Quay_s.Soundings.txt"));
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    EXPECT_FALSE(side.readAll().isEmpty());
}

TEST_F(PlotGeneratorTest, SvgAndDxfFiles)
{
    PlotDefCollection definitions;
    definitions.append(sheetWithContours(QStringLiteral("Quay")));
    m_options.selectedPlotDefs = QStringList { "Quay" };
    m_options.outputFormat = PlotOptions::FormatSvg;
    ASSERT_EQ(run(definitions), 1);
    QFile svg(path("Quay.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<title>Quay</title>"));
    EXPECT_TRUE(text.contains("<desc>GR,CN (2)</desc>"));

    m_options.outputFormat = PlotOptions::FormatDxf;
    ASSERT_EQ(run(definitions), 1);
    const QString info = toolOutput(QStringLiteral("ogrinfo"), { "-al", "-so", path("Quay.dxf") });
    EXPECT_TRUE(info.contains(QRegularExpression("Feature Count: [1-9]"))) << info.toStdString();
}

// A plot file that cannot be written whole on a full disk leaves the plot of before and is
// named with the reason; one reported written reads back whole.
TEST_F(PlotGeneratorTest, APlotOnAFullDiskKeepsTheOldFileAndNamesIt)
{
    Tvl::Testing::FullDisk disk(path("disk"), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    PlotDefCollection definitions;
    definitions.append(sheetWithContours(QStringLiteral("Quay")));
    m_options.selectedPlotDefs = QStringList { "Quay" };
    m_options.outputFolder = disk.filePath(QString());
    // A whole file as a reference tool reads it.
    const auto readsWhole = [](int format, const QString &file) {
        switch (format) {
        case PlotOptions::FormatPdf:
            return toolOutput(QStringLiteral("pdfinfo"), { file }).contains(QStringLiteral("Pages:"));
        case PlotOptions::FormatSvg:
            return Tvl::Testing::fileBytes(file).trimmed().endsWith("</svg>");
        case PlotOptions::FormatGeoTiff:
            return toolOutput(QStringLiteral("gdalinfo"), { "-checksum", file })
                .contains(QStringLiteral("Size is 473, 355"));
        default:
            return toolOutput(QStringLiteral("ogrinfo"), { "-al", "-so", file })
                .contains(QRegularExpression(QStringLiteral("Feature Count: [1-9]")));
        }
    };
    const QByteArray old("an older plot");
    for (const int format : { int(PlotOptions::FormatPdf), int(PlotOptions::FormatSvg),
             int(PlotOptions::FormatGeoTiff), int(PlotOptions::FormatDxf) }) {
        SCOPED_TRACE(format);
        m_options.outputFormat = format;
        const QString file = m_options.outputFilePath(QStringLiteral("Quay"));
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            Tvl::Testing::putFileBytes(file, old);
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            PlotGenerator generator(&m_provider, m_options, definitions, &m_maps, Tvl::Math::CRSDef());
            Tvl::Util::ProgressDummy progress;
            const int produced = generator.generate(&progress);
            disk.makeRoom();
            if (produced == 1) {
                EXPECT_TRUE(readsWhole(format, file)) << "reported made, but not whole";
            } else {
                EXPECT_EQ(Tvl::Testing::fileBytes(file), old);
                const QString errors = generator.errors().join(QLatin1Char('\n'));
                EXPECT_TRUE(errors.contains(file + QStringLiteral(" could not be written: ")))
                    << errors.toStdString();
            }
            if (freeBytes == 0) {
                EXPECT_EQ(produced, 0);
            }
        }
        // Nothing of the attempts is left beside the plot.
        const QRegularExpression plotFiles(QStringLiteral("^Quay\\.(pdf|svg|tif|tfw|kml|dxf)$"));
        for (const QString &name : QDir(disk.filePath(QString()))
                                       .entryList(QDir::Files | QDir::Dirs | QDir::Hidden
                                           | QDir::NoDotAndDotDot))
            EXPECT_TRUE(plotFiles.match(name).hasMatch()) << name.toStdString();
        ASSERT_EQ(run(definitions), 1);
        EXPECT_TRUE(readsWhole(format, file));
    }
}

TEST(PlotGeneratorKinds, FactoryAndPlottableKinds)
{
    EXPECT_EQ(PlotGenerator::plottableLayerKinds(), (QList<int> { 1, 2, 3, 4, 5, 6, 8, 9, 10 }));
    EXPECT_NE(dynamic_cast<LayerCreator_Generic *>(PlotGenerator::createLayerCreator(7).get()), nullptr);
    EXPECT_EQ(dynamic_cast<LayerCreator_Generic *>(PlotGenerator::createLayerCreator(1).get()), nullptr);
}
