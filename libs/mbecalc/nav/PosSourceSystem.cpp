#include "mbecalc/nav/PosSourceSystem.h"

#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavUncertaintyDefaults.h"
#include "mbecalc/nav/PositionRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemPositioning.h"

namespace Tvl::MbeCalc {

void PosSourceSystem::init(NavManager *navManager, int systemId, int,
    const SurveyConfig::SurveyConfiguration &configuration)
{
    m_manager = navManager;
    m_systemId = 0;
    m_isGrid = true;
    m_latency = 0.0;
    m_location.reset();

    const auto *system
        = dynamic_cast<const SurveyConfig::SystemPositioning *>(configuration.getSystem(systemId));
    if (system == nullptr)
        return;
    m_systemId = system->getId();
    m_isGrid = system->isGridCoordinates();
    m_latency = system->getLatency();
    if (const auto *location = configuration.getOffsetLocation(system->getOffsetId()))
        m_location = *location;
}

bool PosSourceSystem::completePosition(PositionRecord &record)
{
    if (m_manager == nullptr)
        return true;
    const NavUncertaintyDefaults &defaults = m_manager->uncertaintyDefaults();
    const bool recordHasErrors = record.errorH != 0.0f || record.errorV != 0.0f;
    if (!(defaults.positionUsesSensorErrors && recordHasErrors)) {
        record.errorH = float(defaults.positionErrorH);
        record.errorV = float(defaults.positionErrorV);
    }
    return true;
}

} // namespace Tvl::MbeCalc
