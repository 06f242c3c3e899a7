#include "OrvixDriverLivox.h"

#include "LivoxControl.h"
#include "LivoxWorker.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDriverLivox::OrvixDriverLivox()
    : PositioningDriver(LidarDriverProfiles::livox())
{ }

Tvl::OrvixShared::DriverRuntime OrvixDriverLivox::createInstance(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const
{
    Tvl::OrvixShared::DriverRuntime runtime = PositioningDriver::createInstance(settings);
    runtime.portControl = std::make_shared<Tvl::Decode::LivoxControl>();
    runtime.worker = std::make_unique<LivoxWorker>();
    return runtime;
}
