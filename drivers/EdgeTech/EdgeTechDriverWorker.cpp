#include "EdgeTechDriverWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "data/results/LoggerStatus.h"
#include "surveyconfig/DeviceDriverSettings.h"

EdgeTechDriverWorker::EdgeTechDriverWorker() = default;
EdgeTechDriverWorker::~EdgeTechDriverWorker() = default;

void EdgeTechDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_synchronizeLogging = setup.driverSettings
        && setup.driverSettings->detailedSettings.value(QStringLiteral("SynchronizeLogging")).toBool();
}

void EdgeTechDriverWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void EdgeTechDriverWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (!m_synchronizeLogging) {
        m_logging = false;
        return;
    }
    const Tvl::Data::LoggerStatus *status = message.asLoggerStatus();
    if (!status) {
        return;
    }
    const bool recording = status->isRecording();
    if (recording != m_logging || status->firstFilePath != m_logName) {
        emit sendSettingstoPortControl(
            recording ? 1 : 0, { { QStringLiteral("LogName"), status->firstFilePath } });
        m_logging = recording;
        m_logName = status->firstFilePath;
    }
}
