#pragma once

#include "lineplanning/LineOffsetComputation.h"
#include "modules/ModuleBase.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"

#include <QString>

#include <functional>
#include <memory>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

class LinePlanningHandling;

// Follows the steered offset location along the active line and publishes
// where it lies (kind 104): every position of the steered vehicle, at most
// one per 0.05 s of position time, and every planning change.
class LineOffsetHandling : public ModuleBase
{
    Q_OBJECT

public:
    // The clock readings: seconds since start-up and seconds since 1970.
    using Clock = std::function<double()>;

    explicit LineOffsetHandling(LinePlanningHandling *service = nullptr);
    ~LineOffsetHandling() override;

    void setClocks(Clock secondsSinceStartup, Clock currentTime);

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item) override;

public slots:
    void onPlanningChanged(int changeFlags);

private:
    bool isClient() const;
    // True when the steered vehicle, location id or name changed.
    bool updateSteeredLocation();
    void publish(bool positionUpdate);

    std::shared_ptr<Tvl::SurveyConfig::SurveyConfiguration> m_configuration;
    Tvl::OrvixShared::GlobalSettings m_settings;
    qint32 m_steeredVehicleId = 0;
    // Line, offset, position and steering values of the next result.
    Tvl::Data::LineOffsetResult m_result;
    LineOffsetComputation m_computation;
    double m_lastPositionTime = 0.0;
    bool m_recording = false;
    LinePlanningHandling *m_service = nullptr;
    Clock m_secondsSinceStartup;
    Clock m_currentTime;
};
