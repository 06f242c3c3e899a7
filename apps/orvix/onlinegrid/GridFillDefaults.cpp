/*
 * Collects the sounding system ids, the dredge tool vehicle ids and the uncertainty switch from
 * the configuration and leaves the reconciling to the set-up's own synchronise.
 */
#include "onlinegrid/GridFillDefaults.h"

#include "acquisition/settings/GridFillSetup.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"

void synchroniseGridFill(
    Tvl::OrvixShared::GridFillSetup &setup, const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // The queries only read the configuration.
    const Tvl::SurveyConfig::SurveyConfigurationUtils utils(
        const_cast<Tvl::SurveyConfig::SurveyConfiguration &>(configuration));
    setup.synchronise(utils.getSoundingSystemIds(true), utils.getDredgeToolVehicleIds(true),
        configuration.isTpuEnabled());
}
