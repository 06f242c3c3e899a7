#include "modules/BusLifetime.h"

#include "acquisition/bus/MessageCenterImpl.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

namespace BusLifetime {

namespace {

std::atomic<int> holdCount { 0 };

} // namespace

void acquire()
{
    Tvl::OrvixShared::MessageCenterImpl::createDistributor();
    ++holdCount;
}

void release()
{
    if (--holdCount == 0)
        Tvl::OrvixShared::MessageCenterImpl::destroyDistributor();
}

void holdUntilFinished(QThread *thread)
{
    ++holdCount;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !thread)
        return;
    // Queued to the application object, so that the distributor is deleted
    // in the GUI thread like on a normal shutdown and never under a sender.
    // The thread may finish between the connection and the test below; the
    // hold is dropped once either way.
    auto released = std::make_shared<std::atomic_bool>(false);
    auto releaseOnce = [released] {
        if (!released->exchange(true))
            release();
    };
    QObject::connect(thread, &QThread::finished, app, releaseOnce, Qt::QueuedConnection);
    if (thread->isFinished())
        QMetaObject::invokeMethod(app, releaseOnce, Qt::QueuedConnection);
}

int holders()
{
    return holdCount.load();
}

} // namespace BusLifetime
