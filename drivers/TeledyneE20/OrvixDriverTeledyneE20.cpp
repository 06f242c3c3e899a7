#include "OrvixDriverTeledyneE20.h"

#include "drivers/seabat7k/Seabat7KControl.h"
#include "drivers/seabat7k/Seabat7KSettings.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::SurveyConfig::Devices::sDriverSettings;

OrvixDriverTeledyneE20::OrvixDriverTeledyneE20()
    : PositioningDriver(SoundingDriverProfiles::teledyneE20())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(TeledyneE20);
}

sDriverSettings OrvixDriverTeledyneE20::getDefaultDeviceSettings() const
{
    sDriverSettings settings = PositioningDriver::getDefaultDeviceSettings();
    Seabat7KSettings subscription;
    subscription.setSeries10000Defaults();
    settings.detailedSettings = subscription.toMap();
    return settings;
}

DriverRuntime OrvixDriverTeledyneE20::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime = PositioningDriver::createInstance(settings);
    runtime.portControl = std::make_shared<Tvl::Decode::Seabat7KControl>();
    return runtime;
}
