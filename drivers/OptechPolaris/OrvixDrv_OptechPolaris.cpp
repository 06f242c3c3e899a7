#include "OrvixDrv_OptechPolaris.h"

#include "PolarisDriverWorker.h"
#include "PolarisOnlineWidget.h"
#include "PolarisPort.h"
#include "PolarisResources.h"
#include "PolarisSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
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
    return profile;
}

} // namespace

OrvixDrv_OptechPolaris::OrvixDrv_OptechPolaris()
    : PositioningDriver(polarisProfile())
{
    registerPolarisResources();
}

Tvl::OrvixShared::DriverRuntime OrvixDrv_OptechPolaris::createInstance(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const
{
    Tvl::OrvixShared::DriverRuntime runtime = PositioningDriver::createInstance(settings);
    Tvl::Platform::Polaris::IPolarisKit &kit = Tvl::Platform::Polaris::polarisKit();
    auto port = std::make_shared<PolarisPort>(kit);
    runtime.worker = std::make_unique<PolarisDriverWorker>(port.get(), kit);
    runtime.port = port;
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDrv_OptechPolaris::createSetupWidget(int deviceId,
    Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<PolarisSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

Tvl::OrvixShared::OnlineWidget *OrvixDrv_OptechPolaris::createOnlineWidget(
    const Tvl::SurveyConfig::Devices::sDriverSettings &) const
{
    return std::make_unique<PolarisOnlineWidget>().release();
}
