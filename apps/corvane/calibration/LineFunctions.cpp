#include "calibration/LineFunctions.h"

#include "project/BeamIterator.h"
#include "project/ProjectData.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

bool validOfHead(const Tvl::MbeCalc::PingRecord &ping, int32_t headId)
{
    return ping.valid != 0 && ping.observationId == headId && !ping.beams.empty();
}

} // namespace

bool isRisingLine(int32_t headId, const std::vector<Tvl::MbeCalc::PingRecord> &pings)
{
    int rising = 0;
    int falling = 0;
    bool havePrevious = false;
    double previous = 0.0;
    for (const Tvl::MbeCalc::PingRecord &ping : pings) {
        if (!validOfHead(ping, headId))
            continue;
        const double height = -ping.meanDepth();
        if (havePrevious) {
            rising += height > previous ? 1 : 0;
            falling += height < previous ? 1 : 0;
        }
        previous = height;
        havePrevious = true;
    }
    return rising > falling;
}

Tvl::Math::PolyLine3D makeTrackPolyline(
    int32_t headId, const std::vector<Tvl::MbeCalc::PingRecord> &pings, int n)
{
    Tvl::Math::PolyLine3D line;
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(pings.size()); ++i) {
        if (validOfHead(pings[static_cast<std::size_t>(i)], headId)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0 || n < 1)
        return line;
    const double step = n > 1 ? double(last - first) / (n - 1) : 0.0;
    int previous = -1;
    for (int k = 0; k < n; ++k) {
        int i = first + static_cast<int>(step * k + 1e-9);
        // An invalid ping at a step is passed one index at a time.
        while (i <= last && !validOfHead(pings[static_cast<std::size_t>(i)], headId))
            ++i;
        if (i > last || i == previous)
            continue;
        previous = i;
        const Tvl::MbeCalc::PingRecord &ping = pings[static_cast<std::size_t>(i)];
        line.addPoint(ping.beams[ping.beams.size() / 2].footprintPosition());
        if (step == 0.0)
            break;
    }
    return line;
}

double bearingDifference(double a, double b)
{
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

void orientPolyline(Tvl::Math::PolyLine3D &line, double bearing)
{
    if (line.count() < 2)
        return;
    const double own = line.at(0).bearingTo(line.at(line.count() - 1));
    if (bearingDifference(own, bearing) > 90.0)
        line.reverse();
}

double meanCommonLaunchAngle(
    int32_t headId, const ProjectData &project, int32_t fileA, int32_t fileB)
{
    struct Cell
    {
        double sum = 0.0;
        int count = 0;
        bool a = false;
        bool b = false;
    };
    std::map<std::pair<int64_t, int64_t>, Cell> cells;
    const double size = project.cellSize > 0.0 ? project.cellSize : 1.0;
    auto it = project.createBeamIterator(fileA, fileB, headId, true);
    while (it->next()) {
        const Tvl::Math::Point3D p = it->currentBeam()->footprintPosition();
        Cell &cell = cells[{ static_cast<int64_t>(std::floor(p.x / size)),
            static_cast<int64_t>(std::floor(p.y / size)) }];
        cell.sum += std::abs(it->currentBeam()->launchAngle);
        ++cell.count;
        (it->currentFileIndex() == fileA ? cell.a : cell.b) = true;
    }
    double sum = 0.0;
    int count = 0;
    for (const auto &entry : cells) {
        if (entry.second.a && entry.second.b) {
            sum += entry.second.sum;
            count += entry.second.count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}
