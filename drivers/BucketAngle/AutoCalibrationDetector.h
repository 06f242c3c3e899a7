#pragma once

#include <deque>
#include <utility>

// Tells when the cylinder has rested near one of its end lengths long enough to re-zero the
// flow meter there.
class AutoCalibrationDetector
{
public:
    // Samples already collected are kept.
    void setUp(
        bool active, bool atMinimum, double threshold, double steadyPeriod, double maxFluctuation);
    // True once the lengths near the end have stayed steady for the period; the samples are
    // then discarded.
    bool feed(double time, double length);

    bool isActive() const { return m_active; }
    double threshold() const { return m_threshold; }
    std::size_t sampleCount() const { return m_samples.size(); }

private:
    double fluctuation() const;

    bool m_active = false;
    double m_threshold = 0.0;
    bool m_atMinimum = true;
    double m_steadyPeriod = 0.0;
    double m_maxFluctuation = 0.0;
    std::deque<std::pair<double, double>> m_samples; // (time, length)
};
