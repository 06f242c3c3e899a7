#pragma once

#include <QObject>
#include <QString>

#include <list>
#include <memory>
#include <vector>

namespace Tvl {
namespace Util {

class IOAccess;
class TaskBase;
class WorkItem;
struct sControl;

// A queue of tasks run on the global thread pool for one owner thread. The owner adds tasks,
// starts them at once or later, polls for finished ones and takes them back. Every operation
// is for the owner thread only.
//
// The destructor neither waits nor cancels: queued and running tasks finish on their own.
// Owners take every result, or call cancelAll, before the boss goes.
class WorkerBoss : public QObject
{
    Q_OBJECT

public:
    WorkerBoss();
    ~WorkerBoss() override;

    // Both act on the global pool, for every user of it. A boss that changed the maximum
    // puts back the one it found when it goes; one that did not leaves the pool alone, so
    // that a maximum its caller set (one core) holds across bosses.
    void setMaxThreadCount(int count);
    int maxThreadCount() const;

    // Processes the calling thread's pending events, then sleeps.
    static void processEventsAndSleep(int milliseconds);

    // A plain pointer passes ownership to the boss. Null tasks are ignored.
    void addTask(TaskBase *task, bool startNow);
    void addTask(const std::shared_ptr<TaskBase> &task, bool startNow);
    void startAll();
    bool startNext();

    // Takes this boss's queued tasks back from the pool (they count as finished and never
    // run), sets the cancel flag of those already begun and waits up to 2 s for them.
    // False when the wait ended with tasks of this boss still running.
    bool cancelAll();

    bool hasUnfinished() const;
    int unfinishedCount() const;
    bool hasFinished(bool firstOnly) const;
    bool isSaturated() const;
    bool canStartMore() const;
    QString statusText() const;

    std::vector<std::shared_ptr<TaskBase>> takeFinishedResults();
    std::shared_ptr<TaskBase> takeResult(bool firstOnly);

    int averageProgress() const;
    // The progress of every task held, a finished one counting 100.
    int progressSum() const;
    // total: the number of tasks of the whole operation.
    int overallProgress(int total) const;

    // The lock shared by this boss's tasks; the owner may take it around its own file access.
    IOAccess *ioAccess() const;

private:
    struct Item
    {
        std::shared_ptr<WorkItem> workItem;
        std::shared_ptr<TaskBase> task;
        std::shared_ptr<sControl> control;
        bool bStarted = false; // handed to the pool
    };

    static bool isFinished(const Item &item);
    static void start(Item &item);

    std::shared_ptr<IOAccess> m_ioAccess;
    // The pool maximum before this boss first changed it; 0 while it has not.
    int m_maximumFound = 0;
    std::list<Item> m_items;
    int m_nTaken = 0; // items removed by takeResult
};

} // namespace Util
} // namespace Tvl
