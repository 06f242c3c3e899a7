#include "TestTasks.h"

#include "util/IOAccess.h"
#include "util/WorkItem.h"
#include "util/WorkerBoss.h"
#include "util/sControl.h"

#include <QStringList>
#include <QThreadPool>

#include <vector>

using namespace TestTasks;
using Tvl::Util::TaskBase;
using Tvl::Util::WorkerBoss;

namespace {

class WorkerBossTest : public PoolTest
{
protected:
    // Adds a gated task and returns its trace.
    std::shared_ptr<Trace> add(WorkerBoss &boss, const std::shared_ptr<std::atomic<bool>> &gate,
        bool startNow, bool honourCancel = true, int progress = 0)
    {
        auto trace = std::make_shared<Trace>();
        boss.addTask(new GatedTask(trace, gate, honourCancel, progress), startNow);
        return trace;
    }

    static void drain(WorkerBoss &boss)
    {
        ASSERT_TRUE(waitFor([&] { return !boss.hasUnfinished(); }));
        boss.takeFinishedResults();
    }
};

QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}

} // namespace

TEST_F(WorkerBossTest, EmptyBossHasNothingToReport)
{
    WorkerBoss boss;
    EXPECT_FALSE(boss.hasFinished(true));
    EXPECT_FALSE(boss.hasFinished(false));
    EXPECT_FALSE(boss.hasUnfinished());
    EXPECT_EQ(boss.unfinishedCount(), 0);
    EXPECT_FALSE(boss.isSaturated());
    EXPECT_TRUE(boss.canStartMore());
    EXPECT_FALSE(boss.startNext());
    EXPECT_EQ(boss.averageProgress(), 0);
    EXPECT_EQ(boss.overallProgress(4), 0);
    EXPECT_EQ(boss.statusText(), "Total:0 Finished:0 Started:0 Passed:0 Waiting:0");
    EXPECT_EQ(boss.takeResult(false), nullptr);
    EXPECT_TRUE(boss.takeFinishedResults().empty());
    EXPECT_STREQ(boss.metaObject()->className(), "Tvl::Util::WorkerBoss");
}

TEST_F(WorkerBossTest, StatusTextCountsEachItemInOneClass)
{
    WorkerBoss boss;
    boss.setMaxThreadCount(2);
    const auto hold = closedGate();

    add(boss, openGate(), true);
    ASSERT_TRUE(waitFor([&] { return boss.hasFinished(true); }));
    const auto r1 = add(boss, hold, true);
    const auto r2 = add(boss, hold, true);
    ASSERT_TRUE(waitFor([&] { return r1->began && r2->began; }));
    const auto passed = add(boss, openGate(), true); // both threads busy: stays queued
    const auto waiting = add(boss, openGate(), false);

    EXPECT_EQ(boss.statusText(), "Total:5 Finished:1 Started:2 Passed:1 Waiting:1");
    EXPECT_EQ(boss.unfinishedCount(), 4);
    EXPECT_FALSE(passed->began);
    EXPECT_FALSE(waiting->began);

    *hold = true;
    boss.startAll();
    drain(boss);
    EXPECT_EQ(passed->runs, 1);
    EXPECT_EQ(waiting->runs, 1);
}

TEST_F(WorkerBossTest, StartNextStartsFirstWaitingItem)
{
    WorkerBoss boss;
    const auto first = add(boss, openGate(), false);
    const auto second = add(boss, openGate(), false);
    ASSERT_TRUE(boss.startNext());
    ASSERT_TRUE(waitFor([&] { return boss.hasFinished(true); }));
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 0);
    EXPECT_EQ(boss.statusText(), "Total:2 Finished:1 Started:0 Passed:0 Waiting:1");
    ASSERT_TRUE(boss.startNext());
    EXPECT_FALSE(boss.startNext());
    drain(boss);
    EXPECT_EQ(second->runs, 1);
}

