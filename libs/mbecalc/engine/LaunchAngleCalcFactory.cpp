#include "mbecalc/engine/LaunchAngleCalcFactory.h"

#include "mbecalc/launch/LaunchAngleCalcLaser.h"
#include "mbecalc/launch/LaunchAngleCalcOmg.h"
#include "mbecalc/launch/LaunchAngleCalcReson7K.h"
#include "mbecalc/launch/LaunchAngleCalcTvl.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::MbeCalc {

namespace {

enum eLaunchAngleCalculator : int32_t
{
    CalculatorOmg = 2,
    CalculatorTvl = 3,
    CalculatorReson7K = 4,
    CalculatorLaser = 5
};

bool needsSeparateRotations(const SurveyConfig::SystemMultibeam &system)
{
    for (int i = 0; i < system.getTransducerCount(); ++i) {
        const SurveyConfig::TransducerSetup &head = system.getTransducer(i);
        if (!head.isTxRxAligned() || head.getRotateSeparately())
            return true;
    }
    return false;
}

std::unique_ptr<ILaunchAngleCalc> chooseForSystem(const SurveyConfig::SystemBase *system)
{
    if (const auto *multibeam = dynamic_cast<const SurveyConfig::SystemMultibeam *>(system)) {
        if (needsSeparateRotations(*multibeam))
            return std::make_unique<LaunchAngleCalcTvl>();
    } else if (system && system->getKind() == SurveyConfig::SystemKindLaser) {
        return std::make_unique<LaunchAngleCalcLaser>();
    }
    return std::make_unique<LaunchAngleCalcReson7K>();
}

} // namespace

std::unique_ptr<ILaunchAngleCalc> createLaunchAngleCalc(int32_t systemId,
    const SurveyConfig::Vehicle &vehicle, const SurveyConfig::EsProcessingSettings &settings)
{
    switch (settings.LaunchAngleCalculator) {
    case CalculatorOmg:
        return std::make_unique<LaunchAngleCalcOmg>();
    case CalculatorTvl:
        return std::make_unique<LaunchAngleCalcTvl>();
    case CalculatorReson7K:
        return std::make_unique<LaunchAngleCalcReson7K>();
    case CalculatorLaser:
        return std::make_unique<LaunchAngleCalcLaser>();
    default:
        return chooseForSystem(vehicle.getSystems().findSystemById(systemId).get());
    }
}

} // namespace Tvl::MbeCalc
