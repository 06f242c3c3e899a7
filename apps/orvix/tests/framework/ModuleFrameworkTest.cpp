#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/PingResult.h"
#include "modules/BusLifetime.h"
#include "modules/ModuleBase.h"
#include "modules/ModuleContainer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace Tvl;
using namespace Tvl::OrvixShared;

namespace {

// An item of any kind number that is none of the item classes.
class AnyKindItem : public Data::IData
{
public:
    explicit AnyKindItem(qint32 kind)
        : m_kind(kind)
    { }
    qint32 getKind() const override { return m_kind; }
    void clear() override { }

private:
    qint32 m_kind;
};

struct Calls
{
    std::atomic<int> ping { 0 };
    std::atomic<int> pingNull { 0 };
    std::atomic<int> settings { 0 };
    std::atomic<int> any { 0 };
    std::atomic<bool> destroyed { false };
    std::atomic<QThread *> handlerThread { nullptr };
};

class RecordingModule : public ModuleBase
{
public:
    RecordingModule(std::shared_ptr<Calls> calls, bool threaded, QVector<qint32> kinds)
        : m_calls(std::move(calls))
        , m_threaded(threaded)
        , m_kinds(std::move(kinds))
    { }
    ~RecordingModule() override { m_calls->destroyed = true; }

    bool runsInOwnThread() const override { return m_threaded; }
    QVector<qint32> subscribedKinds() const override { return m_kinds; }

    void onPingResult(const Data::PingResult *item) override
    {
        ++m_calls->any;
        ++(item ? m_calls->ping : m_calls->pingNull);
        m_calls->handlerThread = QThread::currentThread();
    }
    void onGlobalSettings(const GlobalSettings *) override
    {
        ++m_calls->any;
        ++m_calls->settings;
        m_calls->handlerThread = QThread::currentThread();
    }
    void onLoggerStatus(const Data::LoggerStatus *) override { ++m_calls->any; }
    void onRawData(const Message_RawData *) override { ++m_calls->any; }

