// Time of the raster exports, which stage their files beside the target and move them in,
// beside a plain GDAL write of the same dataset to a file in the same folder. A 4000² Float32
// grid with a value in every cell goes through the grid exporter (GeoTIFF, BAG, Arc/Info ASCII
// of many small writes, Erdas Imagine); a 4000² ARGB image through the image exporter (PNG,
// JPEG). Counters, in seconds:
//   export_s  the whole export, the collection of cells from the grid included
//   write_s   the exporter's write to the disk (for images the whole export)
//   plain_s   the same dataset written by the driver straight to a plain file, same options
//   to_plain  write_s over plain_s
// The grid exporter bounds GDAL's block cache while it copies (see GridExporterGDAL) and the
// plain write does not: Imagine reads its blocks back for the statistics, so its to_plain also
// holds what that bound costs. Output goes to TVL_BENCH_DIR when set, else the temporary
// folder. Run it in a build without sanitizers for the figures a user would see.

#include "data/results/PingBeam.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/export/ImageExporter.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/GridExporterGDAL.h"
#include "math/CRSDef.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"

#include <benchmark/benchmark.h>

#include <cpl_string.h>
#include <gdal_priv.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Side = 4000;
constexpr double Left = 1000.0;
constexpr double Bottom = 2000.0;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A seabed of slopes and ripples: values of many digits, so that text formats write long rows
// and packed ones find little to pack.
double depthAt(int column, int row)
{
    return -20.0 - 0.002 * column - 3.0 * std::sin(column * 0.013) * std::cos(row * 0.017)
        - 0.37 * std::sin(row * 1.3 + column * 0.7);
}

Tvl::Grid::Grid &surveyGrid()
{
    static const std::unique_ptr<Tvl::Grid::Grid> grid = [] {
        auto made = std::make_unique<Tvl::Grid::Grid>(1.0);
        std::vector<Tvl::Data::PingBeam> row(Side);
        Tvl::Grid::Partition *hint = nullptr;
        for (int r = 0; r < Side; ++r) {
            for (int c = 0; c < Side; ++c) {
                row[size_t(c)].easting = Left + c + 0.5;
                row[size_t(c)].northing = Bottom + r + 0.5;
                row[size_t(c)].height = depthAt(c, r);
            }
            hint = made->layer(0)->addValues(row.data(), row.size(), hint);
        }
        return made;
    }();
    return *grid;
}

const QImage &surveyImage()
{
    static const QImage image = [] {
        QImage made(Side, Side, QImage::Format_ARGB32);
        for (int r = 0; r < Side; ++r) {
            auto *line = reinterpret_cast<QRgb *>(made.scanLine(r));
            for (int c = 0; c < Side; ++c) {
                const int shade = int(127.0 + 120.0 * std::sin(c * 0.013) * std::cos(r * 0.017));
                line[c] = qRgba(shade, (c * 7 + r) & 0xff, 255 - shade, 255);
            }
        }
        return made;
    }();
    return image;
}

// Notes when the exporter begins to write to the disk.
class WriteStart : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    void setText(const QString &text) override
    {
        if (text.contains(QLatin1String("Writing to Disk")))
            at = Clock::now();
    }
    bool isCancelled() override { return false; }
    Clock::time_point at;
};

// The written dataset read back whole into memory, to be written again as a plain file.
GDALDataset *inMemory(const QString &path)
{
    GDALDataset *read = GDALDataset::Open(QFile::encodeName(path).constData(), GDAL_OF_RASTER);
    if (read == nullptr)
        return nullptr;
    GDALDriver *mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDataset *copy = mem->CreateCopy("", read, FALSE, nullptr, nullptr, nullptr);
    GDALClose(read);
    return copy;
}

struct GridFormat
{
    const char *driver;
    const char *suffix;
};

double writePlain(GDALDataset *dataset, const char *driverName, const QString &path, char **options)
{
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName(driverName);
    const auto start = Clock::now();
    GDALDataset *copy = driver->CreateCopy(QFile::encodeName(path).constData(), dataset, FALSE,
        options, nullptr, nullptr);
    if (copy != nullptr)
        GDALClose(copy);
    return copy != nullptr ? secondsSince(start) : -1.0;
}


