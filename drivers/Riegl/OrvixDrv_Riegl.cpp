#include "OrvixDrv_Riegl.h"

#include "RieglDriverWorker.h"
#include "RieglOnlineWidget.h"
#include "RieglPort.h"
#include "RieglResources.h"
#include "RieglSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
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
    return profile;
}

} // namespace

OrvixDrv_Riegl::OrvixDrv_Riegl()
    : PositioningDriver(rieglProfile())
{
    registerRieglResources();
}

Tvl::OrvixShared::DriverRuntime OrvixDrv_Riegl::createInstance(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const
{
    Tvl::OrvixShared::DriverRuntime runtime = PositioningDriver::createInstance(settings);
    Tvl::Platform::Riegl::IRieglKit &kit = Tvl::Platform::Riegl::rieglKit();
    auto port = std::make_shared<RieglPort>(kit);
    runtime.worker = std::make_unique<RieglDriverWorker>(port.get(), kit);
    runtime.port = port;
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDrv_Riegl::createSetupWidget(int deviceId,
    Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<RieglSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

Tvl::OrvixShared::OnlineWidget *OrvixDrv_Riegl::createOnlineWidget(
    const Tvl::SurveyConfig::Devices::sDriverSettings &) const
{
    return std::make_unique<RieglOnlineWidget>().release();
}
