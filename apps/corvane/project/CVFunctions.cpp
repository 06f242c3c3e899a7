/*
 * Computes three measures of survey lines: whether the footprint height tends to rise, a thinned
 * track, and the mean launch angle where two files overlap. The first two scan a ping vector
 * through the same isUsed() test, while the overlap walks both files with a beam iterator and
 * collects sums per grid cell.
 */
#include "project/CVFunctions.h"

#include "project/BeamIterator.h"
#include "project/ProjectData.h"

#include "math/GridPyramid.h"
#include "math/SimpleSparseGrid.h"

#include <cmath>

namespace CVFunctions {

namespace {

bool isUsed(const Tvl::MbeCalc::PingRecord &ping, int32_t transducer)
{
    return ping.valid != 0 && ping.observationId == transducer && !ping.beams.empty();
}

} // namespace

// Equal neighbours count for neither side and a tie gives false: heights 5, 6, 6, 4 make one rise
// and one fall. Fewer than two used pings also give false.
bool footprintZRisesAlongLine(int32_t transducer, const std::vector<Tvl::MbeCalc::PingRecord> &pings)
{
    int rising = 0;
    int falling = 0;
    bool havePrevious = false;
    double previous = 0.0;
    for (const Tvl::MbeCalc::PingRecord &ping : pings) {
        if (!isUsed(ping, transducer))
            continue;
        const double z = ping.meanFootprintDepth();
        if (havePrevious) {
            rising += z > previous ? 1 : 0;
            falling += z < previous ? 1 : 0;
        }
        previous = z;
        havePrevious = true;
    }
    return rising > falling;
}

Tvl::Math::PolyLine3D sampledTrackPolyLine(
    int32_t transducer, const std::vector<Tvl::MbeCalc::PingRecord> &pings, int n)
{
    Tvl::Math::PolyLine3D line;
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(pings.size()); ++i) {
        if (isUsed(pings[static_cast<std::size_t>(i)], transducer)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Below 2 points the division by n - 1 would fail or turn the step negative.
    if (first < 0 || n < 2)
        return line;
    const double step = double(last - first) / (n - 1);
    double d = first;
    // With first 0, last 10 and n 5 the step is 2.5, and d = 0, 2.5, 5, 7.5 takes pings 0, 2, 5
    // and 7. A single used ping gives an empty line.
    while (d < last) {
        const Tvl::MbeCalc::PingRecord &ping = pings[static_cast<std::size_t>(d)];
        if (isUsed(ping, transducer)) {
            line.addPoint(ping.middleBeam()->txPosition);
            d += step;
        } else {
            // An unused ping is passed by one index, which shifts the later samples and can leave
            // fewer points.
            d += 1.0;
        }
    }
    return line;
}

double meanOverlapLaunchAngle(
    int32_t transducer, const ProjectData &project, int32_t firstFile, int32_t secondFile)
{
    const double c = project.cellSize > 0.0 ? project.cellSize : 1.0;
    Tvl::Math::GridPyramid cells;
    cells.setGridAround(project.referencePoint.x, project.referencePoint.y, c, c);
    Tvl::Math::SimpleSparseGrid<sCell> grid(64, sCell());
    auto it = project.createBeamIterator(firstFile, secondFile, transducer, true);
    while (it->next()) {
        const Tvl::MbeCalc::BeamEntry *beam = it->currentBeam();
        const Tvl::Math::Point3D p = beam->footprintPosition();
        // floor keeps cells equally wide on both sides of the origin: -0.5 goes to column -1,
        // where a plain cast would give 0.
        const auto column = static_cast<int32_t>(std::floor((p.x - cells.originX()) / c));
        const auto row = static_cast<int32_t>(std::floor((p.y - cells.originY()) / c));
        sCell *cell = grid.get(column, row);
        if (!cell) {
            grid.set(column, row, sCell());
            cell = grid.get(column, row);
        }
        const double angle = std::abs(beam->launchAngle);
        if (it->currentFileIndex() == secondFile) {
            ++cell->countSecond;
            cell->sumSecond += angle;
        } else {
            ++cell->countFirst;
            cell->sumFirst += angle;
        }
    }
    double sum = 0.0;
    int64_t count = 0;
    grid.forEach([&](size_t, int32_t, int32_t, sCell &cell) {
        if (cell.countFirst > 0 && cell.countSecond > 0) {
            // Weights by beam, not by cell: angles 10 and 20 from the first file and 30 from the
            // second add 60 to the sum and 3 to the count.
            sum += cell.sumFirst + cell.sumSecond;
            count += cell.countFirst + cell.countSecond;
        }
        return true;
    });
    return count > 0 ? sum / double(count) : 0.0;
}

} // namespace CVFunctions
