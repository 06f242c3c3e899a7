/*
 * Turns the enabled gates of the chosen systems into limit pair definitions. chosenSystems fixes
 * the order of the systems, settingsOf finds the gates of each, and the results are collected by
 * kind before merge joins them. The order matters because a merged pair takes its name and limits
 * from the first system that has the gate enabled.
 */
#include "displays/pingresult/BlockLimitPairDefs.h"

#include "surveyconfig/SurveyConfiguration.h"

namespace Blocking {

namespace {

using Tvl::SurveyConfig::SystemBase;

// A null list means every sounding system, while an empty list yields none. Unknown ids and
// systems of other kinds are dropped. With a laser 7 and a multibeam 3, the ids 7, 3 come out as
// 3, 7.
std::vector<const SystemBase *> chosenSystems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const std::vector<int> *ids)
{
    std::vector<const SystemBase *> systems;
    if (!ids) {
        for (const SystemBase *system : configuration.getSoundingSystems(true))
            systems.push_back(system);
        return systems;
    }
    for (int kind : {Tvl::SurveyConfig::SystemKindMultibeam, Tvl::SurveyConfig::SystemKindLaser,
             Tvl::SurveyConfig::SystemKindSinglebeam}) {
        for (int id : *ids) {
            const SystemBase *system = configuration.getSystem(id);
            if (system && system->getKind() == kind)
                systems.push_back(system);
        }
    }
    return systems;
}

// The result points into the configuration, so it must not outlive it; null means the system has
// no settings.
const Tvl::SurveyConfig::EsProcessingSettings *settingsOf(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int id)
{
    for (const auto &settings : configuration.esProcessingSettings) {
        if (settings.getId() == id)
            return &settings;
    }
    return nullptr;
}

void merge(std::vector<sBlockLimitPairDef> &out, const std::vector<sBlockLimitPairDef> &defs)
{
    if (defs.empty())
        return;
    // System 3 with 0.5 to 20 and system 7 with 1 to 40 become one pair of 0.5 to 20 with tags 3
    // and 7. Each input must hold one tag.
    sBlockLimitPairDef merged = defs.front();
    for (size_t i = 1; i < defs.size(); ++i)
        merged.tags.push_back(defs[i].tags.front());
    out.push_back(merged);
}

} // namespace

std::vector<sBlockLimitPairDef> createBlockLimitPairDefs(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const std::vector<int> *systemIds)
{
    std::vector<sBlockLimitPairDef> byKind[5];
    for (const SystemBase *system : chosenSystems(configuration, systemIds)) {
        const auto *settings = settingsOf(configuration, system->getId());
        if (!settings)
            continue;
        // The empty first slot makes the index equal the kind, which matches the parameter()
        // values 1 to 4 of the pair classes.
        const Tvl::SurveyConfig::BlockingGate *gates[] = {nullptr, &settings->depthGate,
            &settings->rangeGate, &settings->horRangeGate, &settings->sectorGate};
        for (int kind = 1; kind <= 4; ++kind) {
            if (!gates[kind]->enabled)
                continue;
            sBlockLimitPairDef def;
            def.kind = kind;
            def.min = gates[kind]->min;
            def.max = gates[kind]->max;
            def.name = system->getName();
            def.tags = {system->getId()};
            byKind[kind].push_back(def);
        }
    }
    std::vector<sBlockLimitPairDef> out;
    merge(out, byKind[1]);
    merge(out, byKind[2]);
    merge(out, byKind[3]);
    out.insert(out.end(), byKind[4].begin(), byKind[4].end());
    return out;
}

} // namespace Blocking
