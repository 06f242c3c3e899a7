#pragma once

#include <memory>

class ModuleBase;
struct StartupRequest;

// The modules that live in folders of their own and need more than a default
// construction.
namespace ModuleHooks {

// First module: reads the devices (or replays the files of the request) and
// owns the clock handling.
std::unique_ptr<ModuleBase> createDataHandling(const StartupRequest &request);

// Tenth module: loads the drivers and hands their runtime objects to the data handling.
std::unique_ptr<ModuleBase> createDriverHandling(ModuleBase *dataHandling);

} // namespace ModuleHooks
