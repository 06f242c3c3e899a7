#pragma once

#include "settings/FixOptions.h"

#include <cstdint>

namespace Tvl::Traject {
struct Anomaly;
class Trajectory;
struct Position;
}

// Replaces the positions of one anomaly by dead-reckoned ones, by heights rebuilt from the
// virtual tide and the sensors, or both. The measured values stay: the fix writes shifts.
class AnomalyFixer
{
public:
    explicit AnomalyFixer(Tvl::Traject::Trajectory &trajectory);

    // Needs a position before and after the anomaly.
    bool interpolate(const Tvl::Traject::Anomaly &anomaly, const FixOptions &options);
    // At the start or end of the track or of a file's block.
    bool extrapolate(const Tvl::Traject::Anomaly &anomaly, const FixOptions &options);

    // The largest double: no heading.
    static constexpr double NoHeading = 1.7976931348623157e308;

private:
    double convergenceAt(uint64_t index) const;
    double headingAt(double time, bool fallBack, double fallback) const;
    bool gapSpeeds(const Tvl::Traject::Anomaly &anomaly, double &begin, double &end,
        double &mean) const;
    double speedAt(double time, uint64_t first, uint64_t last, double begin, double end) const;
    bool closureCorrection(uint64_t first, uint64_t last, double begin, double end, double &cx,
        double &cy) const;
    bool referenceMotion(const Tvl::Traject::Anomaly &anomaly, bool before, double &speed,
        double &direction) const;
    static void fixHeight(Tvl::Traject::Position &position);
    void moveTo(Tvl::Traject::Position &position, double x, double y) const;

    Tvl::Traject::Trajectory &m_trajectory;
    double m_convergence = 0.0;
    double m_direction = 0.0;
};
