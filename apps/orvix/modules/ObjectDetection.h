#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "modules/ModuleBase.h"
#include "modules/anchors/AnchorHandlingContainer.h"
#include "modules/customitems/OperationRunner.h"
#include "modules/objectdetection/CableDetector.h"
#include "modules/objectdetection/PingMerger.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QTimer>

#include <functional>

// Runs the custom items, publishing their results every 100 ms and turning
// key-map results into key presses, detects objects in the pings and follows
// the anchors, publishing their status at most twice a second.
class ObjectDetection : public ModuleBase
{
    Q_OBJECT

public:
    using Clock = std::function<double()>;

    // The process clock, the suite's data folder for the anchor files and seconds on the
    // counter that never steps, which spaces the anchor status and saves, unless given.
    explicit ObjectDetection(
        Clock clock = {}, const QString &anchorFolder = QString(), Clock steadyClock = {});
    ~ObjectDetection() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onDelHeaveLoggerStatus(const Tvl::OrvixShared::DelHeaveLoggerStatus *item) override;
    void onAlertStatus(const Tvl::OrvixShared::AlertStatus *item) override;
    void onGridStatus(const Tvl::Data::GridStatus *item) override;
    void onFixResult(const Tvl::Data::FixResult *item) override;
    void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item) override;
    void onDredgeResult(const Tvl::Data::DredgeResult *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onPingResult(const Tvl::Data::PingResult *item) override;
    void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;

    // What a configuration message does once its document is read.
    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    // One poll of the custom items; the timer calls it every 100 ms.
    void pollCustomItems();
    // Publishes the anchor status and saves it at the set-up's interval; every second and
    // whenever anchor data changed.
    void anchorTick();

    const Tvl::Detection::CableDetector &detector() const { return m_detector; }
    const Tvl::Anchors::AnchorHandlingContainer &anchors() const { return *m_anchors; }

signals:
    // The name of a shortcut entry whose actions are to be activated.
    void keyPressRequest(const QString &shortcutName);
    // The anchor log's open or write failure, empty once it writes again; emitted on each
    // change.
    void anchorLogFailureChanged(const QString &text);

private:
    bool isRemoteDisplay() const;
    void detectObjects(const Tvl::Data::PingResult &ping);

    Clock m_clock;
    Clock m_steadyClock;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::OrvixShared::GlobalSettings m_settings;
    bool m_online = false;
    std::vector<Tvl::SurveyConfig::ObjectDetectionSettings> m_detectionSettings;
    Tvl::Detection::CableDetector m_detector;
    Tvl::Detection::PingMerger m_merger;
    QTimer *m_customItemTimer; // child of the module, moves with it
    CustomItems::OperationRunner m_customItems;
    QTimer *m_anchorTimer; // child of the module
    Tvl::Anchors::AnchorHandlingContainer *m_anchors; // child of the module
    // On the steady counter.
    double m_lastAnchorStatusTime = 0.0;
    bool m_anchorSaveStarted = false;
    double m_lastAnchorSaveTime = 0.0;
    QString m_reportedAnchorLogFailure;
};