TEST_F(WorkerBossTest, TakingResultsInOrderAndAsTheyCome)
{
    WorkerBoss boss;
    const auto hold = closedGate();
    const auto first = add(boss, hold, true, true, 50);
    auto secondTask = std::make_shared<GatedTask>(std::make_shared<Trace>(), openGate());
    boss.addTask(secondTask, true);
    ASSERT_TRUE(waitFor([&] { return first->began && boss.hasFinished(false); }));

    EXPECT_FALSE(boss.hasFinished(true));
    EXPECT_EQ(boss.takeResult(true), nullptr);
    EXPECT_TRUE(boss.takeFinishedResults().empty());
    // 50 running and 100 finished.
    EXPECT_EQ(boss.averageProgress(), 75);
    EXPECT_EQ(boss.progressSum(), 150);

    EXPECT_EQ(boss.takeResult(false), secondTask);
    EXPECT_EQ(boss.takeResult(false), nullptr);
    // One item left at 50 percent, one taken, of two: (0.5 + 1) * 100 / 2.
    EXPECT_EQ(boss.averageProgress(), 50);
    EXPECT_EQ(boss.overallProgress(2), 75);

    *hold = true;
    ASSERT_TRUE(waitFor([&] { return boss.hasFinished(true); }));
    EXPECT_NE(boss.takeResult(true), nullptr);
    // Everything taken, one of three tasks still to come: 2 * 100 / 3.
    EXPECT_EQ(boss.overallProgress(3), 66);
}

TEST_F(WorkerBossTest, TakeFinishedResultsStopsAtFirstUnfinished)
{
    WorkerBoss boss;
    const auto hold = closedGate();
    add(boss, openGate(), true);
    ASSERT_TRUE(waitFor([&] { return boss.hasFinished(true); }));
    add(boss, hold, true);
    add(boss, openGate(), true);
    ASSERT_TRUE(waitFor([&] { return boss.unfinishedCount() == 1; }));

    EXPECT_EQ(boss.takeFinishedResults().size(), 1u);
    EXPECT_EQ(boss.statusText().left(7), "Total:2");
    // Items removed this way do not count as taken: (0.5 * 2 + 0) * 100 / 3.
    EXPECT_EQ(boss.overallProgress(3), 33);

    *hold = true;
    drain(boss);
    EXPECT_EQ(boss.statusText(), "Total:0 Finished:0 Started:0 Passed:0 Waiting:0");
}

TEST_F(WorkerBossTest, AverageProgressTruncates)
{
    WorkerBoss boss;
    const auto hold = closedGate();
    const auto running = add(boss, hold, true, true, 33);
    add(boss, openGate(), true);
    ASSERT_TRUE(waitFor([&] { return running->began && boss.unfinishedCount() == 1; }));
    EXPECT_EQ(boss.averageProgress(), 66); // (33 + 100) / 2
    *hold = true;
    drain(boss);
}

TEST_F(WorkerBossTest, SaturatedOnlyAboveThreadCount)
{
    WorkerBoss boss;
    boss.setMaxThreadCount(2);
    EXPECT_EQ(boss.maxThreadCount(), 2);
    add(boss, openGate(), false);
    add(boss, openGate(), false);
    EXPECT_FALSE(boss.isSaturated());
    add(boss, openGate(), false);
    EXPECT_TRUE(boss.isSaturated());
    EXPECT_TRUE(boss.canStartMore());
}

TEST_F(WorkerBossTest, CanStartMoreCountsRunningAndFinished)
{
    WorkerBoss boss;
    boss.setMaxThreadCount(2);
    const auto hold = closedGate();
    add(boss, openGate(), true);
    add(boss, openGate(), false);
    ASSERT_TRUE(waitFor([&] { return boss.hasFinished(true); }));
    EXPECT_TRUE(boss.canStartMore());
    const auto running = add(boss, hold, true);
    ASSERT_TRUE(waitFor([&] { return running->began.load(); }));
    EXPECT_FALSE(boss.canStartMore());
    *hold = true;
    boss.startAll();
    drain(boss);
}

