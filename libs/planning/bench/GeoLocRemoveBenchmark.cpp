// Removing the selected geo-locators, every second of 5,000, 50,000 and 200,000, as Remove does in
// the geo-locator list. per_item (seconds per geo-locator) shows whether the time follows the list.

#include "planning/geolocators/GeoLocCollection.h"

#include <benchmark/benchmark.h>

#include <QVector>

namespace {

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;

void BM_RemoveEverySecondGeoLocator(benchmark::State &state)
{
    const int count = int(state.range(0));
    GeoLocCollection full;
    for (int i = 0; i < count; ++i) {
        GeoLocator item(QStringLiteral("GL%1").arg(i + 1), 2, Tvl::Math::Point3D(500000.0 + i, 5800000.0, 0.0));
        item.setId(i + 1);
        full.add(item);
    }
    QVector<int> everySecond;
    for (int i = 0; i < count; i += 2)
        everySecond << i;
    for (auto _ : state) {
        state.PauseTiming();
        GeoLocCollection collection = full;
        collection.setSelection(everySecond);
        state.ResumeTiming();
        collection.removeSelected(collection.selectedIndices());
        benchmark::DoNotOptimize(collection.count());
        if (collection.count() != count - everySecond.size())
            state.SkipWithError("wrong count left");
    }
    state.counters["items"] = count;
    // Seconds per geo-locator of the list.
    state.counters["per_item"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_RemoveEverySecondGeoLocator)->Arg(5000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
