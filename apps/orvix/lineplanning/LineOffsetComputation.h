#pragma once

#include "planning/lines/PlannedLine.h"

namespace Tvl::Data {
class LineOffsetResult;
}

// Where the steered point lies against the active line and against the line
// with its transit route joined. Across is positive to the right of the stored
// direction and negated when the line is sailed reversed; the metre point is
// always in the stored direction. Grid values only.
class LineOffsetComputation
{
public:
    void setLines(const Tvl::Planning::PlannedLine &active,
        const Tvl::Planning::PlannedLine &joined, bool reversed);
    void setRecording(bool recording) { m_recording = recording; }
    bool isReversed() const { return m_reversed; }

    // Fills the line, offset and steering values of the result from its position;
    // the remembered segments are forgotten once 10 s have passed since the last time.
    void compute(Tvl::Data::LineOffsetResult &result, double secondsSinceStartup);

private:
    Tvl::Planning::PlannedLine m_active;
    Tvl::Planning::PlannedLine m_joined;
    bool m_reversed = false;
    bool m_recording = false;
    double m_lastSegmentReset = 0.0;
};
