#include "mbecalc/nav/NavUncertaintyDefaults.h"

#include "surveyconfig/settings/TpuSetup.h"

namespace Tvl::MbeCalc {

namespace {

// Parameter ids of the uncertainty set-up.
constexpr int PositionHorizontal = 300;
constexpr int PositionVertical = 301;
constexpr int PitchParameter = 400;
constexpr int RollParameter = 401;
constexpr int HeadingParameter = 402;
constexpr int HeaveParameter = 403;
constexpr int HeavePercentParameter = 404;
constexpr int UsblHorizontal = 500;
constexpr int UsblVertical = 501;

// Group 0 is the survey's operational group, never a system's.
const SurveyConfig::TpuParamGroup *systemGroup(const SurveyConfig::TpuSetup &setup, int systemId)
{
    return systemId > 0 ? setup.getGroup(systemId) : nullptr;
}

} // namespace

NavUncertaintyDefaults NavUncertaintyDefaults::fromSetup(const SurveyConfig::TpuSetup &setup,
    int positionSystemId, bool usblPosition, int headingSystemId, int pitchRollSystemId,
    double unitScale)
{
    NavUncertaintyDefaults defaults;
    if (!setup.isEnabled())
        return defaults;

    if (const auto *group = systemGroup(setup, positionSystemId)) {
        defaults.positionUsesSensorErrors = group->improveOnline;
        defaults.positionErrorH
            = group->getParameter(usblPosition ? UsblHorizontal : PositionHorizontal) * unitScale;
        defaults.positionErrorV
            = group->getParameter(usblPosition ? UsblVertical : PositionVertical) * unitScale;
    }
    if (const auto *group = systemGroup(setup, headingSystemId)) {
        defaults.headingUsesSensorErrors = group->improveOnline;
        defaults.headingError = group->getParameter(HeadingParameter);
    }
    if (const auto *group = systemGroup(setup, pitchRollSystemId)) {
        defaults.attitudeUsesSensorErrors = group->improveOnline;
        defaults.pitchError = group->getParameter(PitchParameter);
        defaults.rollError = group->getParameter(RollParameter);
        defaults.heaveError = group->getParameter(HeaveParameter) * unitScale;
        defaults.heavePercent = group->getParameter(HeavePercentParameter);
    }
    return defaults;
}

} // namespace Tvl::MbeCalc
