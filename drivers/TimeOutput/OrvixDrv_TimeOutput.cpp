#include "OrvixDrv_TimeOutput.h"

#include "TimeOutputOnlineWidget.h"
#include "TimeSetupWidget.h"
#include "TimeOutputWorker.h"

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
    sDriverSettings settings;
    settings.timeTagMethod = 0;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_TimeOutput::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkFlags |= Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress;
    port.networkPorts = { 2020 };
    return port;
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
