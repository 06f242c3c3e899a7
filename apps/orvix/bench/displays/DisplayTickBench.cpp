// Work per refresh tick of two displays, reported beside the tick intervals of 2, 5 and 10 Hz
// (500, 200 and 100 ms): the ping result display drawing the newest 512-beam ping of one to
// four systems in the aft view, and the echosounder worker answering a request with the tiles
// of one or two channels of 500 to 8000 samples (five new pings a channel per tick).

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "displays/echosounder/ESWidgetWorker.h"
#include "displays/pingresult/PingResultWidget.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "view/TvlProfilePlot.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Tvl::OrvixShared::OrvixMessage;

void report(benchmark::State &state, double seconds, int ticks)
{
    const double perTick = seconds / ticks;
    state.counters["tick_ms"] = perTick * 1000.0;
    state.counters["of_2Hz"] = perTick / 0.5;
    state.counters["of_5Hz"] = perTick / 0.2;
    state.counters["of_10Hz"] = perTick / 0.1;
}

OrvixMessage multibeamPing(int system, int number)
{
    auto p = std::make_shared<Tvl::Data::PingResult>();
    p->systemId = system;
    p->pingNumber = number;
    for (int i = 0; i < 512; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = -60.0 + 120.0 * i / 511.0;
        beam.height = -20.0 - 0.01 * (i % 17);
        beam.tvu = 0.1f;
        p->beams.push_back(beam);
    }
    p->updateBeamsFromHeader();
    return OrvixMessage(0, p);
}

void BM_PingDisplayTick(benchmark::State &state)
{
    const int systems = int(state.range(0));
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    for (int id = 1; id <= systems; ++id) {
        Tvl::SurveyConfig::SystemMultibeam mb;
        mb.setId(id);
        vehicle.getSystems().append(mb.clone());
    }
    config.vehicles.append(vehicle);
    Display::PingResultWidget display;
    Tvl::OrvixShared::GlobalSettings globals;
    display.initialise(Display::DisplayInit {true, config, globals, {}});
    display.resize(800, 500);
    display.show();
    int number = 0;
    double seconds = 0.0;
    int ticks = 0;
    for (auto _ : state) {
        std::vector<OrvixMessage> batch;
        for (int id = 1; id <= systems; ++id)
            batch.push_back(multibeamPing(id, ++number));
        const auto start = std::chrono::steady_clock::now();
        display.onDefaultContent(batch);
        display.plot()->replot(QCustomPlot::rpImmediateRefresh);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++ticks;
    }
    report(state, seconds, ticks);
}
BENCHMARK(BM_PingDisplayTick)->DenseRange(1, 4)->Iterations(40)->Unit(benchmark::kMillisecond);

OrvixMessage parsed(const std::shared_ptr<Tvl::Data::IRawData> &raw, int system, double t)
{
    raw->getSource().first = system;
    raw->setDecodedTime(t);
    return OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(raw));
}

void BM_EchogramReply(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const int samples = int(state.range(1));
    Display::ESWidgetWorker worker(10000);
    Display::sESSettings settings;
    settings.SbeSystem1 = 1;
    settings.SbeSystem2 = channels > 1 ? 2 : 0;
    for (int c = 0; c < 2; ++c) {
        settings.view.channels[size_t(c)].systemId = c + 1;
        settings.view.channels[size_t(c)].mappingGradient.setColorStopAt(0.0, Qt::black);
        settings.view.channels[size_t(c)].mappingGradient.setColorStopAt(1.0, Qt::yellow);
    }
    worker.answer(false, settings);
    double t = 1.0e9;
    double seconds = 0.0;
    int ticks = 0;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            t += 0.1;
            for (int system = 1; system <= channels; ++system) {
                worker.receiveMessage(parsed(std::make_shared<Tvl::Data::RawDataSbe>(), system, t));
                auto trace = std::make_shared<Tvl::Data::RawDataSbp>(system, 0);
                trace->setSampleFrequency(20000.0);
                trace->setSoundVelocity(1500.0);
                trace->samples().resize(size_t(samples));
                for (int j = 0; j < samples; ++j)
                    trace->samples()[size_t(j)] = float(j % 97);
                worker.receiveMessage(parsed(trace, system, t));
                auto ping = std::make_shared<Tvl::Data::PingResult>();
                ping->systemId = system;
                ping->time = t;
                ping->beams.resize(1);
                ping->beams[0].height = -20.0;
                ping->updateBeamsFromHeader();
                worker.receiveMessage(OrvixMessage(0, ping));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(worker.answer(false, settings));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++ticks;
    }
    report(state, seconds, ticks);
}
BENCHMARK(BM_EchogramReply)
    ->ArgsProduct({{1, 2}, {500, 2000, 8000}})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
