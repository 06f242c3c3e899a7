/*
 * Counts the laser and multibeam systems over all vehicles of the collected survey configuration;
 * each call counts afresh, so the answers follow when surveyConfig is replaced.
 */
#include "wizard/NewProject.h"

#include "surveyconfig/systems/SystemKind.h"

namespace {

int countOfKind(const Tvl::SurveyConfig::SurveyConfiguration &configuration, int32_t kind)
{
    int count = 0;
    for (const auto &vehicle : configuration.vehicles)
        count += vehicle.getSystems().countSystemsOfKind(kind);
    return count;
}

} // namespace

int sNewProject::laserSystemCount() const
{
    return countOfKind(surveyConfig, Tvl::SurveyConfig::SystemKindLaser);
}

int sNewProject::multibeamSystemCount() const
{
    return countOfKind(surveyConfig, Tvl::SurveyConfig::SystemKindMultibeam);
}
