#include "mbecalc/laser/LaserBeamCorrectorFactory.h"

#include "mbecalc/laser/LaserBeamCorrectorDummy.h"
#include "mbecalc/laser/LaserBeamCorrectorSingleValue.h"
#include "mbecalc/laser/LaserBeamCorrectorTable.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::MbeCalc {

namespace {

enum CorrectionMode
{
    NoCorrections = 0,
    SingleCorrection = 1,
    TableTiltCorrection = 2,
    TableTiltReplacement = 3
};

const SurveyConfig::SystemLaser *findLaser(int32_t setupId, const SurveyConfig::Vehicle &vehicle)
{
    for (const SurveyConfig::SystemBase_Ptr &system : vehicle.getSystems()) {
        if (!system || system->getKind() != SurveyConfig::SystemKindLaser)
            continue;
        const auto *laser = dynamic_cast<const SurveyConfig::SystemLaser *>(system.get());
        if (laser && laser->getHead().getId() == setupId)
            return laser;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ILaserBeamCorrector> createLaserBeamCorrector(
    const SurveyConfig::LaserBeamCorrections &corrections)
{
    std::shared_ptr<ILaserBeamCorrector> corrector;
    if (corrections.correctionEnabled != 0 && corrections.mode != NoCorrections
        && !corrections.entries.empty()) {
        switch (corrections.mode) {
        case SingleCorrection:
            corrector = std::make_shared<LaserBeamCorrectorSingleValue>();
            break;
        case TableTiltCorrection:
        case TableTiltReplacement:
            // A table needs a size for its modulo look-up.
            if (LaserBeamCorrectorTable::hasUsableSize(corrections))
                corrector = std::make_shared<LaserBeamCorrectorTable>(
                    corrections.mode == TableTiltReplacement);
            break;
        default:
            break;
        }
    }
    if (!corrector)
        corrector = std::make_shared<LaserBeamCorrectorDummy>();
    corrector->configure(corrections);
    return corrector;
}

std::shared_ptr<ILaserBeamCorrector> createLaserBeamCorrector(
    int32_t setupId, const SurveyConfig::Vehicle &vehicle)
{
    const SurveyConfig::SystemLaser *laser = findLaser(setupId, vehicle);
    if (!laser)
        return std::make_shared<LaserBeamCorrectorDummy>();
    return createLaserBeamCorrector(laser->getBeamCorrections());
}

} // namespace Tvl::MbeCalc
