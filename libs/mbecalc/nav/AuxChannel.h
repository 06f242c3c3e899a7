#pragma once

#include "mbecalc/nav/AuxSample.h"
#include "mbecalc/nav/Bracket.h"
#include "surveyconfig/ObservationDef.h"

#include <optional>
#include <vector>

namespace Tvl::SurveyConfig {
class SystemAuxiliary;
}

namespace Tvl::MbeCalc {

// The time series of one auxiliary observation that a navigation manager
// uses (tide, draft, layback range, link delta angles), with what it needs
// of the observation and its system.
class AuxChannel
{
public:
    // Either may be null. The samples are kept when the observation stays
    // the same, else dropped.
    void assign(const SurveyConfig::SystemAuxiliary *system,
        const SurveyConfig::ObservationDef *observation, bool indexTimes);

    // Both the system and the observation are known.
    bool isActive() const { return m_hasSystem && m_observation.has_value(); }
    bool indexTimes() const { return m_indexTimes; }
    // 0 without an observation.
    int observationId() const;
    const SurveyConfig::ObservationDef *observation() const;

    // The sample of a raw value at an item time: (value + C-O) × scale,
    // lengths (draft, tide, range) × unitScale, the system's latency taken
    // off the time.
    AuxSample sampleOf(double itemTime, double rawValue, double unitScale) const;

    std::vector<AuxSample> &samples() { return m_samples; }
    const std::vector<AuxSample> &samples() const { return m_samples; }
    bool isEmpty() const { return m_samples.empty(); }
    double lastTime() const { return m_samples.empty() ? 0.0 : m_samples.back().time; }

    // The value at t: between samples interpolated (angles along the shorter
    // arc), outside them the first or last value held; false when inactive
    // or empty. The cached form reuses the last pair of samples.
    bool valueAt(double t, double &value);
    bool valueAtUncached(double t, double &value) const;

    void sortUnique();
    void pruneBefore(double cut);
    // Running mean over period seconds; nothing when the period covers fewer
    // than two samples.
    void smooth(double period);
    void clearSamples(bool releaseMemory);
    void clearCache() { m_cache.clear(); }

private:
    bool valueFromBracket(const Bracket &bracket, double t, double &value) const;
    bool isAngle() const;

    bool m_hasSystem = false;
    double m_systemLatency = 0.0;
    std::optional<SurveyConfig::ObservationDef> m_observation;
    bool m_indexTimes = false;
    std::vector<AuxSample> m_samples;
    BracketCache m_cache;
};

} // namespace Tvl::MbeCalc
