/*
 * Runs the stored tasks through QtConcurrent::map and holds the caller in a loop that processes
 * events until the run ends. A local QFutureWatcher reports the range, the values and the end to
 * the private slots: these keep the range, turn a value into a percentage and clear m_bRunning,
 * which ends the loop. A cancel goes the other way, from the progress sink through the value slot
 * to the watcher.
 */
#include "util/WorkerBossSimple.h"

#include "util/IOAccess.h"
#include "util/IProgress.h"
#include "util/TaskBase.h"
#include "util/ThreadHandOff.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>

namespace Tvl {
namespace Util {

namespace {

// Each task runs alone: a cancel flag that stays clear, a lock and a progress cell of its own.
void runOne(std::shared_ptr<TaskBase> &task)
{
    handOffAcquire(task.get());
    const std::atomic<bool> cancel { false };
    IOAccess ioAccess;
    std::atomic<int> progress { 0 };
    task->run(&cancel, &ioAccess, &progress);
    handOffRelease(task.get());
}

} // namespace

WorkerBossSimple::WorkerBossSimple(IProgress *progress)
    : m_progress(progress)
{ }

WorkerBossSimple::~WorkerBossSimple()
{
    if (m_maximumFound > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(m_maximumFound);
}

void WorkerBossSimple::setMaxThreadCount(int count)
{
    // Only the first change records the maximum: with 8 found, then 4 and 2 set, the destructor
    // restores 8.
    if (m_maximumFound == 0)
        m_maximumFound = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(count);
}

void WorkerBossSimple::resetMaxThreadCount()
{
    setMaxThreadCount(QThread::idealThreadCount());
}

int WorkerBossSimple::maxThreadCount() const
{
    return QThreadPool::globalInstance()->maxThreadCount();
}

void WorkerBossSimple::addTask(TaskBase *task)
{
    addTask(std::shared_ptr<TaskBase>(task));
}

void WorkerBossSimple::addTask(const std::shared_ptr<TaskBase> &task)
{
    if (task)
        m_tasks.push_back(task);
}

bool WorkerBossSimple::runTasks()
{
    if (m_tasks.empty())
        return false;

    // The connections come before setFuture, so that no signal of a short run is missed.
    QFutureWatcher<void> watcher;
    connect(&watcher, SIGNAL(finished()), this, SLOT(finished()));
    connect(
        &watcher, SIGNAL(progressRangeChanged(int, int)), this, SLOT(setProgressRange(int, int)));
    connect(&watcher, SIGNAL(progressValueChanged(int)), this, SLOT(setProgressValue(int)));

    m_bRunning = true;
    // The tasks go to the workers here, and their output comes back after the wait below.
    for (const std::shared_ptr<TaskBase> &task : m_tasks)
        handOffRelease(task.get());
    // The map works on the elements of m_tasks in place, so the vector must not change until the
    // wait is over, not even from a handler that processEvents calls.
    watcher.setFuture(QtConcurrent::map(m_tasks, runOne));
    while (m_bRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(0);
    }
    watcher.waitForFinished();
    for (const std::shared_ptr<TaskBase> &task : m_tasks)
        handOffAcquire(task.get());
    return !watcher.isCanceled();
}

void WorkerBossSimple::finished()
{
    m_bRunning = false;
}

void WorkerBossSimple::setProgressValue(int nValue)
{
    // With a range of 0 to 8, the value 2 gives 2 * 100 / 8 = 25.
    const int span = m_nRangeMax - m_nRangeMin;
    // The run reports its range before any value; without one there is nothing to scale by.
    const int percent = span != 0 ? (nValue - m_nRangeMin) * 100 / span : 0;
    emit progressChanged(percent);
    // True from setProgress asks for a stop. The watcher is local to runTasks, so the slot reaches
    // it through sender().
    if (m_progress && m_progress->setProgress(percent)) {
        if (auto *watcher = qobject_cast<QFutureWatcherBase *>(sender()))
            watcher->cancel();
    }
}

void WorkerBossSimple::setProgressRange(int min, int max)
{
    m_nRangeMin = min;
    m_nRangeMax = max;
}

} // namespace Util
} // namespace Tvl
