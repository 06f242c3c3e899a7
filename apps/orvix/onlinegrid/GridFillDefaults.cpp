#include "onlinegrid/GridFillDefaults.h"

#include "acquisition/settings/GridFillSetup.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/vehicle/Vehicle.h"

void synchroniseGridFill(
    Tvl::OrvixShared::GridFillSetup &setup, const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    QList<qint32> systems;
    for (const Tvl::SurveyConfig::SystemBase *system : configuration.getSoundingSystems(true))
        systems.append(system->getId());
    QList<qint32> tools;
    if (const Tvl::SurveyConfig::Vehicle *tool = configuration.getDredgeToolVehicle())
        tools.append(tool->getId());
    setup.synchronise(systems, tools, configuration.isTpuEnabled());
}
