#include "OrvixDrv_GenericOutput.h"

#include "drivers/profile/DriverParts.h"

#include "GenOutOnlineWidget.h"
#include "GenOutSetupWidget.h"
#include "GenOutWorker.h"

// The resource initialiser must be called from the global namespace.
static void registerResources()
{
    Q_INIT_RESOURCE(GenericOutput);
}

namespace {

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_GenericOutput";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_GenericOutput", "Generic Output Driver");
    p.description
        = QT_TRANSLATE_NOOP("OrvixDrv_GenericOutput", "Driver for various output formats");
    p.icon = ":/Resources/go-next.png";
    p.registerResources = &registerResources;
    DriverParts::outputDriver<GenOutWorker, GenOutSetupWidget, GenOutOnlineWidget>(p, 2012, 9);
    return p;
}

} // namespace

OrvixDrv_GenericOutput::OrvixDrv_GenericOutput()
    : ProfiledDriver(profile())
{ }
