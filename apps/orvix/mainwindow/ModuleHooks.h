#pragma once

#include <memory>

class ModuleBase;
struct StartupRequest;

// The modules that are built in their own folders and not yet part of this
// program. Each answers null until its module exists; the main window then
// leaves that place in the creation order empty.
namespace ModuleHooks {

// First module: reads the devices (or replays the files of the request) and
// owns the clock handling.
std::unique_ptr<ModuleBase> createDataHandling(const StartupRequest &request);

// Tenth module: loads the drivers and hands their runtime objects to the data handling.
std::unique_ptr<ModuleBase> createDriverHandling(ModuleBase *dataHandling);

} // namespace ModuleHooks
