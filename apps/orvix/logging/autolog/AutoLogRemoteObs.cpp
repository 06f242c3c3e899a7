#include "logging/autolog/AutoLogRemoteObs.h"

#include "acquisition/items/Message_RawData.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawData.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"

namespace {

int observationIdOf(const Tvl::SurveyConfig::SurveyConfiguration &config, int obsType, int systemId)
{
    const auto *observation = config.findObservationOfSystem(obsType, systemId, 0);
    return observation != nullptr ? observation->getId() : 0;
}

} // namespace

AutoLogRemoteObs::AutoLogRemoteObs(QObject *parent)
    : AutoLogBase(parent)
{ }

void AutoLogRemoteObs::configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
    const Tvl::OrvixShared::GlobalSettings &settings)
{
    m_fileNameObsId = 0;
    m_statusObsId = 0;
    if (settings.AutoLogging.Mode != kind())
        return;
    const int systemId = settings.AutoLogging.RemoteSystemID;
    m_fileNameObsId = observationIdOf(config, Tvl::SurveyConfig::ObsLogControlFileName, systemId);
    m_statusObsId = observationIdOf(config, Tvl::SurveyConfig::ObsLogControlRecStatus, systemId);
}

AutoLogDecision AutoLogRemoteObs::evaluate(const Tvl::Data::IData &item)
{
    AutoLogDecision decision;
    const auto *message = dynamic_cast<const Tvl::OrvixShared::Message_RawData *>(&item);
    if (message == nullptr || m_fileNameObsId == 0 || m_statusObsId == 0)
        return decision;
    for (const auto &packet : message->decoded) {
        for (const auto &packetItem : packet.items) {
            const auto *raw = dynamic_cast<const Tvl::Data::RawData *>(packetItem.get());
            if (raw == nullptr)
                continue;
            for (const auto &entry : raw->values()) {
                if (!entry.value.isValid())
                    continue;
                const int observation = entry.observationNumber();
                if (observation == m_fileNameObsId) {
                    decision.forcedName = Tvl::Util::sanitizeFileName(entry.value.toString());
                    decision.time = raw->getTime();
                } else if (observation == m_statusObsId) {
                    bool isNumber = false;
                    const int state = entry.value.toInt(&isNumber);
                    decision.requestedState = isNumber ? state : 0;
                    decision.time = raw->getTime();
                }
            }
        }
    }
    decision.valid = decision.time != 0.0 && !decision.forcedName.isEmpty();
    return decision;
}
