#include "modules/ModuleContainer.h"

#include "modules/BusLifetime.h"
#include "modules/ModuleBase.h"
#include "modules/ModuleLog.h"

#include <QThread>

ModuleContainer::ModuleContainer(QObject *parent)
    : QObject(parent)
{
    BusLifetime::acquire();
}

ModuleContainer::~ModuleContainer()
{
    for (QThread *thread : qAsConst(m_threads))
        thread->exit(0);

    QVector<QThread *> stillRunning;
    for (QThread *thread : qAsConst(m_threads)) {
        if (thread->wait(static_cast<unsigned long>(m_threadStopTimeoutMs))) {
            // Its module was deleted as the thread ended.
            delete thread;
        } else {
            qCWarning(lcOrvixModules) << "Module thread" << thread << "did not end within"
                                      << m_threadStopTimeoutMs << "ms";
            stillRunning.append(thread);
        }
    }

    for (ModuleBase *module : qAsConst(m_unthreaded))
        delete module;
    m_unthreaded.clear();
    m_threads.clear();
    m_inOrder.clear();

    // A thread that is still running may still send or unregister: the bus
    // stays until it has ended. It and its module delete themselves then.
    for (QThread *thread : qAsConst(stillRunning))
        BusLifetime::holdUntilFinished(thread);
    BusLifetime::release();
}

ModuleBase *ModuleContainer::addModule(std::unique_ptr<ModuleBase> owned)
{
    if (!owned)
        return nullptr;
    ModuleBase *module = owned.get();
    if (module->parent()) {
        // A module with a parent can be neither moved to a thread nor owned here.
        qCWarning(lcOrvixModules) << "Module" << module << "has a parent; taken from it";
        module->setParent(nullptr);
    }

    module->setModuleId(moduleCount() + 1);
    const bool threaded = module->runsInOwnThread();
    m_inOrder.append(module);
    module->messagePipe().attachModule(module, module->subscribedKinds());

    if (threaded) {
        auto *thread = new QThread;
        module->moveToThread(thread);
        qCDebug(lcOrvixModules) << " Module " << module << "runs in thread" << thread;
        connect(thread, &QThread::finished, module, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        m_threads.append(thread);
        owned.release();
        thread->start(QThread::InheritPriority);
        // The move handed the module's running timers to the new thread as a queued call; wait
        // until the thread has taken them, else a container closed at once leaks their list.
        QMetaObject::invokeMethod(
            module, [] {}, Qt::BlockingQueuedConnection);
    } else {
        qCDebug(lcOrvixModules) << " Adding Module (not threaded)" << module;
        m_unthreaded.append(owned.release());
    }
    return module;
}
