#include "modules/alerts/AlertSystemItems.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

AlertItemList enabledSystemItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int kind)
{
    AlertItemList items;
    for (const Tvl::SurveyConfig::SystemBase *system : configuration.getSystems(kind)) {
        if (system && system->isEnabled())
            items.add(system->getName(), system->getId());
    }
    return items;
}
