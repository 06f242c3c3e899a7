#include "modules/clock/OffsetFilter.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace ClockSync {

namespace {

// Added to a ranking key until it is unique, so equal residuals keep their
// arrival order.
constexpr double RankStep = 0.000001;

} // namespace

void OffsetFilter::reset()
{
    m_samples.clear();
    m_referenceLocalSeconds = 0.0;
    m_referenceTime = 0.0;
    m_accuracy = 0.0;
    m_usedCount = 0;
}

void OffsetFilter::addSample(const ClockSample &sample)
{
    ClockSample added = sample;
    added.used = true;
    added.residual = 0.0;
    m_samples.push_back(added);
    const double windowStart = m_samples.back().localSeconds - WindowSeconds;
    while (m_samples.size() > 1 && m_samples.front().localSeconds < windowStart)
        m_samples.pop_front();
    if (m_samples.size() < 2)
        return;

    for (ClockSample &each : m_samples)
        each.used = true;
    fitReferencePoint(false);
    computeResiduals();
    const int discarded = discardOutliers();
    if (discarded > 0) {
        fitReferencePoint(true);
        computeResiduals();
    }
    m_usedCount = static_cast<int>(m_samples.size()) - discarded;
    computeAccuracy();
}

void OffsetFilter::fitReferencePoint(bool usedOnly)
{
    const ClockSample &middle = m_samples[m_samples.size() / 2];
    double sum = 0.0;
    int count = 0;
    for (const ClockSample &each : m_samples) {
        if (usedOnly && !each.used)
            continue;
        sum += (each.localSeconds - middle.localSeconds)
            - (each.referenceTime - middle.referenceTime);
        ++count;
    }
    m_referenceTime = middle.referenceTime;
    m_referenceLocalSeconds = middle.localSeconds + (count > 0 ? sum / count : 0.0);
}

void OffsetFilter::computeResiduals()
{
    for (ClockSample &each : m_samples)
        each.residual = (each.referenceTime - m_referenceTime)
            - (each.localSeconds - m_referenceLocalSeconds);
}

int OffsetFilter::discardOutliers()
{
    const int count = static_cast<int>(m_samples.size());
    const int keep = (100 - DiscardPercent) * count / 100;
    if (DiscardPercent == 0 || count < 3 || keep < 1)
        return 0;

    std::map<double, int> ranking;
    for (int i = 0; i < count; ++i) {
        double key = std::abs(m_samples[i].residual);
        while (ranking.count(key) != 0) {
            // Past about 1e10 s the step is lost in rounding; the next
            // representable key keeps the loop finite.
            const double next = key + RankStep;
            key = next > key ? next : std::nextafter(key, HUGE_VAL);
        }
        ranking.emplace(key, i);
    }
    int rank = 0;
    for (const auto &entry : ranking)
        m_samples[entry.second].used = rank++ < keep;
    return count - keep;
}

void OffsetFilter::computeAccuracy()
{
    double sumOfSquares = 0.0;
    int used = 0;
    for (const ClockSample &each : m_samples) {
        if (!each.used)
            continue;
        sumOfSquares += each.residual * each.residual;
        ++used;
    }
    m_accuracy
        = (m_referenceLocalSeconds == 0.0 || used == 0) ? 0.0 : std::sqrt(sumOfSquares / used);
}

} // namespace ClockSync
