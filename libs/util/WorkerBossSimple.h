#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace Tvl {
namespace Util {

class IProgress;
class TaskBase;

// Runs a whole set of tasks in one blocking call on the global thread pool, keeping the
// calling thread's events flowing while it waits. An attached IProgress sees the percentage
// and can cancel: tasks not yet begun are then skipped, running ones complete.
class WorkerBossSimple : public QObject
{
    Q_OBJECT

public:
    // progress: may be null; not owned.
    explicit WorkerBossSimple(IProgress *progress = nullptr);
    ~WorkerBossSimple() override;

    // All three act on the global pool, for every user of it. A boss that changed the
    // maximum puts back the one it found when it goes; one that did not leaves it alone.
    void setMaxThreadCount(int count);
    void resetMaxThreadCount();
    int maxThreadCount() const;

    // A plain pointer passes ownership. Null tasks are ignored.
    void addTask(TaskBase *task);
    void addTask(const std::shared_ptr<TaskBase> &task);

    // True when every task has run; false when cancelled, or at once when there is no task.
    // The tasks stay, so that the caller can read their output.
    bool runTasks();

signals:
    void progressChanged(int nProgressPercentage);

private slots:
    void finished();
    void setProgressValue(int nValue);
    void setProgressRange(int min, int max);

private:
    std::vector<std::shared_ptr<TaskBase>> m_tasks;
    IProgress *m_progress;
    // The pool maximum before this boss first changed it; 0 while it has not.
    int m_maximumFound = 0;
    int m_nRangeMin = 0;
    int m_nRangeMax = 0;
    bool m_bRunning = false;
};

} // namespace Util
} // namespace Tvl
