#include "mbecalc/nav/AuxChannel.h"

#include "math/ScalarMath.h"
#include "surveyconfig/systems/SystemAuxiliary.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr int UnitDegrees = 300;
constexpr int UnitDegreesAlternative = 301;

} // namespace

void AuxChannel::assign(const SurveyConfig::SystemAuxiliary *system,
    const SurveyConfig::ObservationDef *observation, bool indexTimes)
{
    const int previousId = observationId();
    m_hasSystem = system != nullptr;
    m_systemLatency = system ? system->getLatency() : 0.0;
    m_observation.reset();
    if (observation)
        m_observation = *observation;
    m_indexTimes = indexTimes;
    if (observationId() != previousId || !isActive())
        clearSamples(false);
    m_cache.clear();
}

int AuxChannel::observationId() const
{
    return m_observation ? m_observation->getId() : 0;
}

const SurveyConfig::ObservationDef *AuxChannel::observation() const
{
    return m_observation ? &*m_observation : nullptr;
}

bool AuxChannel::isAngle() const
{
    return m_observation
        && (m_observation->getUnitCode() == UnitDegrees
            || m_observation->getUnitCode() == UnitDegreesAlternative);
}

AuxSample AuxChannel::sampleOf(double itemTime, double rawValue, double unitScale) const
{
    AuxSample sample { itemTime - m_systemLatency, rawValue };
    if (!m_observation)
        return sample;
    sample.value = (rawValue + m_observation->getCMinusO()) * m_observation->getScaleFactor();
    const int type = m_observation->getObsType();
    if (type == SurveyConfig::ObsDraft || type == SurveyConfig::ObsTide
        || type == SurveyConfig::ObsRange)
        sample.value *= unitScale;
    return sample;
}

bool AuxChannel::valueFromBracket(const Bracket &bracket, double t, double &value) const
{
    if (bracket.state == Bracket::Empty)
        return false;
    const AuxSample &a = m_samples[bracket.first];
    const AuxSample &b = m_samples[bracket.second];
    value = isAngle() ? Math::interpolateAngle(a.time, b.time, a.value, b.value, t)
                      : Math::interpolateLinear(a.time, b.time, a.value, b.value, t, false);
    return true;
}

bool AuxChannel::valueAt(double t, double &value)
{
    if (!isActive())
        return false;
    return valueFromBracket(m_cache.find(m_samples, t), t, value);
}

bool AuxChannel::valueAtUncached(double t, double &value) const
{
    if (!isActive())
        return false;
    return valueFromBracket(bracketRecords(m_samples, t), t, value);
}

void AuxChannel::sortUnique()
{
    sortUniqueByTime(m_samples);
    m_cache.clear();
}

void AuxChannel::pruneBefore(double cut)
{
    Tvl::MbeCalc::pruneBefore(m_samples, cut);
    m_cache.clear();
}

void AuxChannel::smooth(double period)
{
    const std::size_t n = m_samples.size();
    if (n < 2 || period == 0.0)
        return;
    const double span = m_samples.back().time - m_samples.front().time;
    if (!(span > 0.0))
        return;
    const double window = std::floor(std::min(span, period) / span * double(n));
    // A window of fewer than two samples would average nothing (or nothing
    // but a neighbour): the values stay as they are.
    if (!(window >= 2.0))
        return;
    const std::ptrdiff_t w = std::ptrdiff_t(window);
    const std::ptrdiff_t half = w / 2;
    const std::ptrdiff_t last = std::ptrdiff_t(n) - 1;

    std::vector<double> raw(n);
    for (std::size_t i = 0; i < n; ++i)
        raw[i] = m_samples[i].value;
    for (std::ptrdiff_t i = 0; i <= last; ++i) {
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, i - (w - half));
        const std::ptrdiff_t to = std::min(last, i + half - 1);
        double sum = 0.0;
        for (std::ptrdiff_t j = from; j <= to; ++j)
            sum += raw[std::size_t(j)];
        m_samples[std::size_t(i)].value = sum / double(to - from + 1);
    }
    m_cache.clear();
}

void AuxChannel::clearSamples(bool releaseMemory)
{
    m_samples.clear();
    if (releaseMemory)
        m_samples.shrink_to_fit();
    m_cache.clear();
}

} // namespace Tvl::MbeCalc
