/*
 * Turns a kind number into a new default object of the matching class, owned by the caller. On
 * reading, the Type text goes through systemKindFromString first, so "Laser" becomes 8 and then a
 * SystemLaser, whose readXml fills in the rest.
 */
#include "surveyconfig/systems/SystemFactory.h"

#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/systems/SystemTargets.h"
#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/systems/SystemUsbl.h"

namespace Tvl::SurveyConfig {

std::unique_ptr<SystemBase> createSystem(int32_t kind)
{
    switch (kind) {
    case SystemKindPosition:
        return std::make_unique<SystemPositioning>();
    case SystemKindMotion:
        return std::make_unique<SystemMotion>();
    case SystemKindAuxiliary:
        return std::make_unique<SystemAuxiliary>();
    case SystemKindMultibeam:
        return std::make_unique<SystemMultibeam>();
    case SystemKindSinglebeam:
        return std::make_unique<SystemSbe>();
    case SystemKindTime:
        return std::make_unique<SystemTime>();
    case SystemKindUsbl:
        return std::make_unique<SystemUsbl>();
    case SystemKindLaser:
        return std::make_unique<SystemLaser>();
    case SystemKindTargets:
        return std::make_unique<SystemTargets>();
    // Reached by SystemKindUnknown as well, so unrecognised Type text ends in a null pointer that
    // the caller must check before use.
    default:
        return nullptr;
    }
}

} // namespace Tvl::SurveyConfig
