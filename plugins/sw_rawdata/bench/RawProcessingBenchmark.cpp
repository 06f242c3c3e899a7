// Soundings per second of turning a raw file of 1000 pings x 512 beams (the flat-seabed
// recording of the tests) into a result file: the raw reader alone, the processing session with
// UseOneCore on and off, and adding the raw file to a new project through the SW_RawData
// plug-in beside the program. Per core divides by the pool threads the run may use. The files
// are made in $TVL_BENCH_DIR (default: the current folder).

#include "FlatSeabedSurvey.h"

#include "processing/ExporterTvlRes.h"
#include "processing/Processor.h"

#include "data/raw/RawDataMbe.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/ReaderFactory.h"
#include "mbeproc/MbeProcSettings.h"
#include "plugin/PluginCollection.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "util/ProgressDummy.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <cstdlib>
#include <memory>

namespace {

constexpr int pingCount = 1000;
constexpr int beamCount = 512;
constexpr double soundings = double(pingCount) * beamCount;

QString folder(const char *name)
{
    const char *dir = std::getenv("TVL_BENCH_DIR");
    const QString path = QDir(QString::fromLocal8Bit(dir != nullptr ? dir : ".")).absolutePath()
        + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(path);
    return path;
}

struct Inputs
{
    QString rawFile;
    QString configFile;
};

const Inputs &inputs()
{
    static const Inputs made = [] {
        Inputs in;
        const QString base = folder("rawdata_bench_source");
        in.rawFile = base + QStringLiteral("/line1.tvlraw");
        in.configFile = base + QStringLiteral("/survey.xml");
        if (!QFileInfo::exists(in.rawFile))
            FlatSeabedSurvey::writeRawFile(in.rawFile, pingCount, beamCount, 120.0, 30.0);
        FlatSeabedSurvey::writeConfiguration(in.configFile);
        return in;
    }();
    return made;
}

Tvl::MbeProc::MbeProcSettings settings(bool oneCore)
{
    Tvl::MbeProc::MbeProcSettings s;
    s.configFile = inputs().configFile;
    s.useOneCore = oneCore;
    s.soundVelocity.source = 0;
    return s;
}

void report(benchmark::State &state, double total, int cores)
{
    state.counters["soundings_per_second"]
        = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["soundings_per_second_per_core"]
        = benchmark::Counter(total / cores, benchmark::Counter::kIsRate);
}

// Every record decoded, the beams of the pings counted; nothing computed or written.
void BM_RawReaderOnly(benchmark::State &state)
{
    double total = 0.0;
    for (auto _ : state) {
        std::unique_ptr<Tvl::Decode::IRawDataReader> reader = Tvl::Decode::createRawDataReader(
            Tvl::Decode::detectFileType(inputs().rawFile), true);
        reader->open(inputs().rawFile);
        reader->setConfiguration(FlatSeabedSurvey::configuration());
        Tvl::Decode::RawReadResult batch;
        reader->readNext(batch);
        while (batch.status != Tvl::Decode::RawReadResult::StatusEnd) {
            for (const auto &item : batch.items)
                if (const auto *ping = dynamic_cast<const Tvl::Data::RawDataMbe *>(item.get()))
                    total += double(ping->beams().size());
            batch = Tvl::Decode::RawReadResult();
            reader->readNext(batch);
        }
        reader->close();
    }
    report(state, total, 1);
}

// The processing session into a result file; 1: UseOneCore.
void BM_ProcessingSession(benchmark::State &state)
{
    const bool oneCore = state.range(0) == 1;
    const QString out = folder("rawdata_bench_out");
    const QString result = out + QStringLiteral("/line1.tvlres");
    Tvl::MbeProc::MbeProcSettings s = settings(oneCore);
    s.outputFolder = out;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(result);
        state.ResumeTiming();
        auto exporter = std::make_shared<Tvl::MbeProc::ExporterTvlRes>(0, 0, false, QString());
        Tvl::MbeProc::Processor session(s, inputs().rawFile);
        session.addExporter(exporter);
        Tvl::Util::ProgressDummy progress;
        session.execute(progress);
        if (exporter->writtenFiles().isEmpty())
            state.SkipWithError("no result file was written");
    }
    QDir(out).removeRecursively();
    report(state, soundings * double(state.iterations()),
        oneCore ? 1 : QThread::idealThreadCount());
}

// The raw file added to a new project: processing through the plug-in, then the import.
void BM_AddRawFileToProject(benchmark::State &state)
{
    // The plug-in list looks beside the program, which the application object knows.
    static int argc = 1;
    static char name[] = "sw_rawdata_bench";
    static char *argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    plugins->loadPlugins(nullptr);
    if (plugins->rawDataIndex < 0) {
        state.SkipWithError("SW_RawData.so is not beside the benchmark");
        return;
    }
    const bool oneCore = state.range(0) == 1;
    const QString parent = folder("rawdata_bench_projects");
    for (auto _ : state) {
        state.PauseTiming();
        QDir(parent + QStringLiteral("/R")).removeRecursively();
        ProjectManagement project;
        AddFilesSetup setup;
        setup.parentFolder = parent;
        setup.projectName = QStringLiteral("R");
        setup.newProject = true;
        setup.rawData = true;
        setup.files = QStringList { inputs().rawFile };
        setup.procSettings = settings(oneCore);
        state.ResumeTiming();
        if (project.addFiles(setup, nullptr).status != 0)
            state.SkipWithError("the raw file was not imported");
        state.PauseTiming();
        project.closeProject();
        state.ResumeTiming();
    }
    QDir(parent).removeRecursively();
    report(state, soundings * double(state.iterations()),
        oneCore ? 1 : QThread::idealThreadCount());
}

} // namespace

BENCHMARK(BM_RawReaderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessingSession)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddRawFileToProject)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
