#include "OrvixDrv_ZFLaser.h"

#include "ZFDriverWorker.h"
#include "ZFOnlineWidget.h"
#include "ZFPort.h"
#include "ZFResources.h"
#include "ZFSetupWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"
#include "platform/zf/IZFKit.h"

namespace {

PositioningDriverProfile zfProfile()
{
    // The name is the maker's and stays as it is.
    PositioningDriverProfile profile
        = LidarDriverProfiles::controlledScanner("Zoller + Froehlich (Z+F) Laser Scanner",
            QT_TRANSLATE_NOOP("PositioningDriver",
                "This driver reads and controls a Z+F (Zoller + Froehlich) Laser Scanner."),
            ":/Resources/Z+F.png", 132, "Z+F Laser Scanner");
    profile.completeRuntime
        = &DriverParts::kitSession<ZFPort, ZFDriverWorker, &Tvl::Platform::ZF::zfKit>;
    profile.setupWidget = &DriverParts::setupWidget<ZFSetupWidget>;
    profile.onlineWidget = &DriverParts::onlineWidget<ZFOnlineWidget>;
    return profile;
}

} // namespace

OrvixDrv_ZFLaser::OrvixDrv_ZFLaser()
    : PositioningDriver(zfProfile())
{
    registerZFResources();
}
