// A DXF export of 2000 lines of 500 vertices (a million vertices, about 123 MiB) made by the
// vector exporter, which stages it beside the target and moves it in, beside the same lines
// written by GDAL's DXF driver straight into a plain file of the same folder, and made in
// memory and then written to a file whole. The counters "to_plain" and "to_memory" are the
// exporter's time over theirs (the staged run, last, reports them). Run it in a build without
// sanitizers for the figures a user would see.

#include "geodesy/GdalData.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/export/VectorExporter.h"
#include "math/PolyLine3D.h"

#include <benchmark/benchmark.h>

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

constexpr int Lines = 2000;
constexpr int Vertices = 500;

std::vector<Tvl::Math::PolyLine3D> surveyLines()
{
    std::vector<Tvl::Math::PolyLine3D> lines(Lines);
    for (int l = 0; l < Lines; ++l)
        for (int v = 0; v < Vertices; ++v)
            lines[size_t(l)].addPoint(Tvl::Math::Point3D(500000.0 + v * 0.731, 6000000.0 + l * 2.5, -12.0 - 0.001 * v));
    return lines;
}

double lastPlainSeconds = 0.0;
double lastMemorySeconds = 0.0;

// What the exporter writes per line (the line and its label), through GDAL at a plain path.
double writePlain(const QString &path, const std::vector<Tvl::Math::PolyLine3D> &lines, benchmark::State &state)
{
    const auto start = std::chrono::steady_clock::now();
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("DXF");
    GDALDataset *dataset = driver->Create(QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayer *layer = dataset->CreateLayer("point_out", nullptr, wkbLineString25D, nullptr);
    for (const Tvl::Math::PolyLine3D &line : lines) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetStyleString("PEN(c:#ff0000ff)");
        OGRLineString geometry;
        for (const Tvl::Math::Point3D &p : line.points())
            geometry.addPoint(p.x, p.y, p.z);
        feature.SetGeometry(&geometry);
        bool written = layer->CreateFeature(&feature) == OGRERR_NONE;
        feature.SetStyleString("LABEL(f:\"Arial\",s:1g,t:\"L1\",a:0,c:#ff0000ff)");
        OGRPoint label(line.at(0).x, line.at(0).y, line.at(0).z);
        feature.SetGeometry(&label);
        feature.SetFID(OGRNullFID);
        written = layer->CreateFeature(&feature) == OGRERR_NONE && written;
        if (!written) {
            state.SkipWithError("a feature was refused");
            break;
        }
    }
    GDALClose(dataset);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DxfPlainFile(benchmark::State &state)
{
    const auto lines = surveyLines();
    QTemporaryDir dir;
    for (auto _ : state) {
        lastPlainSeconds = writePlain(dir.filePath(QStringLiteral("plain.dxf")), lines, state);
        state.SetIterationTime(lastPlainSeconds);
    }
    state.counters["file_MiB"] = double(QFile(dir.filePath(QStringLiteral("plain.dxf"))).size()) / (1024.0 * 1024.0);
}

void BM_DxfInMemoryThenFile(benchmark::State &state)
{
    const auto lines = surveyLines();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory.dxf"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString memory = QStringLiteral("/vsimem/bench/memory.dxf");
        writePlain(memory, lines, state);
        vsi_l_offset length = 0;
        GByte *bytes = VSIGetMemFileBuffer(memory.toUtf8().constData(), &length, FALSE);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(reinterpret_cast<const char *>(bytes), qint64(length)) != qint64(length)
            || !file.flush() || ::fsync(file.handle()) != 0) {
            state.SkipWithError("cannot write the file");
            break;
        }
        file.close();
        VSIRmdirRecursive("/vsimem/bench");
        lastMemorySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(lastMemorySeconds);
    }
    state.counters["file_MiB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
}

void BM_DxfStagedExport(benchmark::State &state)
{
    const auto lines = surveyLines();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("staged.dxf"));
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Tvl::GDALWrapper::VectorExporter exporter { Tvl::Math::CRSDef() };
        if (!exporter.create(path, QStringLiteral("DXF"))) {
            state.SkipWithError("cannot create the export");
            break;
        }
        for (const Tvl::Math::PolyLine3D &line : lines)
            exporter.addLine(line, QStringLiteral("L1"), Qt::red);
        if (!exporter.close()) {
            state.SkipWithError(exporter.errorText().toStdString().c_str());
            break;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["file_MiB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    if (lastPlainSeconds > 0.0)
        state.counters["to_plain"] = seconds / lastPlainSeconds;
    if (lastMemorySeconds > 0.0)
        state.counters["to_memory"] = seconds / lastMemorySeconds;
}

} // namespace

BENCHMARK(BM_DxfPlainFile)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DxfInMemoryThenFile)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DxfStagedExport)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Tvl::GDALWrapper::initGdalData(); // DXF writing needs header.dxf and trailer.dxf
    Tvl::GDALWrapper::registerGdalDrivers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
