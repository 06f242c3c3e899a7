#include "OrvixDrv_Riegl.h"

#include "RieglDriverWorker.h"
#include "RieglOnlineWidget.h"
#include "RieglPort.h"
#include "RieglResources.h"
#include "RieglSetupWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"
#include "platform/riegl/IRieglKit.h"

namespace {

PositioningDriverProfile rieglProfile()
{
    // The name is the maker's and stays as it is.
    PositioningDriverProfile profile = LidarDriverProfiles::controlledScanner("Riegl Laser Scanner",
        QT_TRANSLATE_NOOP(
            "PositioningDriver", "This driver reads and controls a Riegl Laser Scanner."),
        ":/Resources/RieglIcon.png", 132, "Riegl Laser Scanner");
    profile.completeRuntime
        = &DriverParts::kitSession<RieglPort, RieglDriverWorker, &Tvl::Platform::Riegl::rieglKit>;
    profile.setupWidget = &DriverParts::setupWidget<RieglSetupWidget>;
    profile.onlineWidget = &DriverParts::onlineWidget<RieglOnlineWidget>;
    return profile;
}

} // namespace

OrvixDrv_Riegl::OrvixDrv_Riegl()
    : PositioningDriver(rieglProfile())
{
    registerRieglResources();
}
