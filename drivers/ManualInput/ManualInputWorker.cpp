#include "drivers/ManualInput/ManualInputWorker.h"

#include "acquisition/timing/ClockAccess.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemPositioning.h"

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::DriverWorkerSetup;

ManualInputWorker::ManualInputWorker() = default;
ManualInputWorker::~ManualInputWorker() = default;

void ManualInputWorker::configure(const DriverWorkerSetup &setup)
{
    if (setup.driverSettings)
        m_settings.fromSettingsMap(setup.driverSettings->detailedSettings);
    if (setup.surveyConfiguration) {
        // The last positioning system of the device says how positions are entered.
        for (const auto &system : setup.surveyConfiguration->getSystemsByDevice(setup.deviceId))
            if (const auto *positioning
                = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(system.get()))
                m_gridCoordinates = positioning->isGridCoordinates();
    }
    openOwnPort(setup);
    startTicking(ManualInputSettings::updateIntervalMs(m_settings.updateFrequency));
    // The online widget answers with the values it holds.
    sendToWidget({ { QStringLiteral("WORKER_INIT"), true },
        { QStringLiteral("ONLINE"), isOnline() } });
}

void ManualInputWorker::onDriverMessage(const DriverMessage &message)
{
    m_settings.setValuesFromVariantMap(message.payload());
    publish();
    restartTicking();
}

void ManualInputWorker::tick()
{
    publish();
}

void ManualInputWorker::onOnlineChanged(bool online)
{
    sendToWidget({ { QStringLiteral("ONLINE"), online } });
}

void ManualInputWorker::publish()
{
    if (!hasSocket() || !isOnline())
        return;
    const double time = Tvl::OrvixShared::currentClockTime();
    sendSentence(Tvl::Decode::writeManualInputSentence(
        time, m_gridCoordinates, m_settings.useTrueHeading, m_settings.values));
    sendToWidget({ { QStringLiteral("TX"), time }, { QStringLiteral("ONLINE"), true } });
}
