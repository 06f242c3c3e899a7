// Latency of the online result handling: from a multibeam ping's arrival on
// the bus to its ping result on the bus, with the module in its own thread
// as in the program. Real time: 50 pings/s of 512 beams and navigation
// (position and motion) at 100 Hz for ten seconds. Each ping reaches the
// module 80 ms after its transmission, when its last echo is in and the
// navigation covering it has arrived, as from a sonar.
// The survey and the navigation items are those of the result-handling tests.

#include "bench/LatencyPercentile.h"
#include "ResultsTestSupport.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/raw/RawDataMbe.h"
#include "data/results/PingResult.h"
#include "modules/BusLifetime.h"
#include "modules/ModuleContainer.h"
#include "modules/ResultHandling.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int beamCount = 512;
constexpr int pingsPerSecond = 50;
constexpr int navigationPerSecond = 100;
constexpr double runSeconds = 10.0;
constexpr double pingOutputDelay = 0.08;
constexpr double streamEpoch = 1.7e9;

// North at 2 m/s from (1000, 5000) at the start of the stream.
Tvl::Data::IData_Ptr fixAt(double t)
{
    return ResultsTest::gridFix(t, 1000.0, 5000.0 + 2.0 * (t - streamEpoch), 0.0);
}

Tvl::Data::IData_Ptr motionAt(double t)
{
    return ResultsTest::motion(t, 1.0 * std::sin(t), 3.0 * std::sin(0.7 * t), 0.0);
}

Tvl::Data::IData_Ptr pingAt(double t, quint32 number, qint32 observationId)
{
    auto item = std::make_shared<Tvl::Data::RawDataMbe>(ResultsTest::multibeamId, observationId);
    item->setDecodedTime(t);
    item->setTimeTag(t + pingOutputDelay);
    item->setPingNumber(number);
    item->setSoundVelocity(1500.0);
    for (int i = 0; i < beamCount; ++i) {
        Tvl::Data::MbeBeam beam;
        beam.beamNumber = i + 1;
        beam.beamAngle = static_cast<float>(-65.0 + 130.0 * i / (beamCount - 1));
        beam.travelTime = 2.0 * 20.0 / 1500.0 / std::cos(beam.beamAngle * M_PI / 180.0);
        beam.intensity = 40.0f;
        item->beams().push_back(beam);
    }
    return item;
}

// Sends as a device host would.
class Feeder : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    Feeder() { messagePipe().attachModuleBroadcastOnly(this); }
    void send(const Tvl::Data::IData_Ptr &item)
    {
        sendMultiMessage(
            Tvl::OrvixShared::OrvixMultiMessage(99, QVector<Tvl::Data::IData_Ptr> { item }));
    }
};

// Notes when each ping result arrives; lives in a thread of its own.
class ResultClock : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    ResultClock() { messagePipe().attachModule(this, { 100 }); }
    void receiveMultiMessage(const Tvl::OrvixShared::OrvixMultiMessage &batch) override
    {
        const Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &item : batch.items()) {
            if (const auto *ping = dynamic_cast<const Tvl::Data::PingResult *>(item.get()))
                m_arrivals.emplace(ping->pingNumber, now);
        }
    }
    std::map<qint32, Clock::time_point> arrivals() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivals;
    }

private:
    mutable std::mutex m_mutex;
    std::map<qint32, Clock::time_point> m_arrivals;
};

void BM_PingToResultLatency(benchmark::State &state)
{
    for (auto _ : state) {
        BusLifetime::acquire();
        std::map<qint32, Clock::time_point> sent;
        std::map<qint32, Clock::time_point> arrived;
        {
            QThread clockThread;
            auto *resultClock = new ResultClock;
            resultClock->moveToThread(&clockThread);
            QObject::connect(&clockThread, &QThread::finished, resultClock, &QObject::deleteLater);
            clockThread.start();

            Feeder feeder;
            ModuleContainer modules;
            modules.createModule<ResultHandling>();

            const Tvl::SurveyConfig::SurveyConfiguration config = ResultsTest::makeSurvey();
            QByteArray xml;
            config.saveToByteArray(xml);
            const qint32 observationId = ResultsTest::bathymetryId(config);
            feeder.send(std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
                QStringLiteral("bench.tvlcfg"), xml, 1, -1));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));

            const Clock::time_point start = Clock::now();
            const int navigationTicks = static_cast<int>(runSeconds * navigationPerSecond);
            const int ticksPerPing = navigationPerSecond / pingsPerSecond;
            quint32 pingNumber = 0;
            for (int tick = 0; tick < navigationTicks; ++tick) {
                const Clock::time_point due = start + std::chrono::microseconds(tick * 10000);
                std::this_thread::sleep_until(due);
                const double t = streamEpoch + tick / double(navigationPerSecond);
                feeder.send(ResultsTest::rawData({ fixAt(t), motionAt(t) }));
                if (tick % ticksPerPing == 0 && t - pingOutputDelay > streamEpoch + 0.5) {
                    const auto message = ResultsTest::rawData(
                        { pingAt(t - pingOutputDelay, ++pingNumber, observationId) });
                    sent.emplace(static_cast<qint32>(pingNumber), Clock::now());
                    feeder.send(message);
                }
                QCoreApplication::processEvents();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            arrived = resultClock->arrivals();
            clockThread.quit();
            clockThread.wait();
        }
        BusLifetime::release();

        std::vector<double> latencies;
        for (const auto &entry : sent) {
            const auto found = arrived.find(entry.first);
            if (found != arrived.end())
                latencies.push_back(
                    std::chrono::duration<double, std::milli>(found->second - entry.second)
                        .count());
        }
        std::sort(latencies.begin(), latencies.end());
        const double median = latencyPercentile(latencies, 0.5);
        const double p99 = latencyPercentile(latencies, 0.99);
        state.counters["pings_sent"] = double(sent.size());
        state.counters["pings_published"] = double(latencies.size());
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        std::printf("ping to result: %zu of %zu pings published, median %.3f ms, 99th percentile "
                    "%.3f ms, max %.3f ms\n",
            latencies.size(), sent.size(), median, p99, latencies.empty() ? 0.0 : latencies.back());
    }
}

BENCHMARK(BM_PingToResultLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
