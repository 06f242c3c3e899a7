// Velmora's Reject and Accept with a polygon round every point of a series, at two numbers of
// points: the edit request the plot makes (points caught, ranges merged) is timed.
//
//   velmora_polygon_bench [--points A,B]
//
// A and B default to 40000 and 320000. Run it offscreen (QT_QPA_PLATFORM=offscreen). The last
// line gives the ratio of B's times to A's.

#include "plots/ProfileEditPlot.h"
#include "plots/Serie.h"
#include "testing/BenchRun.h"

#include <QApplication>

#include <vector>

namespace {

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::PEP::ProfileEditPlot;
using Tvl::PEP::Serie;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Times
{
    double reject = 0.0;
    double accept = 0.0;
    bool ok = false;
};

Times run(int points)
{
    ProfileEditPlot plot;
    plot.resize(800, 600);
    // A height profile at 200 Hz: one point each 5 ms, heights wandering by a few centimetres.
    auto *serie = new Serie(plot.xAxis, plot.yAxis);
    for (int i = 0; i < points; ++i)
        serie->addPoint(i * 0.005, 0.03 * ((i * 7919) % 11 - 5) / 5.0, i, Qt::black, 1);
    plot.addSerie(serie, false, false);
    PolyLine3D polygon;
    const double end = points * 0.005 + 1.0;
    polygon.addPoint(Point3D(-1.0, -1.0, 0));
    polygon.addPoint(Point3D(end, -1.0, 0));
    polygon.addPoint(Point3D(end, 1.0, 0));
    polygon.addPoint(Point3D(-1.0, 1.0, 0));

    Times times;
    QElapsedTimer timer;
    plot.setCursorMode(ProfileEditPlot::CursorReject, Tvl::View::SelectionTool::ePolygon);
    timer.start();
    const sSelectionSet reject = plot.selectionFor(polygon);
    times.reject = secondsOf(timer);
    plot.setCursorMode(ProfileEditPlot::CursorAccept, Tvl::View::SelectionTool::ePolygon);
    timer.restart();
    const sSelectionSet accept = plot.selectionFor(polygon);
    times.accept = secondsOf(timer);
    const std::vector<std::pair<int64_t, int64_t>> whole { { 0, points - 1 } };
    times.ok = reject.ranges == whole && accept.ranges == whole;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--points"), { 40000, 320000 },
        QStringLiteral("velmora_polygon_bench [--points A,B]"));
    if (!options.ok)
        return 2;
    print(QStringLiteral("%1 %2 %3")
              .arg(QStringLiteral("points"), 8)
              .arg(QStringLiteral("reject s"), 9)
              .arg(QStringLiteral("accept s"), 9));
    std::vector<Times> all;
    bool ok = true;
    for (const int points : options.sizes) {
        const Times times = run(points);
        ok = ok && times.ok;
        all.push_back(times);
        print(QStringLiteral("%1 %2 %3%4")
                  .arg(points, 8)
                  .arg(times.reject, 9, 'f', 3)
                  .arg(times.accept, 9, 'f', 3)
                  .arg(times.ok ? QString() : QStringLiteral("  FAILED")));
    }
    if (all.size() >= 2 && all.front().reject > 0.0 && all.front().accept > 0.0)
        print(QStringLiteral("ratio %1/%2 points: reject %3, accept %4")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().reject / all.front().reject, 0, 'f', 1)
                  .arg(all.back().accept / all.front().accept, 0, 'f', 1));
    return ok ? 0 : 1;
}
