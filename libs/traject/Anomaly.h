#pragma once

#include "math/OrientedBox2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Traject {

class Trajectory;

// One run of consecutive flagged positions.
struct Anomaly
{
    enum State : int32_t
    {
        StateNone = 0,
        StateRejected = 1,
        StateAccepted = 2
    };
    enum Kind : int32_t
    {
        KindNone = 0,
        KindGpsQuality = 100,
        KindXyError = 101,
        KindZError = 102,
        KindTimeOut = 103
    };

    int32_t state = StateNone;
    int32_t kind = KindNone;
    uint64_t firstIndex = 0;
    uint64_t lastIndex = 0;
    // Time of the position before the run (of the first one when the run starts at 0).
    double startTime = 0.0;
    double endTime = 0.0;
    Math::OrientedBox2D area;
    double largestValue = 0.0;

    bool operator==(const Anomaly &other) const;
    bool operator!=(const Anomaly &other) const { return !(*this == other); }
};

using IndexRuns = std::vector<std::pair<uint64_t, uint64_t>>;

// Maximal runs (first, last inclusive) of positions whose check bits are set.
IndexRuns findFlaggedRuns(const Trajectory &trajectory);

// The anomalies the positions' rejection flags describe, in order of their first index.
class AnomalyCollection : public std::vector<Anomaly>
{
public:
    AnomalyCollection() = default;
    explicit AnomalyCollection(const Trajectory &trajectory);
};

} // namespace Tvl::Traject
