#include "drivers/WireCranePos/OrvixDriverWireCranePos.h"

#include "drivers/WireCranePos/WireCraneDriverWorker.h"
#include "drivers/WireCranePos/WireCraneOnlineWidget.h"
#include "drivers/WireCranePos/WireCraneWidget.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::OrvixShared::OnlineWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(WireCranePos);
}

QString OrvixDriverWireCranePos::getDescription() const
{
    return tr("This driver calculates and writes Pseudo USBL output of a crane wire");
}

QString OrvixDriverWireCranePos::getName() const
{
    return tr("Crane Wire Positioning Driver");
}

QIcon OrvixDriverWireCranePos::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/Crane Icon64x64.png"));
}

sDriverSettings OrvixDriverWireCranePos::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverWireCranePos::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { 2012 };
    return port;
}

QList<DriverSystemDef> OrvixDriverWireCranePos::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDriverWireCranePos::getDeviceType() const
{
    return 9;
}

DriverRuntime OrvixDriverWireCranePos::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<WireCraneDriverWorker>();
    return runtime;
}

ISetupWidget *OrvixDriverWireCranePos::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<WireCraneWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDriverWireCranePos::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<WireCraneOnlineWidget>().release();
}
