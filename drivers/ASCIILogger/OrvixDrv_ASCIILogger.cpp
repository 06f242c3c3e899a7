#include "OrvixDrv_ASCIILogger.h"

#include "ASCIILoggerSetupWidget.h"
#include "ASCIILoggerWorker.h"

#include "acquisition/drivers/OutputDriverDefaults.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(ASCIILogger);
}

QString OrvixDrv_ASCIILogger::getDescription() const
{
    return tr("Driver for logging various data to an ASCII text file");
}

QString OrvixDrv_ASCIILogger::getName() const
{
    return tr("ASCII Logger");
}

QIcon OrvixDrv_ASCIILogger::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/go-next.png"));
}

sDriverSettings OrvixDrv_ASCIILogger::getDefaultDeviceSettings() const
{
    return OutputDriverDefaults::deviceSettings();
}

sPortProperties OrvixDrv_ASCIILogger::getDefaultPortProperties() const
{
    // The device has no port.
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
    return port;
}

QList<DriverSystemDef> OrvixDrv_ASCIILogger::getSystemDefinitions(const sDriverSettings &) const
{
    return {};
}

int OrvixDrv_ASCIILogger::getDeviceType() const
{
    return 1;
}

DriverRuntime OrvixDrv_ASCIILogger::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.worker = std::make_unique<ASCIILoggerWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_ASCIILogger::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<ASCIILoggerSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_ASCIILogger::createOnlineWidget(const sDriverSettings &) const
{
    return nullptr;
}
