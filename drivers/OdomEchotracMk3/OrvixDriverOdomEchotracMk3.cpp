#include "OrvixDriverOdomEchotracMk3.h"

#include "OdomMk3SetupWidget.h"
#include "OdomMk3Worker.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

OrvixDriverOdomEchotracMk3::OrvixDriverOdomEchotracMk3()
    : PositioningDriver(SoundingDriverProfiles::odomEchotracMk3())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(OdomEchotracMk3);
}

DriverRuntime OrvixDriverOdomEchotracMk3::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime = PositioningDriver::createInstance(settings);
    runtime.worker = std::make_unique<OdomMk3Worker>();
    return runtime;
}

ISetupWidget *OrvixDriverOdomEchotracMk3::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<OdomMk3SetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
