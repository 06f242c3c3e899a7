#pragma once

#include "lineplanning/MbeLineCoverage.h"
#include "planning/lines/PlannedLine.h"

// How the automation plans the next line along the covered swath.
struct CoverageLineSettings
{
    int32_t Direction = 0;
    int32_t PortSystemID = 0;
    int32_t StbdSystemID = 0;
    int32_t OverlapPercentage = 0;
    int32_t MaxVertexCount = 0;
    bool AddRunInOut = false;
    double RunInOutLength = 0.0;
};

// Planned lines alongside the swath of one recording.
class CoverageLineBuilder
{
public:
    enum Side
    {
        Transducer = 0,
        Port = 1,
        Starboard = 2
    };

    explicit CoverageLineBuilder(const MbeLineCoverage &coverage);

    // Along the side's track, moved out so that the next swath overlaps this one by
    // overlapPercent, cleaned of sharp turns and loops, optionally reversed and
    // thinned to vertexCount. A system without coverage gives an empty line.
    Tvl::Planning::PlannedLine makeLine(
        int systemId, int side, int overlapPercent, bool reverse, int vertexCount) const;
    // Along the edge on the side the next line lies, seen from the direction.
    Tvl::Planning::PlannedLine makeNextLine(const CoverageLineSettings &settings) const;

private:
    const MbeLineCoverageEntry *entryOf(int systemId) const;
    static Tvl::Math::PolyLine3D offsetEdge(
        const MbeLineCoverageEntry &entry, int side, int overlapPercent);

    double m_maxTurnAngle = 75.0;
    const MbeLineCoverage &m_coverage;
};
