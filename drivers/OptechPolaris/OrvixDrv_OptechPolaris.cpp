#include "OrvixDrv_OptechPolaris.h"

#include "PolarisDriverWorker.h"
#include "PolarisOnlineWidget.h"
#include "PolarisPort.h"
#include "PolarisResources.h"
#include "PolarisSetupWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"
#include "platform/polaris/IPolarisKit.h"

namespace {

PositioningDriverProfile polarisProfile()
{
    // The name is the product's and stays as it is.
    PositioningDriverProfile profile = LidarDriverProfiles::controlledScanner("Optech Polaris",
        QT_TRANSLATE_NOOP("PositioningDriver",
            "This driver reads and controls the Optech Polaris laser scanner."),
        ":/Resources/Teledyne.png", 131, "Optech Polaris");
    profile.completeRuntime = &DriverParts::kitSession<PolarisPort, PolarisDriverWorker,
        &Tvl::Platform::Polaris::polarisKit>;
    profile.setupWidget = &DriverParts::setupWidget<PolarisSetupWidget>;
    profile.onlineWidget = &DriverParts::onlineWidget<PolarisOnlineWidget>;
    return profile;
}

} // namespace

OrvixDrv_OptechPolaris::OrvixDrv_OptechPolaris()
    : PositioningDriver(polarisProfile())
{
    registerPolarisResources();
}
