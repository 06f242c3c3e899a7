#include "tvlvtide/app/TideAverager.h"

#include <cmath>
#include <limits>

void TideAverager::setSettings(const VTideSettings &settings)
{
    m_settings = settings;
}

bool TideAverager::add(const sTideInput &tide)
{
    if (tide.mode < m_settings.minPosMode || tide.mode > m_settings.maxPosMode)
        return false;
    m_queue.push_back(tide);
    while (m_queue.size() >= 2
        && std::fabs(m_queue.back().rxTime - m_queue.front().rxTime) > m_settings.averageTime)
        m_queue.pop_front();
    return true;
}

double TideAverager::mean() const
{
    if (m_queue.empty())
        return std::numeric_limits<double>::max();
    double sum = 0.0;
    for (const sTideInput &tide : m_queue)
        sum += tide.waterLevel();
    return sum / static_cast<double>(m_queue.size());
}

std::vector<sTideInput> TideAverager::observationsAfter(double rxTime) const
{
    std::vector<sTideInput> later;
    for (const sTideInput &tide : m_queue)
        if (tide.rxTime > rxTime)
            later.push_back(tide);
    return later;
}
