#include "mainwindow/config/BlockingChange.h"

#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "surveyconfig/SurveyConfiguration.h"

bool applyBlockingChange(Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const Tvl::OrvixShared::EsProcSettingsChangeRequest &request)
{
    using Tvl::SurveyConfig::eBlockingParameter;
    using Tvl::SurveyConfig::EsProcessingSettings;
    bool changed = false;
    for (const auto &entry : request.entries) {
        if (entry.parameter < 1 || entry.parameter > 4)
            continue;
        changed |= EsProcessingSettings::setBlockingLimits(configuration.esProcessingSettings,
            eBlockingParameter(entry.parameter), entry.systemId, entry.minimum, entry.maximum);
    }
    return changed;
}
