#include "modules/customitems/GenericInput.h"

#include <cmath>

void GenericInput::setup(const QByteArray &typedKey, int mode, double period)
{
    m_key = typedKey;
    m_mode = mode;
    m_window.setPeriod(mode == Actual ? 0.0 : period);
}

double GenericInput::reduce()
{
    if (m_window.isEmpty() || m_mode < Actual || m_mode > BufferTime)
        return 0.0;
    const auto &samples = m_window.samples();
    const TimeWindowBuffer::Sample &oldest = m_window.oldest();
    const TimeWindowBuffer::Sample &newest = m_window.newest();
    const double middleTime = newest.time - (newest.time - oldest.time) / 2.0;
    switch (m_mode) {
    case Actual:
        m_value = newest.value;
        return newest.time;
    case Mean:
        m_value = m_window.sum() / double(m_window.size());
        return middleTime;
    case Oldest:
        m_value = oldest.value;
        return oldest.time;
    case Median:
        m_value = m_window.median();
        return middleTime;
    case Smallest:
    case Largest: {
        // Strict comparison keeps the oldest of equal values.
        const TimeWindowBuffer::Sample *pick = &oldest;
        for (const TimeWindowBuffer::Sample &s : samples) {
            if (m_mode == Smallest ? s.value < pick->value : s.value > pick->value)
                pick = &s;
        }
        m_value = pick->value;
        return pick->time;
    }
    case BufferTime:
    default:
        m_value = std::fabs(newest.time - oldest.time);
        return newest.time;
    }
}