    using ModuleBase::sendItem;

private:
    std::shared_ptr<Calls> m_calls;
    bool m_threaded;
    QVector<qint32> m_kinds;
};

template <class Predicate> bool waitFor(Predicate done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

TEST(ModuleFrameworkTest, IdsFollowTheOrderOfAddingAndThreadedModulesGetTheirOwnThread)
{
    std::vector<std::shared_ptr<Calls>> calls;
    std::vector<RecordingModule *> modules;
    {
        ModuleContainer container;
        // Threaded as in the main window's fifteen: 1-9, 12-15 threaded or not alike.
        const bool threaded[15] = { true, true, true, false, false, true, false, false, false,
            false, false, true, true, false, false };
        for (bool inThread : threaded) {
            calls.push_back(std::make_shared<Calls>());
            modules.push_back(container.createModule<RecordingModule>(
                calls.back(), inThread, QVector<qint32> {}));
        }
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(modules[i]->moduleId(), i + 1);
            if (threaded[i]) {
                EXPECT_NE(modules[i]->thread(), QThread::currentThread());
                EXPECT_EQ(modules[i]->messagePipe().thread(), modules[i]->thread());
            } else {
                EXPECT_EQ(modules[i]->thread(), QThread::currentThread());
            }
        }
        EXPECT_EQ(container.threads().size(), 6);
        EXPECT_EQ(container.unthreadedModules().size(), 9);
        EXPECT_NE(container.threads()[0], container.threads()[1]);

        // A broadcast from outside reaches every module in its own thread.
        auto settings = std::make_shared<GlobalSettings>();
        MessageCenterImpl::distributeMessage(nullptr, OrvixMessage(0, settings));
        ASSERT_TRUE(waitFor([&] {
            for (const auto &c : calls)
                if (c->settings != 1)
                    return false;
            return true;
        }));
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(calls[i]->handlerThread.load(), modules[i]->thread()) << i;
    }
    // Every module is gone, and the bus with them.
    for (const auto &c : calls)
        EXPECT_TRUE(c->destroyed);
    EXPECT_EQ(MessageCenterImpl::distributor(), nullptr);
}

TEST(ModuleFrameworkTest, PingResultReachesEverySubscriberButItsSender)
{
    ModuleContainer container;
    std::vector<std::shared_ptr<Calls>> calls;
    std::vector<RecordingModule *> modules;
    for (int i = 0; i < 4; ++i) {
        calls.push_back(std::make_shared<Calls>());
        modules.push_back(container.createModule<RecordingModule>(
            calls.back(), i % 2 == 0, QVector<qint32> { 100 }));
    }
    // A module that subscribes to no result kind does not get the ping.
    auto unsubscribed = std::make_shared<Calls>();
    container.createModule<RecordingModule>(unsubscribed, false, QVector<qint32> {});

    ASSERT_EQ(modules[2]->moduleId(), 3);
    modules[2]->sendItem(std::make_shared<Data::PingResult>());
    ASSERT_TRUE(
        waitFor([&] { return calls[0]->ping == 1 && calls[1]->ping == 1 && calls[3]->ping == 1; }));
    // Give a wrongly delivered copy the chance to arrive.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls[2]->any, 0);
    EXPECT_EQ(unsubscribed->any, 0);
}

TEST(ModuleFrameworkTest, DispatchByKind)
{
    // Called directly: the dispatch is the module's own, whatever the bus does.
    struct Case
    {
        const char *name;
        std::shared_ptr<Data::IData> item;
        qint32 sender;
        int ping, pingNull, settings;
    };
    const Case cases[] = {
        { "no item", nullptr, 0, 0, 0, 0 },
        { "kind 501 has no handler", std::make_shared<AnyKindItem>(501), 0, 0, 0, 0 },
        { "unknown kind", std::make_shared<AnyKindItem>(4711), 0, 0, 0, 0 },
        { "ping result", std::make_shared<Data::PingResult>(), 0, 1, 0, 0 },
        { "kind 100 of another class gives null", std::make_shared<AnyKindItem>(100), 0, 0, 1, 0 },
        { "settings", std::make_shared<GlobalSettings>(), 0, 0, 0, 1 },
        { "own message dropped", std::make_shared<Data::PingResult>(), 1, 0, 0, 0 },
    };
    ModuleContainer container;
    auto calls = std::make_shared<Calls>();
    auto *module = container.createModule<RecordingModule>(calls, false, QVector<qint32> {});
    ASSERT_EQ(module->moduleId(), 1);
    for (const Case &c : cases) {
        calls->ping = calls->pingNull = calls->settings = 0;
        module->receiveMessage(OrvixMessage(c.sender, c.item));
        EXPECT_EQ(calls->ping, c.ping) << c.name;
        EXPECT_EQ(calls->pingNull, c.pingNull) << c.name;
        EXPECT_EQ(calls->settings, c.settings) << c.name;
    }
}

TEST(ModuleFrameworkTest, ModuleCastsToItsBusInterface)
{
    auto calls = std::make_shared<Calls>();
    RecordingModule module(calls, false, {});
    QObject *object = &module;
    EXPECT_EQ(qobject_cast<IModuleInterface *>(object), static_cast<IModuleInterface *>(&module));
    EXPECT_EQ(qobject_cast<ModuleBase *>(object), &module);
}

namespace {

// Blocks in its settings handler until released, then sends one item.
class StuckModule : public ModuleBase
{
public:
    StuckModule(QSemaphore *entered, QSemaphore *release, std::atomic<bool> *destroyed)
        : m_entered(entered)
        , m_release(release)
        , m_destroyed(destroyed)
    { }
    ~StuckModule() override { *m_destroyed = true; }
    QVector<qint32> subscribedKinds() const override { return {}; }
    void onGlobalSettings(const GlobalSettings *) override
    {
        m_entered->release();
        m_release->acquire();
        // Uses the distributor after its container has gone.
        sendItem(std::make_shared<AnyKindItem>(506));
    }

private:
    QSemaphore *m_entered;
    QSemaphore *m_release;
    std::atomic<bool> *m_destroyed;
};

} // namespace

// A module whose timer runs from its construction, as the status timers of several modules do.
class TimedModule : public RecordingModule
{
public:
    explicit TimedModule(std::shared_ptr<Calls> calls)
        : RecordingModule(std::move(calls), true, {})
    {
        m_timer.start(1000);
    }

private:
    QTimer m_timer { this };
};

TEST(ModuleFrameworkTest, ContainerClosedAtOnceLeavesNothingOfAMovedTimerBehind)
{
    // Moving a module hands its timers to the new thread as a queued call; a container closed
    // before that call ran left its timer list unfreed (the leak check at exit reports it).
    auto calls = std::make_shared<Calls>();
    {
        ModuleContainer container;
        container.createModule<TimedModule>(calls);
    }
    EXPECT_TRUE(calls->destroyed);
}

TEST(ModuleFrameworkTest, ThreadThatOutlivesTheShutdownWaitKeepsTheBus)
{
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> stuckDestroyed { false };
    auto calls = std::make_shared<Calls>();
    auto unthreaded = std::make_shared<Calls>();
    {
        ModuleContainer container;
        container.setThreadStopTimeout(50);
        container.createModule<StuckModule>(&entered, &release, &stuckDestroyed);
        container.createModule<RecordingModule>(calls, true, QVector<qint32> {});
        container.createModule<RecordingModule>(unthreaded, false, QVector<qint32> {});
        MessageCenterImpl::distributeMessage(
            nullptr, OrvixMessage(0, std::make_shared<GlobalSettings>()));
        ASSERT_TRUE(entered.tryAcquire(1, 5000));
    }
    // The second thread ended, the unthreaded module went; the stuck one runs on.
    EXPECT_TRUE(calls->destroyed);
    EXPECT_TRUE(unthreaded->destroyed);
    EXPECT_FALSE(stuckDestroyed);
    EXPECT_NE(MessageCenterImpl::distributor(), nullptr);

    release.release();
    // It sends, ends, and only then the bus goes (in this thread).
    ASSERT_TRUE(waitFor([&] { return MessageCenterImpl::distributor() == nullptr; }));
    EXPECT_TRUE(stuckDestroyed);
    EXPECT_EQ(BusLifetime::holders(), 0);
}

TEST(ModuleFrameworkTest, StragglerDoesNotTakeDownALaterContainersBus)
{
    QSemaphore entered;
    QSemaphore release;
    std::atomic<bool> stuckDestroyed { false };
    {
        ModuleContainer first;
        first.setThreadStopTimeout(20);
        first.createModule<StuckModule>(&entered, &release, &stuckDestroyed);
        MessageCenterImpl::distributeMessage(
            nullptr, OrvixMessage(0, std::make_shared<GlobalSettings>()));
        ASSERT_TRUE(entered.tryAcquire(1, 5000));
    }
    auto calls = std::make_shared<Calls>();
    {
        ModuleContainer second;
        second.createModule<RecordingModule>(calls, false, QVector<qint32> {});
        release.release();
        ASSERT_TRUE(waitFor([&] { return stuckDestroyed.load(); }));
        QCoreApplication::processEvents();
        QThread::msleep(20);
        QCoreApplication::processEvents();
        ASSERT_NE(MessageCenterImpl::distributor(), nullptr);
        MessageCenterImpl::distributeMessage(
            nullptr, OrvixMessage(0, std::make_shared<GlobalSettings>()));
        ASSERT_TRUE(waitFor([&] { return calls->settings == 1; }));
    }
    EXPECT_EQ(MessageCenterImpl::distributor(), nullptr);
}
