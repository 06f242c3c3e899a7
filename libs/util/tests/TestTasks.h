#pragma once

#include "util/TaskBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace TestTasks {

// Keeps the global pool's maximum thread count as a test found it, and lets no task of one
// test outlive it.
class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override { m_savedMax = QThreadPool::globalInstance()->maxThreadCount(); }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_savedMax);
    }

private:
    int m_savedMax = 0;
};

// Polls until the condition holds, processing events; false after the timeout.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// What a test observes of one task; shared, so that it outlives the task.
struct Trace
{
    std::atomic<bool> began { false };
    std::atomic<bool> ended { false };
    std::atomic<bool> sawCancel { false };
    std::atomic<int> runs { 0 };
    std::atomic<bool> destroyed { false };
    std::atomic<const void *> ioAccess { nullptr };
};

// Runs until its gate opens, or until cancelled when it honours the cancel flag.
class GatedTask : public Tvl::Util::TaskBase
{
public:
    GatedTask(std::shared_ptr<Trace> trace, std::shared_ptr<std::atomic<bool>> gate,
        bool honourCancel = true, int progressWhileRunning = 0)
        : m_trace(std::move(trace))
        , m_gate(std::move(gate))
        , m_honourCancel(honourCancel)
        , m_progress(progressWhileRunning)
    { }
    ~GatedTask() override { m_trace->destroyed = true; }

    void run(const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override
    {
        m_trace->ioAccess = ioAccess;
        ++m_trace->runs;
        progress->store(m_progress);
        m_trace->began = true;
        while (!m_gate->load()) {
            if (cancel->load()) {
                m_trace->sawCancel = true;
                if (m_honourCancel)
                    break;
            }
            QThread::msleep(1);
        }
        m_trace->ended = true;
    }
    void clearResults() override { }

private:
    std::shared_ptr<Trace> m_trace;
    std::shared_ptr<std::atomic<bool>> m_gate;
    bool m_honourCancel;
    int m_progress;
};

inline std::shared_ptr<std::atomic<bool>> closedGate()
{
    return std::make_shared<std::atomic<bool>>(false);
}

inline std::shared_ptr<std::atomic<bool>> openGate()
{
    return std::make_shared<std::atomic<bool>>(true);
}

} // namespace TestTasks
