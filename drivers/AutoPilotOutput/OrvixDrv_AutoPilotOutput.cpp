/*
 * Builds the autopilot output driver's profile and gives it to ProfiledDriver. The constructor
 * adds nothing further, so what sets this driver apart is the data set in profile().
 */
#include "OrvixDrv_AutoPilotOutput.h"

#include "drivers/profile/DriverParts.h"

#include "APOOnlineWidget.h"
#include "APOSetupWidget.h"
#include "APOWorker.h"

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
    // The plug-in test expects the same 2020 and 9, so change them together.
    DriverParts::outputDriver<APOWorker, APOSetupWidget, APOOnlineWidget>(p, 2020, 9);
    return p;
}

} // namespace

OrvixDrv_AutoPilotOutput::OrvixDrv_AutoPilotOutput()
    : ProfiledDriver(profile())
{ }
