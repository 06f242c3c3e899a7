#include "OrvixDrv_TimeOutput.h"

#include "TimeOutputOnlineWidget.h"
#include "TimeOutputWorker.h"
#include "TimeSetupWidget.h"

#include "acquisition/drivers/OutputDriverDefaults.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(TimeOutput);
}

QString OrvixDrv_TimeOutput::getDescription() const
{
    return tr("Driver for various Time outputs");
}

QString OrvixDrv_TimeOutput::getName() const
{
    return tr("Time Output Driver");
}

QIcon OrvixDrv_TimeOutput::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/Clock.png"));
}

sDriverSettings OrvixDrv_TimeOutput::getDefaultDeviceSettings() const
{
    return OutputDriverDefaults::deviceSettings();
}

sPortProperties OrvixDrv_TimeOutput::getDefaultPortProperties() const
{
    return OutputDriverDefaults::udpPort(2020);
}

QList<DriverSystemDef> OrvixDrv_TimeOutput::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDrv_TimeOutput::getDeviceType() const
{
    return 11;
}

DriverRuntime OrvixDrv_TimeOutput::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<TimeOutputWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_TimeOutput::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<TimeSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_TimeOutput::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<TimeOutputOnlineWidget>().release();
}
