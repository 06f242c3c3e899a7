#pragma once

#include "math/PolyLine3D.h"

#include <QString>

#include <vector>

namespace Tvl::Data {
class LineOffsetResult;
}
namespace Tvl::Math {
class PointInPolygon;
}
namespace Tvl::OrvixShared {
struct AutoLineCreationSetup;
}
namespace Tvl::Planning {
class PlannedLine;
}

// The decisions of the line automation, free of the bus and the service:
// the transit route to the start of a line, which way to sail a line and
// the name of a line made from a recording.
class LineAutomationRules
{
public:
    // "AutoLineBearing" values.
    enum BearingRule : int
    {
        ManualOnly = 0,
        HeadingStartEnd = 1,
        HeadingBased = 2,
        CourseBased = 3,
        ClosestEnd = 4
    };

    struct Situation
    {
        double length = 0.0;
        double sectionBearing = 0.0;
        double toFirst = 0.0;
        double toLast = 0.0;
        double along = 0.0;
        double heading = 0.0;
        double course = 0.0;
    };

    // True: sail the line reversed.
    static bool reverseFor(int rule, const Situation &situation);
    // Projects the vessel of the offsets onto the line (its segment cache reset).
    static bool reverseForLine(
        int rule, Tvl::Planning::PlannedLine &line, const Tvl::Data::LineOffsetResult &offsets);
    // From the active line's offsets as they were published for the line of that length.
    static bool reverseFromOffsets(
        int rule, double lineLength, const Tvl::Data::LineOffsetResult &offsets);

    // From the vessel to the run-in point before the start of the line and on to
    // the start; empty without a vessel position, geometry or when switched off.
    static Tvl::Math::PolyLine3D transitRoute(const Tvl::Planning::PlannedLine &line, bool reversed,
        const Tvl::OrvixShared::AutoLineCreationSetup &setup,
        const Tvl::Data::LineOffsetResult &offsets);

    // The line with a vertex added before its start and after its end, each the first of
    // steps of at least 10 m along the line that lies outside the area: the first of the
    // areas holding a vertex. An end still inside after 999 steps gets none.
    static Tvl::Math::PolyLine3D lengthenIntoArea(const Tvl::Math::PolyLine3D &line,
        const std::vector<Tvl::Math::PointInPolygon> &areas, double runInOutLength);

    // "Line12" gives "Line13", "Line" gives "Line1", an empty name "NoLine1".
    static QString createdLineName(const QString &activeName);
};
