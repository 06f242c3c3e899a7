#pragma once

#include "modules/clock/ClockSample.h"

#include <deque>

namespace ClockSync {

// Fits the offset between the reference and the seconds since start-up over
// a sliding window of samples, discarding the samples that deviate most.
// The fit is one reference point: the local seconds at which the reference
// showed the reference time, both clocks taken to run at the same rate.
class OffsetFilter
{
public:
    static constexpr double WindowSeconds = 60.0;
    static constexpr int DiscardPercent = 20;

    void reset();
    // Appends the sample (used, residual 0), drops the samples that fell out
    // of the window and fits again once two or more are held.
    void addSample(const ClockSample &sample);

    // Oldest first.
    const std::deque<ClockSample> &samples() const { return m_samples; }
    double referenceLocalSeconds() const { return m_referenceLocalSeconds; }
    double referenceTime() const { return m_referenceTime; }
    // RMS of the used samples' residuals, seconds.
    double accuracy() const { return m_accuracy; }
    int usedCount() const { return m_usedCount; }

private:
    void fitReferencePoint(bool usedOnly);
    void computeResiduals();
    // Marks the samples beyond the kept share unused; returns how many.
    int discardOutliers();
    void computeAccuracy();

    std::deque<ClockSample> m_samples;
    double m_referenceLocalSeconds = 0.0;
    double m_referenceTime = 0.0;
    double m_accuracy = 0.0;
    int m_usedCount = 0;
};

} // namespace ClockSync
