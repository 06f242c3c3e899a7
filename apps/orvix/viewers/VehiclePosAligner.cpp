/*
 * Holds back the positions of grouped vehicles until the group's buffers reach past a common time,
 * then hands out everything older than that time in one batch. configure builds one group per
 * vessel with dependants, and two maps share it: one by vessel, one by member. add looks up the
 * group through the member map, so it needs configure first; before that it returns its input
 * unchanged.
 */
#include "viewers/VehiclePosAligner.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"

#include <algorithm>
#include <cfloat>

void VehiclePosAligner::configure(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const std::set<int> &excluded, double tolerance)
{
    m_enabled = false;
    m_tolerance = tolerance;
    m_groups.clear();
    m_memberOf.clear();
    Tvl::SurveyConfig::SurveyConfiguration copy = configuration;
    Tvl::SurveyConfig::SurveyConfigurationUtils utils(copy);
    for (const Tvl::SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        const int vesselId = vehicle.getId();
        if (vehicle.getType() != Tvl::SurveyConfig::eVehicleType::Vessel
            || excluded.count(vesselId))
            continue;
        std::vector<int> members;
        for (const int32_t id : utils.getDependentVehicles(vesselId)) {
            if (!excluded.count(id))
                members.push_back(id);
        }
        // No group for a vessel left without dependants, nor for one that already belongs to
        // another vessel's group.
        if (members.empty() || m_memberOf.count(vesselId))
            continue;
        auto group = std::make_shared<Group>();
        group->vesselId = vesselId;
        members.insert(members.begin(), vesselId);
        for (const int id : members) {
            Buffer buffer;
            buffer.vehicleId = id;
            buffer.isVessel = id == vesselId;
            group->buffers.push_back(buffer);
            // emplace keeps an existing entry, so a vehicle found under two vessels feeds the
            // buffers of the first group only.
            m_memberOf.emplace(id, group);
        }
        m_groups[vesselId] = group;
    }
    m_enabled = !m_groups.empty();
}

std::vector<Tvl::Data::VehiclePosResult> VehiclePosAligner::add(
    const Tvl::Data::VehiclePosResult &result)
{
    const auto member = m_memberOf.find(result.getSourceId());
    if (!m_enabled || member == m_memberOf.end())
        return { result };
    Group &group = *member->second;
    auto own = std::find_if(group.buffers.begin(), group.buffers.end(),
        [&result](const Buffer &b) { return b.vehicleId == result.getSourceId(); });
    if (own == group.buffers.end())
        return {};
    const double time = result.getTime();
    // Time went backwards.
    if (!own->results.empty() && own->results.back().getTime() > time)
        own->results.clear();
    own->results.push_back(result);
    // Past the capacity the oldest position is dropped without being released.
    if (own->results.size() > capacity)
        own->results.pop_front();
    own->lastTime = time;

    // The newest time that every member with data has reached: the smallest of the buffers' last
    // times.
    double lo = DBL_MAX;
    for (const Buffer &b : group.buffers) {
        if (!b.results.empty())
            lo = std::min(lo, b.results.back().getTime());
    }
    // Vessel at 10 and 11, dependant at 10.5: lo is 10.5 and the dependant has nothing older, so
    // nothing is released. When the dependant sends 11.2, lo becomes 11, both fronts lie before
    // it, and 10 and 10.5 go out.
    size_t ready = 0;
    for (const Buffer &b : group.buffers) {
        if (!b.results.empty() && b.results.front().getTime() < lo)
            ++ready;
        // Lets a member that has sent nothing yet, its last time still 0, count as ready instead
        // of blocking the others.
        if (b.lastTime < lo - m_tolerance)
            ++ready;
    }
    if (ready != group.buffers.size())
        return {};
    std::vector<Tvl::Data::VehiclePosResult> batch;
    for (Buffer &b : group.buffers) {
        // One position stays in each buffer, so its last time remains available for the next lo.
        while (b.results.size() > 1 && b.results.front().getTime() < lo) {
            batch.push_back(b.results.front());
            b.results.pop_front();
        }
    }
    return batch;
}
