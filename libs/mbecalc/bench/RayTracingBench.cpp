#include "mbecalc/RayTracingModel.h"

#include "math/Point3D.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <benchmark/benchmark.h>

#include <cmath>

using Tvl::MbeCalc::RayTracingModel;

namespace {

// 50 samples down to 1000 m: a surface layer warming towards a thermocline,
// a sound-speed minimum near 400 m and a slow rise below.
Tvl::SurveyConfig::SvpProfile makeProfile()
{
    Tvl::SurveyConfig::SvpProfile profile;
    for (int i = 0; i < 50; ++i) {
        const double depth = 20.0 * i;
        const double velocity = 1480.0 + 25.0 * std::exp(-depth / 80.0)
            + 0.017 * std::fabs(depth - 400.0) + 0.3 * std::sin(i * 1.7);
        profile.addEntry({ depth, velocity });
    }
    return profile;
}

// One ping of 256 beams fanning from -75 to 75 degrees across the track,
// travel times for a flat seabed at the argument's depth: at 1000 m every
// beam crosses all 50 layers.
void BM_TracePing256Beams(benchmark::State &state)
{
    const double seabed = static_cast<double>(state.range(0));
    RayTracingModel model;
    model.setSingleProfile(makeProfile());
    model.prepare(0.0, Tvl::Math::Point3D(), 4.0, 1500.0);
    constexpr int beamCount = 256;
    double angles[beamCount];
    double times[beamCount];
    for (int i = 0; i < beamCount; ++i) {
        const double angle = -75.0 + 150.0 * i / (beamCount - 1);
        angles[i] = std::fabs(angle);
        times[i] = (seabed - 4.0) / std::cos(angle * 0.017453292519943295) / 1490.0;
    }
    for (auto _ : state) {
        for (int i = 0; i < beamCount; ++i) {
            double horizontal = 0.0;
            double depth = 0.0;
            model.traceRay(times[i], angles[i], horizontal, depth, false);
            benchmark::DoNotOptimize(horizontal);
            benchmark::DoNotOptimize(depth);
        }
    }
    state.SetItemsProcessed(state.iterations() * beamCount);
    state.counters["layers"] = model.container().boundaryCount();
}
BENCHMARK(BM_TracePing256Beams)->Arg(200)->Arg(1000);

// The per-ping preparation when the transducer depth changes every ping.
void BM_PrepareMovingTransducer(benchmark::State &state)
{
    RayTracingModel model;
    model.setSingleProfile(makeProfile());
    int ping = 0;
    for (auto _ : state) {
        const double depth = 4.0 + 0.01 * (ping++ % 100);
        benchmark::DoNotOptimize(model.prepare(0.0, Tvl::Math::Point3D(), depth, 1500.0));
    }
}
BENCHMARK(BM_PrepareMovingTransducer);

} // namespace
