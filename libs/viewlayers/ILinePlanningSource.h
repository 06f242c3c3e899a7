#pragma once

#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineList.h"

namespace Tvl::ViewLayers {

// Where the planned-line layer takes the program's planning from; answers copies.
class ILinePlanningSource
{
public:
    virtual ~ILinePlanningSource() = default;
    virtual Planning::PlannedLineList getPlannedLines() const = 0;
    virtual Planning::PlannedLine getTransitLine() const = 0;
    virtual bool isLineReversed() const = 0;
    virtual int activeLineNumber() const = 0;
};

} // namespace Tvl::ViewLayers
