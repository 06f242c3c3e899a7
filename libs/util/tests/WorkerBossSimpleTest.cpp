#include "TestTasks.h"

#include "util/IProgress.h"
#include "util/WorkerBossSimple.h"

#include <QMetaMethod>

#include <algorithm>
#include <vector>

using namespace TestTasks;
using Tvl::Util::WorkerBossSimple;

namespace {

// Counts begun and ended runs; takes a little while, so that a cancel can come in between.
class SlowTask : public Tvl::Util::TaskBase
{
public:
    SlowTask(std::shared_ptr<std::atomic<int>> begun, std::shared_ptr<std::atomic<int>> ended,
        int sleepMs)
        : m_begun(std::move(begun))
        , m_ended(std::move(ended))
        , m_sleepMs(sleepMs)
    { }

    void run(const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override
    {
        ++*m_begun;
        sawCancel = cancel->load();
        hadLock = ioAccess != nullptr;
        progress->store(100);
        QThread::msleep(static_cast<unsigned long>(m_sleepMs));
        ++*m_ended;
        ++runs;
    }
    void clearResults() override { }

    std::atomic<int> runs { 0 };
    std::atomic<bool> sawCancel { true };
    std::atomic<bool> hadLock { false };

private:
    std::shared_ptr<std::atomic<int>> m_begun;
    std::shared_ptr<std::atomic<int>> m_ended;
    int m_sleepMs;
};

// Asks to stop once some work was done.
class StopProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return percent > 0;
    }
    bool isCancelled() override { return !values.empty() && values.back() > 0; }

    std::vector<int> values;
};

class WorkerBossSimpleTest : public PoolTest
{
protected:
    std::vector<std::shared_ptr<SlowTask>> addTasks(WorkerBossSimple &boss, int count, int sleepMs)
    {
        std::vector<std::shared_ptr<SlowTask>> tasks;
        for (int i = 0; i < count; ++i) {
            tasks.push_back(std::make_shared<SlowTask>(begun, ended, sleepMs));
            boss.addTask(tasks.back());
        }
        return tasks;
    }

    std::shared_ptr<std::atomic<int>> begun = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> ended = std::make_shared<std::atomic<int>>(0);
};

} // namespace

TEST_F(WorkerBossSimpleTest, EmptyRunIsFalse)
{
    StopProgress progress;
    WorkerBossSimple boss(&progress);
    int emitted = 0;
    QObject::connect(&boss, &WorkerBossSimple::progressChanged, [&] { ++emitted; });
    boss.addTask(std::shared_ptr<Tvl::Util::TaskBase>());
    EXPECT_FALSE(boss.runTasks());
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(progress.values.empty());
}

TEST_F(WorkerBossSimpleTest, RunsEveryTaskOnce)
{
    WorkerBossSimple boss;
    const auto tasks = addTasks(boss, 6, 1);
    std::vector<int> percents;
    QObject::connect(&boss, &WorkerBossSimple::progressChanged,
        [&](int percent) { percents.push_back(percent); });
    EXPECT_TRUE(boss.runTasks());
    for (const auto &task : tasks) {
        EXPECT_EQ(task->runs, 1);
        EXPECT_FALSE(task->sawCancel);
        EXPECT_TRUE(task->hadLock);
    }
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(WorkerBossSimpleTest, PlainTasksAreOwned)
{
    auto trace = std::make_shared<Trace>();
    {
        WorkerBossSimple boss;
        boss.addTask(new GatedTask(trace, openGate()));
        EXPECT_TRUE(boss.runTasks());
        // The tasks stay for the caller to read after the run.
        EXPECT_FALSE(trace->destroyed);
    }
    EXPECT_EQ(trace->runs, 1);
    EXPECT_TRUE(trace->destroyed);
}

TEST_F(WorkerBossSimpleTest, ProgressCancelSkipsTasksNotBegun)
{
    StopProgress progress;
    WorkerBossSimple boss(&progress);
    boss.setMaxThreadCount(2);
    constexpr int count = 20;
    addTasks(boss, count, 20);
    EXPECT_FALSE(boss.runTasks());
    ASSERT_FALSE(progress.values.empty());
    EXPECT_GT(progress.values.back(), 0);
    EXPECT_GT(begun->load(), 0);
    EXPECT_LT(begun->load(), count);
    // Tasks already begun complete before the run returns.
    EXPECT_EQ(begun->load(), ended->load());
}

TEST_F(WorkerBossSimpleTest, ThreadCountBackToIdealAfterwards)
{
    {
        WorkerBossSimple boss;
        boss.setMaxThreadCount(1);
        EXPECT_EQ(boss.maxThreadCount(), 1);
        boss.resetMaxThreadCount();
        EXPECT_EQ(boss.maxThreadCount(), QThread::idealThreadCount());
        boss.setMaxThreadCount(1);
    }
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), QThread::idealThreadCount());
}

TEST(WorkerBossSimpleMeta, NamesAsRegistered)
{
    const QMetaObject &meta = WorkerBossSimple::staticMetaObject;
    EXPECT_STREQ(meta.className(), "Tvl::Util::WorkerBossSimple");
    const int signal = meta.indexOfSignal("progressChanged(int)");
    ASSERT_GE(signal, 0);
    EXPECT_EQ(meta.method(signal).parameterNames(), QList<QByteArray> { "nProgressPercentage" });
    for (const char *slot :
        { "finished()", "setProgressValue(int)", "setProgressRange(int,int)" }) {
        const int index = meta.indexOfSlot(slot);
        ASSERT_GE(index, 0) << slot;
        EXPECT_EQ(meta.method(index).access(), QMetaMethod::Private) << slot;
    }
}

TEST(WorkerBossSimplePoolMaximum, BossLeavesACallersMaximumAlone)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    {
        WorkerBossSimple untouched;
    }
    EXPECT_EQ(pool->maxThreadCount(), 1);
    {
        WorkerBossSimple changing;
        changing.setMaxThreadCount(3);
    }
    EXPECT_EQ(pool->maxThreadCount(), 1);
    pool->setMaxThreadCount(before);
}