TEST_F(WorkerBossTest, TasksGetTheBossLock)
{
    WorkerBoss boss;
    const auto trace = add(boss, openGate(), true);
    drain(boss);
    ASSERT_NE(boss.ioAccess(), nullptr);
    EXPECT_EQ(trace->ioAccess.load(), boss.ioAccess());
    // The owner may take the same lock; nothing of the boss holds it.
    EXPECT_TRUE(boss.ioAccess()->tryLock());
    boss.ioAccess()->unlock();
}

TEST_F(WorkerBossTest, CancelAllStopsStartedAndDropsQueued)
{
    WorkerBoss boss;
    boss.setMaxThreadCount(1);
    const auto hold = closedGate();
    const auto running = add(boss, hold, true);
    ASSERT_TRUE(waitFor([&] { return running->began.load(); }));
    const auto queued1 = add(boss, openGate(), true);
    const auto queued2 = add(boss, openGate(), true);
    const auto waiting = add(boss, openGate(), false);

    EXPECT_TRUE(boss.cancelAll());
    EXPECT_TRUE(running->sawCancel);
    EXPECT_TRUE(running->ended);
    // Dropped items count as finished, so that a loop waiting for them ends.
    EXPECT_EQ(boss.statusText(), "Total:4 Finished:3 Started:0 Passed:0 Waiting:1");
    EXPECT_EQ(boss.takeFinishedResults().size(), 3u);
    EXPECT_EQ(queued1->runs, 0);
    EXPECT_EQ(queued2->runs, 0);
    EXPECT_TRUE(queued1->destroyed);

    // The waiting item was left alone and runs normally later.
    boss.startAll();
    drain(boss);
    EXPECT_EQ(waiting->runs, 1);
    EXPECT_FALSE(waiting->sawCancel);
}

namespace {

// Ends the moment it sees its cancel flag, so that the pool's thread takes the next queued item
// while the cancel is still going through the boss's items.
class QuickToCancel : public TaskBase
{
public:
    explicit QuickToCancel(std::shared_ptr<Trace> trace)
        : m_trace(std::move(trace))
    { }
    void run(const std::atomic<bool> *cancel, Tvl::Util::IOAccess *, std::atomic<int> *) override
    {
        ++m_trace->runs;
        m_trace->began = true;
        while (!cancel->load()) { }
        m_trace->ended = true;
    }
    void clearResults() override { }

private:
    std::shared_ptr<Trace> m_trace;
};

} // namespace

// However soon the running task ends at its flag, no queued item runs after the cancel.
TEST_F(WorkerBossTest, CancelAllRunsNoQueuedItemAfterTheRunningOneEnds)
{
    int ranAfterCancel = 0;
    for (int round = 0; round < 300; ++round) {
        WorkerBoss boss;
        boss.setMaxThreadCount(1);
        const auto running = std::make_shared<Trace>();
        boss.addTask(new QuickToCancel(running), true);
        ASSERT_TRUE(waitFor([&] { return running->began.load(); }));
        std::vector<std::shared_ptr<Trace>> queued;
        for (int i = 0; i < 4; ++i)
            queued.push_back(add(boss, openGate(), true));
        ASSERT_TRUE(boss.cancelAll());
        QThreadPool::globalInstance()->waitForDone();
        for (const auto &trace : queued)
            ranAfterCancel += trace->runs;
    }
    EXPECT_EQ(ranAfterCancel, 0);
}

TEST_F(WorkerBossTest, CancelAllLeavesOtherBossesQueuedWork)
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    WorkerBoss mine;
    WorkerBoss other;
    const auto hold = closedGate();
    const auto running = add(mine, hold, true);
    ASSERT_TRUE(waitFor([&] { return running->began.load(); }));
    std::vector<std::shared_ptr<Trace>> theirs;
    for (int i = 0; i < 3; ++i)
        theirs.push_back(add(other, openGate(), true));
    const auto myQueued = add(mine, openGate(), true);

    EXPECT_TRUE(mine.cancelAll());
    EXPECT_FALSE(mine.hasUnfinished());

    drain(other);
    for (const auto &trace : theirs) {
        EXPECT_EQ(trace->runs, 1);
        EXPECT_FALSE(trace->sawCancel);
    }
    EXPECT_EQ(myQueued->runs, 0);
}

