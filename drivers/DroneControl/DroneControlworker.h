#pragma once

#include "DroneControlSettings.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "acquisition/items/LinePlanning.h"
#include "planning/lines/PlannedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QTimer>

namespace Tvl::Math {
class PolyLine3D;
}

// Follows the line planning, turns planned lines into WGS 84 routes for the port control to
// upload, relays the operator's commands and reports connection and vehicle state. With
// automatic upload, every change of the current line is uploaded half a second later and the
// mission started once the vehicle has it.
class DroneControlworker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    enum Code
    {
        CodeSettings = 0,
        CodeConnected = 1,
        CodeNotConnected = 2,
        CodeLoiter = 3,
        CodeToggleArm = 4,
        CodeStatus = 5,
        CodeUploadCurrent = 6,
        CodeUploadAll = 7,
        CodeAutoMode = 8,
        CodeManualMode = 9,
    };
    static constexpr int uploadDelayMs = 500;

    DroneControlworker();
    ~DroneControlworker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onPortControlSettings(int nToken, const QVariantMap &settings) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // Project coordinates to longitude and latitude first when transform is set.
    void sendWayPointsToPortControl(Tvl::Math::PolyLine3D route, bool transform, bool autoStart);

    bool isConnected() const { return m_connected; }
    const DroneControlSettings &settings() const { return m_settings; }
    const Tvl::Planning::PlannedLine &currentLine() const { return m_currentLine; }
    const QTimer &uploadTimer() const { return m_uploadTimer; }

private:
    void checkLineChange(const Tvl::OrvixShared::LinePlanning &planning);
    void uploadCurrentLine(bool autoStart);
    void uploadAllLines();
    void sendToWidget(int code, const QVariantMap &payload = {});
    void sendToken(int token, const QVariantMap &map = {});

    qint32 m_deviceId = 0;
    bool m_connected = false;
    DroneControlSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::OrvixShared::LinePlanning m_linePlanning;
    Tvl::Planning::PlannedLine m_currentLine;
    bool m_currentReverse = false;
    // A child, so that it moves with the worker to its thread.
    QTimer m_uploadTimer { this };
};
