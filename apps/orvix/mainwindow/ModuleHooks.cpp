#include "mainwindow/ModuleHooks.h"

#include "mainwindow/StartupRequest.h"
#include "modules/ModuleBase.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/driverhandling/DriverHandling.h"
#include "platform/systemclock/ISystemClock.h"

namespace ModuleHooks {

std::unique_ptr<ModuleBase> createDataHandling(const StartupRequest &request)
{
    return std::make_unique<DataHandling>(
        request.replayFiles, request.replaySpeed, request.replayRepeat);
}

std::unique_ptr<ModuleBase> createDriverHandling(ModuleBase *dataHandling)
{
    return std::make_unique<DriverHandling>(qobject_cast<DataHandling *>(dataHandling));
}

} // namespace ModuleHooks
