#include "OrvixDrv_TimeOutput.h"

#include "drivers/profile/DriverParts.h"

#include "TimeOutputOnlineWidget.h"
#include "TimeOutputWorker.h"
#include "TimeSetupWidget.h"

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(TimeOutput);
}

namespace {

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_TimeOutput";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_TimeOutput", "Time Output Driver");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_TimeOutput", "Driver for various Time outputs");
    p.icon = ":/Resources/Clock.png";
    p.registerResources = &registerResources;
    DriverParts::outputDriver<TimeOutputWorker, TimeSetupWidget, TimeOutputOnlineWidget>(
        p, 2020, 11);
    return p;
}

} // namespace

OrvixDrv_TimeOutput::OrvixDrv_TimeOutput()
    : ProfiledDriver(profile())
{ }
