#pragma once

#include "tvlvtide/app/TideInput.h"
#include "tvlvtide/app/VTideSettings.h"

#include <deque>
#include <vector>

// The accepted observations of the last averaging period, by reception time.
class TideAverager
{
public:
    // Changes the limits of later additions; what is queued stays.
    void setSettings(const VTideSettings &settings);
    // False, keeping nothing, for a mode outside the accepted range.
    bool add(const sTideInput &tide);
    // The largest finite double while nothing is queued.
    double mean() const;
    std::vector<sTideInput> observationsAfter(double rxTime) const;
    std::size_t size() const { return m_queue.size(); }

private:
    VTideSettings m_settings;
    std::deque<sTideInput> m_queue;
};
