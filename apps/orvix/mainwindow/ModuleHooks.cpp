#include "mainwindow/ModuleHooks.h"

#include "mainwindow/StartupRequest.h"
#include "modules/ModuleBase.h"

namespace ModuleHooks {

std::unique_ptr<ModuleBase> createDataHandling(const StartupRequest &)
{
    // DataHandling(request.replayFiles, request.replaySpeed, request.replayRepeat)
    return nullptr;
}

std::unique_ptr<ModuleBase> createDriverHandling(ModuleBase *)
{
    // DriverHandling(dataHandling)
    return nullptr;
}

} // namespace ModuleHooks
