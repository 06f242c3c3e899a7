#pragma once

#include <QObject>
#include <QVector>

#include <memory>
#include <utility>

class ModuleBase;
class QThread;

// Owner of the acquisition modules: numbers them in the order they are added,
// puts them on the bus and gives each module that asks for it a thread of
// its own. At destruction every module thread is asked to end and waited for
// (a bounded time each), the modules of the GUI thread are deleted and the
// bus is let go.
class ModuleContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultThreadStopTimeoutMs = 5000;

    explicit ModuleContainer(QObject *parent = nullptr);
    ~ModuleContainer() override;

    // Takes the module (which must have no parent), gives it the next id and
    // attaches it to the bus; a threaded module is then owned by its thread,
    // which deletes it when it ends. Returns the module.
    ModuleBase *addModule(std::unique_ptr<ModuleBase> module);

    template <class Module, class... Args> Module *createModule(Args &&...args)
    {
        auto module = std::make_unique<Module>(std::forward<Args>(args)...);
        Module *raw = module.get();
        addModule(std::move(module));
        return raw;
    }

    int moduleCount() const { return m_threads.size() + m_unthreaded.size(); }
    const QVector<QThread *> &threads() const { return m_threads; }
    const QVector<ModuleBase *> &unthreadedModules() const { return m_unthreaded; }
    // Every module in the order of adding (not owning); valid until destruction.
    const QVector<ModuleBase *> &modules() const { return m_inOrder; }

    // How long the shutdown waits for each module thread.
    void setThreadStopTimeout(int milliseconds) { m_threadStopTimeoutMs = milliseconds; }

private:
    QVector<QThread *> m_threads;
    QVector<ModuleBase *> m_unthreaded;
    QVector<ModuleBase *> m_inOrder;
    int m_threadStopTimeoutMs = defaultThreadStopTimeoutMs;
};
