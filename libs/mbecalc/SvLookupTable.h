#pragma once

#include "mbecalc/IRayTracer.h"

#include <vector>

namespace Tvl::MbeCalc {

class RayTracingModel;

// A ray tracer that answers from a table of traces over launch angles (rows, 1 degree apart)
// and travel times (columns), interpolated bilinearly between the four surrounding entries.
// Built once per profile and travel-time range so that scanning mounting angles costs table
// reads instead of traces. The table holds the source's traces from its transducer depth; it
// cannot move that depth, so prepare only tells whether the table is built.
class SvLookupTable : public IRayTracer
{
public:
    static constexpr int TimeSteps = 1000;

    SvLookupTable();
    ~SvLookupTable() override;
    SvLookupTable(const SvLookupTable &) = default;
    SvLookupTable &operator=(const SvLookupTable &) = default;

    std::unique_ptr<IRayTracer> clone() const override;
    bool prepare(double time, const Math::Point3D &position, double transducerDepth,
        double transducerVelocity) override;
    double surfaceSoundVelocity() const override;
    // Outside the table (0, 0).
    void traceRay(double travelTime, double launchAngle, double &horizontal, double &depth,
        bool angleInRadians) const override;

    // False, and nothing changed, when the source has no profile. The covered range is widened
    // by 1 % in angle and 10 % in time.
    bool build(const RayTracingModel &source, double minimumTime, double maximumTime,
        double maximumAngle);
    void clear();
    bool isBuilt() const { return !m_table.empty(); }
    int rowCount() const { return static_cast<int>(m_table.size()); }
    int columnCount() const { return m_table.empty() ? 0 : static_cast<int>(m_table.front().size()); }
    double minimumTime() const { return m_minimumTime; }
    double maximumTime() const { return m_maximumTime; }
    double timeStep() const { return m_timeStep; }
    double maximumAngle() const { return m_maximumAngle; }

private:
    struct Entry
    {
        double horizontal = 0.0;
        double depth = 0.0;
    };

    double m_maximumAngle = 90.0;
    double m_minimumTime = 0.0;
    double m_maximumTime = 0.1;
    double m_timeStep = 0.0001;
    double m_angleStep = 1.0;
    double m_surfaceVelocity = 0.0;
    std::vector<std::vector<Entry>> m_table;
};

} // namespace Tvl::MbeCalc
