// Corvane's pairing of the lines of one head, the step of a project's load that measures every
// pair of enabled lines (coverage overlap, separation, type), at two numbers of lines. The lines
// are made in memory: 100 pings 2 m apart, 51 beams over a 60 m swath, 25 m between lines,
// alternately north and south, 50 lines to a row and each row 300 m north of the one before,
// over 2 m cells.
//
//   corvane_pairing_bench [--lines A,B]
//
// A and B default to 50 and 500. The last line gives the ratio of B's time to A's.

#include "ProjectFixture.h"

#include "project/CombiCreatorSlope.h"
#include "project/Transducer.h"
#include "testing/BenchRun.h"
#include "util/ProgressDummy.h"

#include <QCoreApplication>

#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

struct Figures
{
    double seconds = 0.0;
    int pairs = 0;
    int overlapping = 0;
};

Figures run(int lines)
{
    constexpr int head = 7;
    constexpr int perRow = 50;
    ProjectData project;
    project.cellSize = 2.0;
    auto owned = std::make_unique<Transducer>();
    owned->observationId = head;
    owned->transducerId = 1;
    Transducer *transducer = owned.get();
    project.transducers.push_back(std::move(owned));
    for (int i = 0; i < lines; ++i) {
        MbeFile &file = CorvaneTest::addFile(project);
        const bool north = i % 2 == 0;
        file.courseOverGround = north ? 0.0 : 180.0;
        file.speedOverGround = 2.0;
        const double x = 500000.0 + 25.0 * (i % perRow);
        const double y0 = 6000000.0 + 300.0 * (i / perRow);
        for (int p = 0; p < 100; ++p) {
            const double y = y0 + 2.0 * (north ? p : 99 - p);
            std::vector<Tvl::Math::Point3D> beams;
            for (int b = 0; b < 51; ++b)
                beams.push_back({ x - 30.0 + 1.2 * b, y, -20.0 - 0.01 * b });
            file.pings.push_back(CorvaneTest::ping(head, beams));
        }
    }
    QElapsedTimer timer;
    timer.start();
    CombiCreatorSlope creator(project);
    creator.setTransducer(transducer);
    Tvl::Util::ProgressDummy progress;
    Figures figures;
    figures.pairs = creator.createPairs(progress);
    figures.seconds = secondsOf(timer);
    for (const sLinePair &pair : transducer->pairs)
        figures.overlapping += pair.dOverlap > 0.0 ? 1 : 0;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--lines"), { 50, 500 },
        QStringLiteral("corvane_pairing_bench [--lines A,B]"));
    if (!options.ok)
        return 2;
    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("lines"), 6)
              .arg(QStringLiteral("pairs"), 8)
              .arg(QStringLiteral("overlap"), 8)
              .arg(QStringLiteral("pairing s"), 10));
    std::vector<Figures> all;
    bool ok = true;
    for (const int lines : options.sizes) {
        const Figures figures = run(lines);
        ok = ok && figures.pairs == lines * (lines - 1) / 2;
        all.push_back(figures);
        print(QStringLiteral("%1 %2 %3 %4")
                  .arg(lines, 6)
                  .arg(figures.pairs, 8)
                  .arg(figures.overlapping, 8)
                  .arg(figures.seconds, 10, 'f', 3));
    }
    if (all.size() >= 2 && all.front().seconds > 0.0)
        print(QStringLiteral("ratio %1/%2 lines: pairing %3")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().seconds / all.front().seconds, 0, 'f', 1));
    return ok ? 0 : 1;
}
