#pragma once

#include <QString>

namespace Tvl::Planning {
class PlannedLine;
}

// The texts the line planning table shows of a line.
class PlannedLineCellTexts
{
public:
    static QString length(const Tvl::Planning::PlannedLine &line);
    // Grid bearing from the first to the last vertex, whole degrees with the degree sign.
    static QString bearing(const Tvl::Planning::PlannedLine &line);
    static QString startChainage(const Tvl::Planning::PlannedLine &line);
    static QString coordinates(const Tvl::Planning::PlannedLine &line);
};
