#pragma once

#include <QRunnable>

#include <memory>

namespace Tvl {
namespace Util {

class TaskBase;
struct sControl;

// Runs one task of a WorkerBoss on the global thread pool.
//
// The pool does not own the item: while it is queued or running it holds a reference to
// itself, so it outlives the boss if need be. That keeps its address valid for as long as the
// boss can ask the pool to take it back from the queue, which auto-deletion would not.
class WorkItem : public QRunnable
{
public:
    WorkItem(std::shared_ptr<TaskBase> task, std::shared_ptr<sControl> control);

    // Queues the item in the global pool at priority 0.
    static void start(const std::shared_ptr<WorkItem> &item);
    // Takes a queued item back before any worker has begun it; false when it has begun.
    static bool tryTake(const std::shared_ptr<WorkItem> &item);

    void run() override;

private:
    std::shared_ptr<TaskBase> m_task;
    std::shared_ptr<sControl> m_control;
    std::shared_ptr<WorkItem> m_self; // the pool's reference, from start to the end of run
};

} // namespace Util
} // namespace Tvl
