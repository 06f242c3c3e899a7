#pragma once

#include "modules/ModuleBase.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <set>

class TargetAccess;

// Keeps the AIS target store up to date from the bus: follows the configuration (targets
// systems, own vehicles' identities, projection), feeds it every target item, resets the
// targets' motion when the projection changes or the program goes online, and reads and
// writes the cache file as target tracking comes and goes.
class TargetHandling : public ModuleBase
{
    Q_OBJECT

public:
    TargetHandling();
    // A store of its own, for tests.
    explicit TargetHandling(TargetAccess &store);
    // Saves the cache while tracking.
    ~TargetHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;

    bool isActive() const { return m_active; }
    const std::set<qint32> &excludedIds() const { return m_excludedIds; }

private:
    void rebuildExcludedIds(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    bool m_online = false;
    bool m_active = false;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    std::set<qint32> m_excludedIds;
    TargetAccess &m_store;
};
