#include "OrvixDrv_Riegl.h"

#include "RieglDriverWorker.h"
#include "RieglOnlineWidget.h"
#include "RieglPort.h"
#include "RieglResources.h"
#include "RieglSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "drivers/profile/DriverParts.h"
#include "platform/riegl/IRieglKit.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

namespace {

PositioningDriverProfile rieglProfile()
{
    namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
    PositioningDriverProfile profile;
    // The name is the maker's and stays as it is.
    profile.name = "Riegl Laser Scanner";
    profile.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads and controls a Riegl Laser Scanner.");
    profile.timeTagMethod = 2;
    profile.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    profile.icon = ":/Resources/RieglIcon.png";
    profile.deviceType
        = DeviceType::UsesPseudoPort | DeviceType::OnlineDisplay | DeviceType::AdvancedSettings;
    profile.decoderKind = 132;
    PositioningDriverProfile::System laser;
    laser.name = "Riegl Laser Scanner";
    laser.kind = Tvl::SurveyConfig::SystemKindLaser;
    laser.primary = true;
    profile.systems = { laser };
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
