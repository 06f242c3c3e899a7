#include "modules/vehicles/VehiclePosAligner.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/vehicle/VehicleType.h"

#include <algorithm>
#include <limits>

void VehiclePosAligner::configure(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const std::set<int> &excludedVehicles, double tolerance)
{
    m_enabled = false;
    m_tolerance = tolerance;
    m_groups.clear();
    m_memberOf.clear();
    // The utilities want a document they may touch; they only read it here.
    Tvl::SurveyConfig::SurveyConfiguration copy = configuration;
    const Tvl::SurveyConfig::SurveyConfigurationUtils utils(copy);
    for (const Tvl::SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        const int vesselId = vehicle.getId();
        if (vehicle.getType() != Tvl::SurveyConfig::eVehicleType::Vessel
            || excludedVehicles.count(vesselId) != 0)
            continue;
        std::vector<int> dependents;
        for (int32_t id : utils.getDependentVehicles(vesselId)) {
            if (excludedVehicles.count(id) == 0)
                dependents.push_back(id);
        }
        if (dependents.empty() || m_memberOf.count(vesselId) != 0)
            continue;
        VehiclePosGroup &group = m_groups[vesselId];
        group.vesselId = vesselId;
        VehiclePosBuffer vessel;
        vessel.vehicleId = vesselId;
        vessel.isVessel = true;
        group.buffers.push_back(vessel);
        for (int id : dependents) {
            VehiclePosBuffer member;
            member.vehicleId = id;
            group.buffers.push_back(member);
        }
        for (const VehiclePosBuffer &buffer : group.buffers)
            m_memberOf.emplace(buffer.vehicleId, vesselId);
    }
    m_enabled = !m_groups.empty();
}

std::vector<Tvl::Data::VehiclePosResult> VehiclePosAligner::add(
    const Tvl::Data::VehiclePosResult &result)
{
    const int vehicleId = result.getSourceId();
    const auto member = m_memberOf.find(vehicleId);
    if (!m_enabled || member == m_memberOf.end())
        return { result };
    VehiclePosGroup &group = m_groups.at(member->second);
    const auto own = std::find_if(group.buffers.begin(), group.buffers.end(),
        [vehicleId](const VehiclePosBuffer &b) { return b.vehicleId == vehicleId; });
    if (own == group.buffers.end())
        return {};
    const double time = result.getTime();
    if (!own->results.empty() && own->results.back().getTime() > time)
        own->results.clear(); // time went backwards
    own->push(result);

    constexpr double none = std::numeric_limits<double>::max();
    double lo = none;
    double hi = none;
    bool any = false;
    for (const VehiclePosBuffer &buffer : group.buffers) {
        if (buffer.results.empty())
            continue;
        const double newest = buffer.results.back().getTime();
        lo = any ? std::min(lo, newest) : newest;
        hi = any ? std::max(hi, newest) : newest;
        any = true;
    }
    std::size_t count = 0;
    for (const VehiclePosBuffer &buffer : group.buffers) {
        if (!buffer.results.empty() && buffer.results.front().getTime() < lo)
            ++count;
        if (buffer.lastTime < lo - m_tolerance)
            ++count;
    }
    if (count != group.buffers.size())
        return {};
    std::vector<Tvl::Data::VehiclePosResult> batch;
    for (VehiclePosBuffer &buffer : group.buffers) {
        while (buffer.results.size() > 1 && buffer.results.front().getTime() < lo) {
            batch.push_back(buffer.results.front());
            buffer.results.pop_front();
        }
    }
    return batch;
}
