#pragma once

#include "modules/ModuleBase.h"
#include "modules/alerts/AlertList.h"
#include "modules/alerts/IAlarmSound.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace Tvl::OrvixShared::ItFmt {
class Formatter;
}

// Runs the operator's alerts: offers them the bus data while online,
// evaluates the active ones every 200 ms, publishes the alert status and
// sounds the alarm.
class AlertHandling : public ModuleBase
{
    Q_OBJECT

public:
    using Clock = std::function<double()>;
    using SoundFactory = std::function<std::unique_ptr<IAlarmSound>(QObject *parent)>;

    // The process clock and a sound effect unless given.
    explicit AlertHandling(Clock clock = {}, SoundFactory sound = {});
    ~AlertHandling() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;
    void onPingResult(const Tvl::Data::PingResult *item) override;
    void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item) override;
    void onFixResult(const Tvl::Data::FixResult *item) override;
    void onDetectedObject(const Tvl::Data::DetectedObject *item) override;
    void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item) override;
    void onGridStatus(const Tvl::Data::GridStatus *item) override;
    void onDredgeResult(const Tvl::Data::DredgeResult *item) override;
    void onCustomItemResult(const Tvl::Data::CustomItemResult *item) override;
    // The result-data alerts offer the logger's and the anchors' status items.
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onAnchorStatusContainer(const Tvl::Data::AnchorStatusContainer *item) override;

    // One evaluation and publication; the timer calls it every 200 ms.
    void onTimer();

    // What a configuration message does once its document is read.
    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    const AlertList &alertList() const { return m_alertList; }

private:
    void offerToAlerts(const Tvl::Data::IData *item);
    void reformatAlerts();
    void updateSound(bool anyActive);

    Clock m_clock;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    std::shared_ptr<Tvl::OrvixShared::ItFmt::Formatter> m_formatter;
    QTimer *m_timer; // child of the module, moves with it
    bool m_online = false;
    AlertList m_alertList;
    std::unique_ptr<IAlarmSound> m_alarm;
};
