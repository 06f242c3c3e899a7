#include "OrvixDrv_GenericOutput.h"

#include "GenOutOnlineWidget.h"
#include "GenOutSetupWidget.h"
#include "GenOutWorker.h"

#include "acquisition/drivers/OutputDriverDefaults.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(GenericOutput);
}

QString OrvixDrv_GenericOutput::getDescription() const
{
    return tr("Driver for various output formats");
}

QString OrvixDrv_GenericOutput::getName() const
{
    return tr("Generic Output Driver");
}

QIcon OrvixDrv_GenericOutput::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/go-next.png"));
}

sDriverSettings OrvixDrv_GenericOutput::getDefaultDeviceSettings() const
{
    return OutputDriverDefaults::deviceSettings();
}

sPortProperties OrvixDrv_GenericOutput::getDefaultPortProperties() const
{
    return OutputDriverDefaults::udpPort(2012);
}

QList<DriverSystemDef> OrvixDrv_GenericOutput::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDrv_GenericOutput::getDeviceType() const
{
    return 9;
}

DriverRuntime OrvixDrv_GenericOutput::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<GenOutWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_GenericOutput::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<GenOutSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_GenericOutput::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<GenOutOnlineWidget>().release();
}
