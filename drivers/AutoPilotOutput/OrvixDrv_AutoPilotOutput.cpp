#include "OrvixDrv_AutoPilotOutput.h"

#include "drivers/profile/DriverParts.h"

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

namespace {

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_AutoPilotOutput";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_AutoPilotOutput", "AutoPilot Output Driver");
    p.description
        = QT_TRANSLATE_NOOP("OrvixDrv_AutoPilotOutput", "Driver for various Auto Pilot outputs");
    p.icon = ":/Resources/SteeringWheel.png";
    p.registerResources = &registerResources;
    p.defaultSettings = &Tvl::OrvixShared::OutputDriverDefaults::deviceSettings;
    p.port = Tvl::OrvixShared::OutputDriverDefaults::udpPort(2020);
    p.deviceType = 9;
    p.runtime = &DriverParts::worker<APOWorker>;
    p.setupWidget = &DriverParts::setupWidget<APOSetupWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<APOOnlineWidget>;
    return p;
}

} // namespace

OrvixDrv_AutoPilotOutput::OrvixDrv_AutoPilotOutput()
    : ProfiledDriver(profile())
{ }
