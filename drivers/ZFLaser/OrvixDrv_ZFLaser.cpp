#include "OrvixDrv_ZFLaser.h"

#include "ZFDriverWorker.h"
#include "ZFOnlineWidget.h"
#include "ZFPort.h"
#include "ZFResources.h"
#include "ZFSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "drivers/profile/DriverParts.h"
#include "platform/zf/IZFKit.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

namespace {

PositioningDriverProfile zfProfile()
{
    namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
    PositioningDriverProfile profile;
    // The name is the maker's and stays as it is.
    profile.name = "Zoller + Froehlich (Z+F) Laser Scanner";
    profile.description = QT_TRANSLATE_NOOP("PositioningDriver",
        "This driver reads and controls a Z+F (Zoller + Froehlich) Laser Scanner.");
    profile.timeTagMethod = 2;
    profile.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    profile.icon = ":/Resources/Z+F.png";
    profile.deviceType
        = DeviceType::UsesPseudoPort | DeviceType::OnlineDisplay | DeviceType::AdvancedSettings;
    profile.decoderKind = 132;
    PositioningDriverProfile::System laser;
    laser.name = "Z+F Laser Scanner";
    laser.kind = Tvl::SurveyConfig::SystemKindLaser;
    laser.primary = true;
    profile.systems = { laser };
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