TEST_F(WorkerBossTest, CancelAllReportsTimeout)
{
    WorkerBoss boss;
    const auto hold = closedGate();
    const auto stubborn = add(boss, hold, true, false);
    ASSERT_TRUE(waitFor([&] { return stubborn->began.load(); }));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(boss.cancelAll());
    EXPECT_GE(timer.elapsed(), 1900);
    EXPECT_TRUE(stubborn->sawCancel);
    EXPECT_FALSE(stubborn->ended);
    *hold = true;
    drain(boss);
}

TEST_F(WorkerBossTest, DestructorLeavesRunningTasksToFinish)
{
    const auto hold = closedGate();
    auto trace = std::make_shared<Trace>();
    {
        WorkerBoss boss;
        boss.setMaxThreadCount(1);
        boss.addTask(new GatedTask(trace, hold), true);
        ASSERT_TRUE(waitFor([&] { return trace->began.load(); }));
    }
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), QThread::idealThreadCount());
    EXPECT_FALSE(trace->sawCancel);
    EXPECT_FALSE(trace->destroyed);
    *hold = true;
    // The last reference goes with the work item once the task is done.
    ASSERT_TRUE(waitFor([&] { return trace->destroyed.load(); }));
    EXPECT_TRUE(trace->ended);
}

TEST_F(WorkerBossTest, SharedTasksStayWithTheirOwner)
{
    auto ownedTrace = std::make_shared<Trace>();
    auto sharedTrace = std::make_shared<Trace>();
    auto shared = std::make_shared<GatedTask>(sharedTrace, openGate());
    {
        WorkerBoss boss;
        boss.addTask(new GatedTask(ownedTrace, openGate()), false);
        boss.addTask(shared, false);
        boss.addTask(std::shared_ptr<TaskBase>(), false);
        EXPECT_EQ(boss.unfinishedCount(), 2);
    }
    EXPECT_TRUE(ownedTrace->destroyed);
    EXPECT_FALSE(sharedTrace->destroyed);
}

TEST(WorkItemTest, PassesControlToTask)
{
    auto trace = std::make_shared<Trace>();
    auto control = std::make_shared<Tvl::Util::sControl>();
    control->ioAccess = std::make_shared<Tvl::Util::IOAccess>();
    Tvl::Util::WorkItem item(std::make_shared<GatedTask>(trace, openGate(), true, 40), control);
    item.run();
    EXPECT_EQ(trace->runs, 1);
    EXPECT_EQ(trace->ioAccess.load(), control->ioAccess.get());
    EXPECT_EQ(control->nProgress, 40);
    EXPECT_TRUE(control->bRunning);
    EXPECT_TRUE(control->bFinished);
}

TEST(WorkItemTest, CancelledBeforeStartSkipsTask)
{
    auto trace = std::make_shared<Trace>();
    auto control = std::make_shared<Tvl::Util::sControl>();
    control->bCancel = true;
    Tvl::Util::WorkItem item(std::make_shared<GatedTask>(trace, closedGate()), control);
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    item.run();
    qInstallMessageHandler(previous);
    EXPECT_EQ(trace->runs, 0);
    EXPECT_TRUE(control->bRunning);
    EXPECT_TRUE(control->bFinished);
    EXPECT_EQ(capturedMessages, QStringList { "Task was cancelled before start" });
}

TEST(WorkerBossPoolMaximum, BossLeavesACallersMaximumAloneAndRestoresItsOwnChange)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int before = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    {
        Tvl::Util::WorkerBoss untouched;
    }
    EXPECT_EQ(pool->maxThreadCount(), 1);
    {
        Tvl::Util::WorkerBoss changing;
        changing.setMaxThreadCount(3);
        changing.setMaxThreadCount(2);
        EXPECT_EQ(pool->maxThreadCount(), 2);
    }
    EXPECT_EQ(pool->maxThreadCount(), 1);
    pool->setMaxThreadCount(before);
}
