#include "drivers/DredgeHead/OrvixDriverDredgeHead.h"

#include "drivers/DredgeHead/DredgeHeadOnlineWidget.h"
#include "drivers/DredgeHead/DredgeHeadSetupWidget.h"
#include "drivers/DredgeHead/DredgeHeadWorker.h"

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
    Q_INIT_RESOURCE(DredgeHead);
}

QString OrvixDriverDredgeHead::getDescription() const
{
    return tr("Driver ");
}

QString OrvixDriverDredgeHead::getName() const
{
    return tr("Dredge Head Driver");
}

QIcon OrvixDriverDredgeHead::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/Dredge.png"));
}

sDriverSettings OrvixDriverDredgeHead::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverDredgeHead::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { 2012 };
    return port;
}

QList<DriverSystemDef> OrvixDriverDredgeHead::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDriverDredgeHead::getDeviceType() const
{
    return 11;
}

DriverRuntime OrvixDriverDredgeHead::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<DredgeHeadWorker>();
    return runtime;
}

ISetupWidget *OrvixDriverDredgeHead::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<DredgeHeadSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDriverDredgeHead::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<DredgeHeadOnlineWidget>().release();
}
