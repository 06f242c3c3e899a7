#include "util/WorkerBoss.h"

#include "util/IOAccess.h"
#include "util/TaskBase.h"
#include "util/WorkItem.h"
#include "util/sControl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace Tvl {
namespace Util {

namespace {

constexpr int cancelWaitMs = 2000;

QThreadPool *pool()
{
    return QThreadPool::globalInstance();
}

} // namespace

WorkerBoss::WorkerBoss()
    : m_ioAccess(std::make_shared<IOAccess>())
{ }

WorkerBoss::~WorkerBoss()
{
    m_items.clear();
    if (m_maximumFound > 0)
        pool()->setMaxThreadCount(m_maximumFound);
}

void WorkerBoss::setMaxThreadCount(int count)
{
    if (m_maximumFound == 0)
        m_maximumFound = pool()->maxThreadCount();
    pool()->setMaxThreadCount(count);
}

int WorkerBoss::maxThreadCount() const
{
    return pool()->maxThreadCount();
}

void WorkerBoss::processEventsAndSleep(int milliseconds)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
}

void WorkerBoss::addTask(TaskBase *task, bool startNow)
{
    addTask(std::shared_ptr<TaskBase>(task), startNow);
}

void WorkerBoss::addTask(const std::shared_ptr<TaskBase> &task, bool startNow)
{
    if (!task)
        return;
    Item item;
    item.task = task;
    item.control = std::make_shared<sControl>();
    item.control->ioAccess = m_ioAccess;
    item.workItem = std::make_shared<WorkItem>(task, item.control);
    m_items.push_back(std::move(item));
    if (startNow)
        start(m_items.back());
}

void WorkerBoss::startAll()
{
    for (Item &item : m_items) {
        if (!item.bStarted)
            start(item);
    }
}

bool WorkerBoss::startNext()
{
    const auto it = std::find_if(
        m_items.begin(), m_items.end(), [](const Item &item) { return !item.bStarted; });
    if (it == m_items.end())
        return false;
    start(*it);
    return true;
}

bool WorkerBoss::cancelAll()
{
    // Only this boss's own work: the pool is shared with other owners. Every flag is set before
    // any queued item is taken, so that one the pool starts meanwhile (a running one having
    // ended at its flag) sees its own flag at once and does not run.
    for (Item &item : m_items) {
        if (item.bStarted)
            item.control->bCancel.store(true);
    }
    for (Item &item : m_items) {
        if (item.bStarted && WorkItem::tryTake(item.workItem))
            item.control->bFinished.store(true, std::memory_order_release);
    }
    const QDeadlineTimer deadline(cancelWaitMs);
    for (;;) {
        const bool allDone = std::all_of(m_items.begin(), m_items.end(),
            [](const Item &item) { return !item.bStarted || isFinished(item); });
        if (allDone)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
}

bool WorkerBoss::hasUnfinished() const
{
    return unfinishedCount() > 0;
}

int WorkerBoss::unfinishedCount() const
{
    return static_cast<int>(std::count_if(
        m_items.begin(), m_items.end(), [](const Item &item) { return !isFinished(item); }));
}

bool WorkerBoss::hasFinished(bool firstOnly) const
{
    if (m_items.empty())
        return false;
    if (firstOnly)
        return isFinished(m_items.front());
    return std::any_of(m_items.begin(), m_items.end(), isFinished);
}

bool WorkerBoss::isSaturated() const
{
    return !m_items.empty() && unfinishedCount() > maxThreadCount();
}

bool WorkerBoss::canStartMore() const
{
    const auto busy = std::count_if(m_items.begin(), m_items.end(),
        [](const Item &item) { return item.control->bRunning.load() || isFinished(item); });
    return busy < maxThreadCount();
}

QString WorkerBoss::statusText() const
{
    int finished = 0;
    int started = 0;
    int passed = 0;
    int waiting = 0;
    for (const Item &item : m_items) {
        if (isFinished(item))
            ++finished;
        else if (item.control->bRunning.load())
            ++started;
        else if (item.bStarted)
            ++passed;
        else
            ++waiting;
    }
    return QStringLiteral("Total:%1 Finished:%2 Started:%3 Passed:%4 Waiting:%5")
        .arg(m_items.size())
        .arg(finished)
        .arg(started)
        .arg(passed)
        .arg(waiting);
}

std::vector<std::shared_ptr<TaskBase>> WorkerBoss::takeFinishedResults()
{
    std::vector<std::shared_ptr<TaskBase>> results;
    while (!m_items.empty() && isFinished(m_items.front())) {
        results.push_back(std::move(m_items.front().task));
        m_items.pop_front();
    }
    return results;
}

std::shared_ptr<TaskBase> WorkerBoss::takeResult(bool firstOnly)
{
    if (m_items.empty() || (firstOnly && !isFinished(m_items.front())))
        return nullptr;
    const auto it = std::find_if(m_items.begin(), m_items.end(), isFinished);
    if (it == m_items.end())
        return nullptr;
    std::shared_ptr<TaskBase> task = std::move(it->task);
    m_items.erase(it);
    ++m_nTaken;
    return task;
}

int WorkerBoss::averageProgress() const
{
    if (m_items.empty())
        return 0;
    return progressSum() / static_cast<int>(m_items.size());
}

int WorkerBoss::progressSum() const
{
    int sum = 0;
    for (const Item &item : m_items)
        sum += isFinished(item) ? 100 : item.control->nProgress.load(std::memory_order_relaxed);
    return sum;
}

int WorkerBoss::overallProgress(int total) const
{
    if (total <= 0)
        return 0;
    const float average = static_cast<float>(averageProgress());
    const float count = static_cast<float>(m_items.size());
    const float done = average * 0.01f * count + static_cast<float>(m_nTaken);
    return static_cast<int>(done * 100.0f / static_cast<float>(total));
}

IOAccess *WorkerBoss::ioAccess() const
{
    return m_ioAccess.get();
}

bool WorkerBoss::isFinished(const Item &item)
{
    return item.control->bFinished.load(std::memory_order_acquire);
}

void WorkerBoss::start(Item &item)
{
    item.bStarted = true;
    WorkItem::start(item.workItem);
}

} // namespace Util
} // namespace Tvl
