#include "OrvixDrv_ZFLaser.h"

#include "ZFDriverWorker.h"
#include "ZFOnlineWidget.h"
#include "ZFPort.h"
#include "ZFResources.h"
#include "ZFSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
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
    profile.description = QT_TRANSLATE_NOOP(
        "PositioningDriver", "This driver reads and controls a Z+F (Zoller + Froehlich) Laser Scanner.");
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
    return profile;
}

} // namespace

OrvixDrv_ZFLaser::OrvixDrv_ZFLaser()
    : PositioningDriver(zfProfile())
{
    registerZFResources();
}

Tvl::OrvixShared::DriverRuntime OrvixDrv_ZFLaser::createInstance(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const
{
    Tvl::OrvixShared::DriverRuntime runtime = PositioningDriver::createInstance(settings);
    Tvl::Platform::ZF::IZFKit &kit = Tvl::Platform::ZF::zfKit();
    auto port = std::make_shared<ZFPort>(kit);
    runtime.worker = std::make_unique<ZFDriverWorker>(port.get(), kit);
    runtime.port = port;
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDrv_ZFLaser::createSetupWidget(int deviceId,
    Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<ZFSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

Tvl::OrvixShared::OnlineWidget *OrvixDrv_ZFLaser::createOnlineWidget(
    const Tvl::SurveyConfig::Devices::sDriverSettings &) const
{
    return std::make_unique<ZFOnlineWidget>().release();
}
