#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "data/IData.h"
#include "math/IGeoTransform.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/backscatter/BackscatterBuffers.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "modules/ModuleBase.h"
#include "modules/results/OnlinePingComputer.h"
#include "modules/results/PendingPing.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QTimer>

#include <deque>
#include <vector>

namespace Tvl::MbeCalc {
class NavManager;
}

// Computes results online: takes the navigation items of the raw data into
// the navigation managers, keeps the sounding pings waiting until the
// navigation covers them, computes their footprints and publishes ping
// results (kind 100) and vehicle positions (kind 101). Everything runs in
// the module's own thread.
class ResultHandling : public ModuleBase
{
    Q_OBJECT

public:
    static constexpr int MaxPendingPings = 200;
    static constexpr double NavigationBufferSeconds = 30.0;
    static constexpr int TimerIntervalMs = 200;

    explicit ResultHandling(QObject *parent = nullptr);
    ~ResultHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onRawData(const Tvl::OrvixShared::Message_RawData *item) override;
    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;

    // In arrival order.
    const std::deque<PendingPing> &pendingPings() const { return m_pendingPings; }
    const Tvl::SurveyConfig::SurveyConfiguration &configuration() const { return m_config; }
    Tvl::MbeCalc::NavManagerCollection &navManagers() { return m_navManagers; }

public slots:
    void onTimer();

private:
    void routeItems(const Tvl::OrvixShared::Message_RawData &message);
    void routeItem(const Tvl::Data::IData_Ptr &item);
    void publishVehiclePositions(Tvl::MbeCalc::NavManager &manager, int count);
    void processPings();
    // True when the ping is finished with (done or dropped).
    bool processReadyPing(const PendingPing &ping, double now);
    void sendResults();

    std::deque<PendingPing> m_pendingPings;
    Tvl::MbeCalc::BackscatterBuffers m_backscatterBuffers;
    Tvl::MbeCalc::NavManagerCollection m_navManagers;
    Tvl::MbeCalc::RayTracingModel m_rayTracer;
    Tvl::Math::IGeoTransform_Ptr m_geoTransform;
    Tvl::SurveyConfig::SurveyConfiguration m_config;
    Tvl::MbeCalc::SystemTpuTable m_uncertaintyParameters;
    Tvl::OrvixShared::GlobalSettings m_globalSettings;
    std::vector<Tvl::Data::IData_Ptr> m_outgoing;
    OnlinePingComputer m_computer;
    bool m_wasOnline = false;
    QTimer m_timer;
};