// Writes what the exporter wrote at exported again as a plain file and sets the counters;
// takes options.
void reportBesidePlain(benchmark::State &state, const QString &exported, const GridFormat &format,
    const QTemporaryDir &dir, char **options, double exportSeconds, double writeSeconds)
{
    GDALDataset *dataset = inMemory(exported);
    const double plainSeconds = dataset != nullptr
        ? writePlain(dataset, format.driver, dir.path() + QStringLiteral("/plain.") + QLatin1String(format.suffix), options)
        : -1.0;
    if (dataset != nullptr)
        GDALClose(dataset);
    CSLDestroy(options);
    state.counters["export_s"] = exportSeconds;
    state.counters["write_s"] = writeSeconds;
    state.counters["plain_s"] = plainSeconds;
    state.counters["to_plain"] = plainSeconds > 0.0 ? writeSeconds / plainSeconds : 0.0;
}

const GridFormat GridFormats[] = {
    { "GTiff", "tif" },
    { "BAG", "bag" },
    { "AAIGrid", "asc" },
    { "HFA", "img" },
};

void BM_GridExport(benchmark::State &state)
{
    const GridFormat &format = GridFormats[state.range(0)];
    state.SetLabel(format.driver);
    Tvl::Grid::Grid &grid = surveyGrid();
    QTemporaryDir dir(qEnvironmentVariable("TVL_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/raster-XXXXXX"));
    Tvl::Grid::Export::GridExportSettings settings;
    settings.OutputFile = dir.path() + QStringLiteral("/grid.") + QLatin1String(format.suffix);
    settings.Format = QLatin1String(format.driver);
    settings.ExportRGB = false;
    settings.ExportKML = false;
    // BAG takes no raster without a CRS.
    settings.OutputCRS = Tvl::Math::CRSDef(32631);
    const QList<Tvl::Math::PolyLine3D> area {
        Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(Left, Bottom + Side - 0.5, Left + Side - 0.5, Bottom)),
    };
    double exportSeconds = 0.0;
    double writeSeconds = 0.0;
    for (auto _ : state) {
        Tvl::Grid::Export::GridExporterGDAL exporter;
        exporter.init(settings, nullptr);
        WriteStart progress;
        const auto start = Clock::now();
        if (!exporter.run(grid, area, QString(), &progress)) {
            state.SkipWithError(exporter.errorText().toStdString().c_str());
            return;
        }
        exportSeconds = secondsSince(start);
        writeSeconds = std::chrono::duration<double>(Clock::now() - progress.at).count();
    }
    // The options the exporter hands every driver.
    char **options = nullptr;
    for (const QString &option : Tvl::Grid::Export::GridExporterGDAL::creationOptions(settings))
        options = CSLAddString(options, option.toUtf8().constData());
    reportBesidePlain(state, settings.OutputFile, format, dir, options, exportSeconds, writeSeconds);
}

const GridFormat ImageFormats[] = {
    { "PNG", "png" },
    { "JPEG", "jpg" },
};

void BM_ImageExport(benchmark::State &state)
{
    const GridFormat &format = ImageFormats[state.range(0)];
    state.SetLabel(format.driver);
    Tvl::GDALWrapper::registerGdalDrivers();
    const QImage &image = surveyImage();
    QTemporaryDir dir(qEnvironmentVariable("TVL_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/raster-XXXXXX"));
    const QString path = dir.path() + QStringLiteral("/image.") + QLatin1String(format.suffix);
    const Tvl::Math::OrientedBox2D box(Tvl::Math::Rect2D(Left, Bottom + Side, Left + Side, Bottom));
    double exportSeconds = 0.0;
    QStringList used;
    for (auto _ : state) {
        Tvl::GDALWrapper::ImageExporter exporter(&image, box, Tvl::Math::CRSDef(32631));
        exporter.driverName = QLatin1String(format.driver);
        exporter.writeKmlEnabled = false;
        const auto start = Clock::now();
        if (!exporter.exportTo(path, nullptr)) {
            state.SkipWithError(exporter.errorText().toStdString().c_str());
            return;
        }
        exportSeconds = secondsSince(start);
        used = exporter.usedCreationOptions();
    }
    char **options = nullptr;
    for (const QString &option : used)
        options = CSLAddString(options, option.toUtf8().constData());
    reportBesidePlain(state, path, format, dir, options, exportSeconds, exportSeconds);
}

} // namespace

BENCHMARK(BM_GridExport)->ArgName("format")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImageExport)->ArgName("format")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
