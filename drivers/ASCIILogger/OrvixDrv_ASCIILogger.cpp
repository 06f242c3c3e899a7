#include "OrvixDrv_ASCIILogger.h"

#include "drivers/profile/DriverParts.h"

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

namespace {

Tvl::OrvixShared::OnlineWidget *onlineWidget(const sDriverSettings &)
{
    return nullptr;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_ASCIILogger";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_ASCIILogger", "ASCII Logger");
    p.description = QT_TRANSLATE_NOOP(
        "OrvixDrv_ASCIILogger", "Driver for logging various data to an ASCII text file");
    p.icon = ":/Resources/go-next.png";
    p.registerResources = &registerResources;
    p.defaultSettings = &Tvl::OrvixShared::OutputDriverDefaults::deviceSettings;
    // The device has no port.
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
    p.deviceType = 1;
    p.runtime = &DriverParts::worker<ASCIILoggerWorker>;
    p.setupWidget = &DriverParts::setupWidget<ASCIILoggerSetupWidget>;
    p.onlineWidget = &onlineWidget;
    return p;
}

} // namespace

OrvixDrv_ASCIILogger::OrvixDrv_ASCIILogger()
    : ProfiledDriver(profile())
{ }
