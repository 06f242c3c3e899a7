#include "OrvixDrv_AutoPilotOutput.h"

#include "APOOnlineWidget.h"
#include "APOSetupWidget.h"
#include "APOWorker.h"

#include "acquisition/drivers/OutputDriverDefaults.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(AutoPilotOutput);
}

QString OrvixDrv_AutoPilotOutput::getDescription() const
{
    return tr("Driver for various Auto Pilot outputs");
}

QString OrvixDrv_AutoPilotOutput::getName() const
{
    return tr("AutoPilot Output Driver");
}

QIcon OrvixDrv_AutoPilotOutput::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/SteeringWheel.png"));
}

sDriverSettings OrvixDrv_AutoPilotOutput::getDefaultDeviceSettings() const
{
    return OutputDriverDefaults::deviceSettings();
}

sPortProperties OrvixDrv_AutoPilotOutput::getDefaultPortProperties() const
{
    return OutputDriverDefaults::udpPort(2020);
}

QList<DriverSystemDef> OrvixDrv_AutoPilotOutput::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDrv_AutoPilotOutput::getDeviceType() const
{
    return 9;
}

DriverRuntime OrvixDrv_AutoPilotOutput::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<APOWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_AutoPilotOutput::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<APOSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_AutoPilotOutput::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<APOOnlineWidget>().release();
}
