#include "modules/TargetHandling.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/raw/RawDataTarget.h"
#include "modules/SystemChangeMask.h"
#include "modules/targets/TargetAccess.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/systems/SystemKind.h"

using namespace Tvl;

namespace {

constexpr qint32 kindTargetItem = 10;

} // namespace

TargetHandling::TargetHandling()
    : TargetHandling(TargetAccess::instance())
{ }

TargetHandling::TargetHandling(TargetAccess &store)
    : m_store(store)
{ }

TargetHandling::~TargetHandling()
{
    if (m_active)
        m_store.saveCache();
}

QVector<qint32> TargetHandling::subscribedKinds() const
{
    return { 503 };
}

void TargetHandling::onSurveyConfiguration(const OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    const SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration)
        return;
    if ((m_configuration.compareChanges(*configuration) & systemRelevantChanges) == 0) {
        m_configuration = *configuration;
        return;
    }
    rebuildExcludedIds(*configuration);

    const Math::CRSDef oldCrs = m_configuration.geodeticSettings.getCRSDef();
    const Math::CRSDef newCrs = configuration->geodeticSettings.getCRSDef();
    const bool projectionChanged
        = oldCrs.kind != newCrs.kind || oldCrs.definition != newCrs.definition;

    const bool on = !configuration->getSystems(SurveyConfig::SystemKindTargets).isEmpty();
    if (on != m_active) {
        if (on)
            m_store.loadCache();
        else
            m_store.saveCache();
        m_active = on;
    }
    if (projectionChanged) {
        m_store.setProjection(newCrs);
        m_store.resetDynamic();
    }
    m_configuration = *configuration;
}

void TargetHandling::rebuildExcludedIds(const SurveyConfig::SurveyConfiguration &configuration)
{
    using namespace SurveyConfig;
    m_excludedIds.clear();
    for (const SystemBase *targets : configuration.getSystems(SystemKindTargets)) {
        if (!targets->isEnabled())
            continue;
        for (const SystemBase_Ptr &system :
            configuration.getSystemsByDevice(targets->getDeviceId())) {
            if (system->getId() != targets->getId() && system->getKind() == SystemKindPosition)
                m_excludedIds.insert(system->getSlotId());
        }
    }
}

void TargetHandling::onRawDataStatus(const OrvixShared::RawDataStatus *item)
{
    if (!item)
        return;
    const bool wentOnline = item->online && !m_online;
    m_online = item->online;
    if (wentOnline)
        m_store.resetDynamic();
}

void TargetHandling::onParsedData(const OrvixShared::Message_ParsedData *item)
{
    if (!m_active || !item || !item->item() || item->item()->getKind() != kindTargetItem)
        return;
    const auto *targets = dynamic_cast<const Data::RawDataTarget *>(item->item().get());
    if (!targets || m_excludedIds.count(targets->lastTargetId()) != 0)
        return;
    m_store.update(*targets);
}
