#pragma once

#include <atomic>

namespace Tvl {
namespace Util {

class IOAccess;

// One independent unit of background work. The task keeps its own output; the runner hands
// the task back once it has finished.
class TaskBase
{
public:
    virtual ~TaskBase() = default;

    // cancel: read only; polled between units of work, the task returns early once it is set.
    // ioAccess: the runner's output lock, may be null; locked around each write to an output
    // shared with the runner's other tasks.
    // progress: where the task stores its own progress in percent, 0 to 100.
    virtual void run(
        const std::atomic<bool> *cancel, IOAccess *ioAccess, std::atomic<int> *progress)
        = 0;

    // Drops what run produced. The runners never call it.
    virtual void clearResults() = 0;
};

} // namespace Util
} // namespace Tvl
