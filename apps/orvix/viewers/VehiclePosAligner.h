#pragma once

#include "data/results/VehiclePosResult.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Releases the positions of a vessel and of the vehicles that hang on it in batches that
// every member's data brackets, so that they can be drawn for one moment. Vehicles in no
// group pass straight through.
class VehiclePosAligner
{
public:
    static constexpr size_t capacity = 500;

    // Drops everything buffered.
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const std::set<int> &excluded, double tolerance);
    std::vector<Tvl::Data::VehiclePosResult> add(const Tvl::Data::VehiclePosResult &result);

    bool isEnabled() const { return m_enabled; }
    size_t groupCount() const { return m_groups.size(); }

private:
    struct Buffer
    {
        std::deque<Tvl::Data::VehiclePosResult> results;
        double lastTime = 0.0;
        int vehicleId = 0;
        bool isVessel = false;
    };
    struct Group
    {
        int vesselId = 0;
        std::vector<Buffer> buffers;
    };

    std::map<int, std::shared_ptr<Group>> m_groups;
    std::map<int, std::shared_ptr<Group>> m_memberOf;
    bool m_enabled = false;
    double m_tolerance = 2.0;
};
