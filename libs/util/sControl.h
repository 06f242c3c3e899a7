#pragma once

#include "util/IOAccess.h"

#include <atomic>
#include <memory>

namespace Tvl {
namespace Util {

// What the owner of a WorkerBoss and the worker running one of its tasks share.
// bFinished publishes the task's output: stored with release, read with acquire.
struct sControl
{
    std::atomic<bool> bCancel { false }; // written by the owner, read by the task
    std::atomic<bool> bRunning { false }; // set when a worker begins the item
    std::atomic<bool> bFinished { false }; // set when the item is done
    std::atomic<int> nProgress { 0 }; // percent, written by the task
    std::shared_ptr<IOAccess> ioAccess;
};

} // namespace Util
} // namespace Tvl
