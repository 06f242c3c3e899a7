#pragma once

#include "planning/lines/PlannedLineList.h"

#include <utility>
#include <vector>

namespace Tvl::Math {
class StationedLine;
}

namespace Tvl::Planning {

// Where cross lines stand along a reference line and how they look. Distances
// are along the line from its first vertex, without its start chainage.
struct CrossLineParameters
{
    bool useStartDistance = false;
    double startDistance = 0.0;
    bool useEndDistance = false;
    double endDistance = 100.0;
    bool byInterval = true;
    int lineCount = 10;
    double lineInterval = 20.0;
    double portSideLength = 100.0;
    double starboardSideLength = 100.0;
    bool useSkewAngle = false;
    // Degrees, clockwise.
    double skewAngle = 0.0;
};

// More lines than this are refused: nobody sails them, and they would take the memory.
constexpr qint64 maxCrossLines = 100000;

// How many stations the parameters give; -1 when the interval cannot count them.
qint64 crossLineCount(const Math::StationedLine &reference, const CrossLineParameters &parameters);

// From port to starboard through the station; the station may lie on the
// extension of the first or last segment. Forgets the reference's cached segment.
Math::StationedLine createCrossLine(
    Math::StationedLine &reference, double station, const CrossLineParameters &parameters);
// (station, line) pairs in station order; empty when there would be more than maxCrossLines.
std::vector<std::pair<double, Math::StationedLine>> createCrossLines(
    const Math::StationedLine &reference, const CrossLineParameters &parameters);
// Named "_X_" and the station as a whole number, numbered 1, 2, 3 ...
PlannedLineList createCrossLineList(
    const PlannedLine &reference, const CrossLineParameters &parameters);

} // namespace Tvl::Planning
