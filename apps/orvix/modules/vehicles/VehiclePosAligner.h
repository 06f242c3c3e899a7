#pragma once

#include "modules/vehicles/VehiclePosGroup.h"

#include <map>
#include <set>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Holds back the vehicle positions of a vessel and of the vehicles that depend on it, and
// releases them in batches that every member's data brackets, so that a consumer draws them
// for a common moment. Positions of vehicles outside every group pass straight through.
class VehiclePosAligner
{
public:
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const std::set<int> &excludedVehicles, double tolerance);
    // What to process now: the result alone, or a batch that may be empty.
    std::vector<Tvl::Data::VehiclePosResult> add(const Tvl::Data::VehiclePosResult &result);

    bool isEnabled() const { return m_enabled; }
    const std::map<int, VehiclePosGroup> &groups() const { return m_groups; }

private:
    std::map<int, VehiclePosGroup> m_groups;
    std::map<int, int> m_memberOf; // vehicle id to the vessel id of its group
    bool m_enabled = false;
    double m_tolerance = 2.0;
};
