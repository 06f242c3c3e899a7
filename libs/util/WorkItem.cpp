#include "util/WorkItem.h"

#include "util/TaskBase.h"
#include "util/ThreadHandOff.h"
#include "util/sControl.h"

#include <QDebug>
#include <QThreadPool>

namespace Tvl {
namespace Util {

WorkItem::WorkItem(std::shared_ptr<TaskBase> task, std::shared_ptr<sControl> control)
    : m_task(std::move(task))
    , m_control(std::move(control))
{
    setAutoDelete(false);
}

void WorkItem::start(const std::shared_ptr<WorkItem> &item)
{
    item->m_self = item;
    handOffRelease(item.get());
    QThreadPool::globalInstance()->start(item.get(), 0);
}

bool WorkItem::tryTake(const std::shared_ptr<WorkItem> &item)
{
    if (!QThreadPool::globalInstance()->tryTake(item.get()))
        return false;
    item->m_self.reset();
    return true;
}

void WorkItem::run()
{
    handOffAcquire(this);
    // Released when run returns, which may be the last reference to this item.
    const std::shared_ptr<WorkItem> self = std::move(m_self);
    sControl &control = *m_control;
    control.bRunning.store(true);
    if (control.bCancel.load()) {
        control.bFinished.store(true, std::memory_order_release);
        qDebug() << "Task was cancelled before start";
        return;
    }
    m_task->run(&control.bCancel, control.ioAccess.get(), &control.nProgress);
    control.bFinished.store(true, std::memory_order_release);
}

} // namespace Util
} // namespace Tvl
