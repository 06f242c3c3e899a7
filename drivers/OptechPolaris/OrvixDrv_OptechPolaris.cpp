#include "OrvixDrv_OptechPolaris.h"

#include "PolarisDriverWorker.h"
#include "PolarisOnlineWidget.h"
#include "PolarisPort.h"
#include "PolarisResources.h"
#include "PolarisSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "drivers/profile/DriverParts.h"
#include "platform/polaris/IPolarisKit.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/systems/SystemKind.h"

namespace {

PositioningDriverProfile polarisProfile()
{
    namespace DeviceType = Tvl::OrvixShared::DeviceTypeFlags;
    PositioningDriverProfile profile;
    // The name is the product's and stays as it is.
    profile.name = "Optech Polaris";
    profile.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads and controls the Optech Polaris laser scanner.");
    profile.timeTagMethod = 2;
    profile.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    profile.icon = ":/Resources/Teledyne.png";
    profile.deviceType
        = DeviceType::UsesPseudoPort | DeviceType::OnlineDisplay | DeviceType::AdvancedSettings;
    profile.decoderKind = 131;
    PositioningDriverProfile::System laser;
    laser.name = "Optech Polaris";
    laser.kind = Tvl::SurveyConfig::SystemKindLaser;
    laser.primary = true;
    profile.systems = { laser };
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
