#include "OrvixDrv_Merlin.h"

#include "MerlinControl.h"
#include "MerlinDriverWorker.h"
#include "MerlinOnlineWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDrv_Merlin::OrvixDrv_Merlin()
    : PositioningDriver(LidarDriverProfiles::merlin())
{ }

Tvl::OrvixShared::DriverRuntime OrvixDrv_Merlin::createInstance(
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const
{
    Tvl::OrvixShared::DriverRuntime runtime = PositioningDriver::createInstance(settings);
    runtime.portControl = std::make_shared<MerlinControl>();
    runtime.worker = std::make_unique<MerlinDriverWorker>();
    return runtime;
}

Tvl::OrvixShared::OnlineWidget *OrvixDrv_Merlin::createOnlineWidget(
    const Tvl::SurveyConfig::Devices::sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<MerlinOnlineWidget>().release();
}
