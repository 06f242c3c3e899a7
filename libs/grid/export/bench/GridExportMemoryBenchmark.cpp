// Peak memory of a GDAL grid export beside the size of its in-memory raster, at 4000² and
// 8000² float cells, all but one no-data. As ENVI (gtiff:0) the file is raw floats, as large as
// the raster: the worst case for a copy of the file in memory; as GeoTIFF (gtiff:1) the cells
// are packed. Figures in MiB:
//   raster_MiB  the in-memory dataset (cells x 4 bytes)
//   peak_MiB    the process's peak resident memory during the export, above where it started
//   file_MiB    the size of the file written
// Run it in a build without sanitizers for figures a user would see (ASan adds an eighth for
// its shadow of what is touched).

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// VmRSS or VmHWM of this process, in bytes.
double residentBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size() + 1)) * 1024.0;
    }
    return 0.0;
}

// The peak resident memory starts again from what is resident now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_GridExportPeakMemory(benchmark::State &state)
{
    const int side = int(state.range(0));
    const bool tiff = state.range(1) != 0;
    constexpr double Mebibyte = 1024.0 * 1024.0;
    QTemporaryDir dir;
    Tvl::Grid::Grid grid;
    Tvl::Data::PingBeam beam;
    beam.easting = 1000.5;
    beam.northing = 2000.5;
    beam.height = -9.0;
    grid.layer(0)->addValue(beam);
    // The window spans side x side cells; all but one are no-data.
    const QList<Tvl::Math::PolyLine3D> area {
        Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(1000.0, 2000.0 + side - 0.5, 1000.0 + side - 0.5, 2000.0)),
    };
    Tvl::Grid::Export::GridExportSettings settings;
    settings.OutputFile = dir.filePath(tiff ? QStringLiteral("grid.tif") : QStringLiteral("grid.img"));
    settings.Format = tiff ? QStringLiteral("GTiff") : QStringLiteral("ENVI");
    settings.ExportRGB = false;
    settings.ExportKML = false;
    double peak = 0.0;
    for (auto _ : state) {
        auto exporter = Tvl::Grid::Export::createGridExporter(settings.Format);
        exporter->init(settings, nullptr);
        const double start = residentBytes("VmRSS:");
        resetPeak();
        if (!exporter->run(grid, area, QString(), nullptr)) {
            state.SkipWithError(exporter->errorText().toStdString().c_str());
            break;
        }
        peak = residentBytes("VmHWM:") - start;
    }
    state.counters["raster_MiB"] = double(side) * side * 4.0 / Mebibyte;
    state.counters["peak_MiB"] = peak / Mebibyte;
    state.counters["file_MiB"] = double(QFileInfo(settings.OutputFile).size()) / Mebibyte;
}

} // namespace

BENCHMARK(BM_GridExportPeakMemory)->ArgNames({ "side", "gtiff" })->ArgsProduct({ { 4000, 8000 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(1);
