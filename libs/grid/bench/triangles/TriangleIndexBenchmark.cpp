// The triangle index where its triangles are long: nodes two rows deep round an empty square
// (96,016 and 188,016 nodes) and along an L of two arms ten nodes wide (247,500 and 990,000
// nodes), 1 m apart. Each run triangulates the nodes, builds the index and finds the triangle
// under a grid of about as many points as nodes, as the geoid regrid does. Then the design fill
// of a round area of 32,000 and 160,000 vertices (its triangles span the circle), on cells of
// about four to a vertex.
//
// peak_MB is the rise of the process's peak resident size over the run (the peak is reset
// before it); ns_per_node and peak_bytes_per_node show whether time and memory follow the
// nodes. Run one benchmark a process (--benchmark_filter) for the cleanest peaks.

#include "grid/Grid.h"
#include "grid/tools/LayerChecksum.h"
#include "grid/tools/ToolDesignFill.h"
#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"
#include "math/PolyLine3D.h"
#include "math/TinTriangle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tvl::Math::Point3D;

// A field of /proc/self/status in kB, 0 when it cannot be read.
double statusKb(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ':', 0) == 0)
            return std::stod(line.substr(key.size() + 1));
    }
    return 0.0;
}

// Gives freed memory back and starts the peak resident size again from the present size.
double startPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS");
}

void setCounters(benchmark::State &state, double nodes, double baseKb, double seconds)
{
    const double peakBytes = (statusKb("VmHWM") - baseKb) * 1024.0;
    state.counters["nodes"] = nodes;
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["peak_bytes_per_node"] = peakBytes / nodes;
    state.counters["ns_per_node"] = seconds * 1e9 / double(state.iterations()) / nodes;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double plane(double x, double y)
{
    return -12.0 + 0.001 * x - 0.002 * y;
}

// Two rows round an empty square `hole` nodes wide.
std::vector<Point3D> ring(int hole)
{
    const int side = hole + 4;
    std::vector<Point3D> nodes;
    for (int j = 0; j < side; ++j) {
        for (int k = 0; k < side; ++k) {
            if (j >= 2 && j < side - 2 && k >= 2 && k < side - 2)
                k = side - 2;
            nodes.push_back({ double(k), double(j), plane(k, j) });
        }
    }
    return nodes;
}

// An arm along x and one along y, `width` nodes wide and `length` long, sharing the corner.
std::vector<Point3D> corridor(int length, int width)
{
    std::vector<Point3D> nodes;
    for (int j = 0; j < length; ++j)
        for (int k = 0; k < (j < width ? length : width); ++k)
            nodes.push_back({ double(k), double(j), plane(k, j) });
    return nodes;
}

// Triangulates, indexes and looks up a grid over the nodes' box; the sum of the heights found.
double regrid(const std::vector<Point3D> &nodes)
{
    Tvl::Math::Triangulation triangulation(std::numeric_limits<double>::max());
    triangulation.resize(int(nodes.size()));
    double right = 0.0;
    double top = 0.0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        triangulation.setPoint(int(i), nodes[i].x, nodes[i].y, int(i));
        right = std::max(right, nodes[i].x);
        top = std::max(top, nodes[i].y);
    }
    triangulation.triangulate();
    Tvl::Math::TriangleIndex index(triangulation, nodes);
    const double step = std::sqrt(right * top / double(nodes.size()));
    double sum = 0.0;
    for (double y = 0.0; y <= top; y += step) {
        for (double x = 0.0; x <= right; x += step) {
            if (const Tvl::Math::TinTriangle *t = index.triangleAt(x, y))
                sum += Tvl::Math::interpolateInTriangle(*t, x, y);
        }
    }
    return sum;
}

void BM_NodesRoundAnEmptyMiddle(benchmark::State &state)
{
    const std::vector<Point3D> nodes = ring(int(state.range(0)));
    const double base = startPeak();
    const auto start = std::chrono::steady_clock::now();
    double sum = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum = regrid(nodes));
    setCounters(state, double(nodes.size()), base, secondsSince(start));
    std::fprintf(stderr, "%zu nodes: sum of the heights found %.6f\n", nodes.size(), sum);
}

void BM_NodesAlongAnL(benchmark::State &state)
{
    const std::vector<Point3D> nodes = corridor(int(state.range(0)), 10);
    const double base = startPeak();
    const auto start = std::chrono::steady_clock::now();
    double sum = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum = regrid(nodes));
    setCounters(state, double(nodes.size()), base, secondsSince(start));
    std::fprintf(stderr, "%zu nodes: sum of the heights found %.6f\n", nodes.size(), sum);
}

// An L-shaped area (a fairway round a bend, a twentieth of its length wide) of vertices 1 m
// apart, heights on a plane, filled over its triangulation as the online grid fills it (no
// edge limit, outline cells too) on cells of about four to a vertex over its box: the
// triangles across the bend's inside are long.
void BM_DesignFillOfAnLShapedArea(benchmark::State &state)
{
    const int vertices = int(state.range(0));
    const int length = vertices / 4;
    const int width = length / 20;
    Tvl::Math::PolyLine3D area;
    const auto along = [&area](int x0, int y0, int x1, int y1) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i < steps; ++i) {
            const double x = x0 + double(x1 - x0) * i / steps;
            const double y = y0 + double(y1 - y0) * i / steps;
            area.addPoint(Point3D(500000.0 + x, 5800000.0 + y, plane(x, y)));
        }
    };
    along(0, 0, length, 0);
    along(length, 0, length, width);
    along(length, width, width, width);
    along(width, width, width, length);
    along(width, length, 0, length);
    along(0, length, 0, 0);
    const double cell = length / std::sqrt(4.0 * vertices);
    Tvl::Grid::DesignFillSettings settings;
    settings.fillMode = 2;
    settings.limitEdgeLength = false;
    settings.areas = { area };
    const double base = startPeak();
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        Tvl::Grid::Grid grid(500000.0, 5800000.0, cell, false);
        Tvl::Grid::ToolDesignFill fill(grid, 0);
        fill.setSettings(settings);
        if (!fill.execute(nullptr))
            state.SkipWithError("the design fill failed");
        checksum = Tvl::Grid::layerChecksum(*grid.layer(0));
    }
    std::fprintf(stderr, "design fill of %u vertices: checksum %016llx\n", area.count(),
        static_cast<unsigned long long>(checksum));
    setCounters(state, double(area.count()), base, secondsSince(start));
}

} // namespace

BENCHMARK(BM_NodesRoundAnEmptyMiddle)->Arg(12000)->Arg(23500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NodesAlongAnL)->Arg(12380)->Arg(49505)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DesignFillOfAnLShapedArea)->Arg(32000)->Arg(160000)->Unit(benchmark::kMillisecond)->Iterations(1);
