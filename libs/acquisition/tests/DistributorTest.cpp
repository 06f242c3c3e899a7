/*
 * Exercises the message bus across real threads: parties attach their pipes with a list of kinds,
 * a sender hands over a batch, and the distributor passes it on to the pipes subscribed to it. The
 * fixture creates the distributor and a running worker thread, and receivers are mostly moved
 * there while the test thread sends. Because delivery is asynchronous, the tests send a marker
 * batch last and wait for it before they check what did or did not arrive. Further tests cover
 * empty batches, leaving and attaching again, a missing distributor and pipes that come and go
 * during sending.
 */
#include "TestItems.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/bus/QDistributor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Tvl::OrvixShared;
namespace Center = Tvl::OrvixShared::MessageCenterImpl;
using Tvl::Data::IData_Ptr;

namespace {

// An upper bound for a failing run: qWaitFor returns as soon as its condition holds.
constexpr int waitMs = 10000;

// A party that keeps every batch it receives and the thread it came in.
class RecordingParty : public QObject, public IModuleInterface
{
public:
    void receiveMultiMessage(const OrvixMultiMessage &multiMessage) override
    {
        // The test thread reads the lists while the worker thread appends to them, so each access
        // takes the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_batches.push_back(multiMessage);
        m_threads.push_back(QThread::currentThread());
    }

    int count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_batches.size());
    }

    // How many received batches hold that very item.
    int countHolding(const IData_Ptr &item) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int found = 0;
        for (const OrvixMultiMessage &batch : m_batches) {
            // Items are compared by address, so an equal copy would not count. This is how the
            // tests see that receivers share the sent items.
            for (const IData_Ptr &held : batch.items())
                found += held.get() == item.get() ? 1 : 0;
        }
        return found;
    }

    std::vector<QThread *> threads() const
    {
        // Returns a copy made under the lock, which the caller can walk through while more batches
        // arrive.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<OrvixMultiMessage> m_batches;
    std::vector<QThread *> m_threads;
};

// A party that takes the interface's split into single messages.
class MessageParty : public QObject, public IModuleInterface
{
public:
    // Overrides the single-message call alone, so batches reach it through the interface's own
    // splitting.
    void receiveMessage(const OrvixMessage &message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back(message);
    }

    std::vector<OrvixMessage> messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<OrvixMessage> m_messages;
};

OrvixMultiMessage batchOf(const QVector<qint32> &kinds)
{
    return OrvixMultiMessage(1, TestItems::items(kinds));
}

class BusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The distributor is there before a test attaches its parties.
        Center::createDistributor();
        // Wait until the worker's event loop machinery exists, so that posting
        // to it is ordered after its creation.
        std::atomic<bool> started { false };
        // The functor has no context object, so it runs directly in the worker thread; hence the
        // atomic flag. The connection is cut before the flag goes out of scope.
        const QMetaObject::Connection connection
            = QObject::connect(&m_worker, &QThread::started, [&started] { started = true; });
        m_worker.start();
        while (!started)
            QThread::yieldCurrentThread();
        QObject::disconnect(connection);
    }

    void TearDown() override
    {
        // The order matters: the worker has to stop before its parties are deleted from this
        // thread, or it could still be delivering to them. The distributor goes after the parties.
        // One test has already destroyed it by then, so this call must also cope with none being
        // there.
        m_worker.quit();
        m_worker.wait();
        m_parties.clear();
        Center::destroyDistributor();
    }

    // A party attached with the kinds, living in the worker thread.
    RecordingParty *workerParty(const QVector<qint32> &kinds)
    {
        // Attaches in the test thread first and moves afterwards, since an object can be pushed to
        // another thread only from the one it lives in.
        RecordingParty *party = mainParty(kinds);
        party->moveToThread(&m_worker);
        return party;
    }

    RecordingParty *mainParty(const QVector<qint32> &kinds)
    {
        // The fixture owns the party; the returned plain pointer stays valid until TearDown.
        auto party = std::make_unique<RecordingParty>();
        party->messagePipe().attachModule(party.get(), kinds);
        m_parties.push_back(std::move(party));
        return static_cast<RecordingParty *>(m_parties.back().get());
    }

    // Sends a broadcast after everything sent so far and waits until every
    // party listed has it: pipes get a sender's events in posting order.
    void flush(IModuleInterface &sender, const std::vector<RecordingParty *> &parties)
    {
        // Kind 500 goes to every pipe, whatever it subscribed to. Once the marker is in, all that
        // this sender sent earlier has been delivered too, so a batch that is still absent was not
        // routed there.
        const OrvixMultiMessage marker = batchOf({ 500 });
        sender.sendMultiMessage(marker);
        for (RecordingParty *party : parties) {
            // A failed assertion leaves flush() but not the calling test, which goes on to its own
            // checks.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return party->countHolding(marker.items().first()) == 1; }, waitMs));
        }
    }

    QThread m_worker;
    // Held as QObject so that both kinds of party fit in one list.
    std::vector<std::unique_ptr<QObject>> m_parties;
};

struct RouteCase
{
    QVector<qint32> kinds;
    // Receivers by name among: none, raw, parsed, ping, vehicle, all.
    std::vector<std::string> receivers;
};

// GoogleTest finds this by argument lookup and uses it to show the kinds of a failing case.
void PrintTo(const RouteCase &c, std::ostream *out)
{
    *out << "kinds";
    for (qint32 kind : c.kinds)
        *out << ' ' << kind;
}

class RoutingTest : public BusTest, public testing::WithParamInterface<RouteCase>
{ };

} // namespace

TEST_P(RoutingTest, BatchReachesTheSubscribersOfItsListInTheirThread)
{
    // "none" subscribes to nothing and so gets broadcasts alone. The 900 given to "raw" appears in
    // no batch and must not disturb its other subscription.
    const std::map<std::string, RecordingParty *> parties = {
        { "none", workerParty({}) },
        { "raw", workerParty({ 504, 900 }) },
        { "parsed", workerParty({ 503 }) },
        { "ping", workerParty({ 100 }) },
        { "vehicle", workerParty({ 101 }) },
        { "all", workerParty({ 504, 503, 100, 101 }) },
    };
    // The sender subscribes to everything itself and lives in this thread.
    RecordingParty *sender = mainParty({ 504, 503, 100, 101 });

    const OrvixMultiMessage batch = batchOf(GetParam().kinds);
    sender->sendMultiMessage(batch);
    std::vector<RecordingParty *> everyone;
    for (const auto &entry : parties)
        everyone.push_back(entry.second);
    flush(*sender, everyone);

    const std::vector<std::string> &expected = GetParam().receivers;
    for (const auto &[name, party] : parties) {
        SCOPED_TRACE(name);
        const bool receives = std::find(expected.begin(), expected.end(), name) != expected.end();
        // One copy per receiver, sharing the sent items themselves.
        for (const IData_Ptr &item : batch.items())
            EXPECT_EQ(party->countHolding(item), receives ? 1 : 0);
        for (QThread *thread : party->threads())
            EXPECT_EQ(thread, &m_worker);
    }
    // Delivers whatever may be queued for the sender in this thread, so that the zero below means
    // that its own batch was not sent back to it.
    QCoreApplication::processEvents();
    EXPECT_EQ(sender->count(), 0);
}

// Kinds 100 and 101 share one list: a batch with either reaches "ping" and "vehicle" alike. Raw
// and parsed data add up, so 503 with 504 reaches both lists, but the 100 beside them does not
// bring in "ping".
INSTANTIATE_TEST_SUITE_P(Batches, RoutingTest,
    testing::Values(
        RouteCase { { 500, 502, 506 }, { "none", "raw", "parsed", "ping", "vehicle", "all" } },
        RouteCase { { 200 }, { "none", "raw", "parsed", "ping", "vehicle", "all" } },
        RouteCase { { 504 }, { "raw", "all" } }, RouteCase { { 503 }, { "parsed", "all" } },
        RouteCase { { 504, 503 }, { "raw", "parsed", "all" } },
        // Raw data decides: results alongside go to the raw list alone.
        RouteCase { { 504, 100 }, { "raw", "all" } },
        RouteCase { { 100, 500 }, { "ping", "vehicle", "all" } },
        RouteCase { { 101 }, { "ping", "vehicle", "all" } },
        RouteCase { { 503, 504, 100 }, { "raw", "parsed", "all" } }));

TEST_F(BusTest, EmptyBatchesAreDropped)
{
    RecordingParty *receiver = workerParty({});
    RecordingParty *sender = mainParty({});
    sender->sendMultiMessage(OrvixMultiMessage());
    sender->sendMessage(OrvixMessage(1, IData_Ptr()));
    sender->sendMessage(OrvixMessage());
    flush(*sender, { receiver });
    // The one batch received is the marker from flush(); the three empty sends left no trace.
    EXPECT_EQ(receiver->count(), 1);
}

TEST_F(BusTest, SingleMessagesTravelAsBatches)
{
    RecordingParty *receiver = workerParty({ 503 });
    RecordingParty *sender = mainParty({});
    const IData_Ptr item = TestItems::item(503);
    sender->sendMessage(OrvixMessage(5, item));
    // The item is found inside a batch although it was sent as a single message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->countHolding(item) == 1; }, waitMs));
}

TEST_F(BusTest, DefaultReceiverSplitsTheBatchInOrder)
{
    auto owned = std::make_unique<MessageParty>();
    MessageParty *party = owned.get();
    party->messagePipe().attachModuleBroadcastOnly(party);
    party->moveToThread(&m_worker);
    m_parties.push_back(std::move(owned));
    RecordingParty *sender = mainParty({});

    // The sender id 6 belongs to the batch, and each of the three split messages must carry it.
    OrvixMultiMessage batch(6, TestItems::items({ 500, 502, 506 }));
    sender->sendMultiMessage(batch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return party->messages().size() == 3; }, waitMs));
    const std::vector<OrvixMessage> messages = party->messages();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].senderId(), 6);
        EXPECT_EQ(messages[i].data().get(), batch.items()[i].get());
    }
}

TEST_F(BusTest, UnregisteredPipeReceivesNothingMore)
{
    RecordingParty *leaving = workerParty({});
    RecordingParty *staying = workerParty({});
    RecordingParty *sender = mainParty({});
    // The first marker proves that both pipes were registered, and leaves each party with a count
    // of 1.
    flush(*sender, { leaving, staying });

    Center::unregisterPipe(&leaving->messagePipe());
    // A pipe that was never registered changes nothing.
    RecordingParty never;
    Center::unregisterPipe(&never.messagePipe());

    // Waits for the staying party alone, as the other can no longer get the marker. The counts
    // then part: 2 for the one that stayed, still 1 for the one that left.
    flush(*sender, { staying });
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_EQ(staying->count(), 2);
}

TEST_F(BusTest, AttachingAgainReplacesTheSubscription)
{
    RecordingParty *party = mainParty({ 504 });
    // Attached a second time before the move, while the party still lives in this thread. The 503
    // list takes the place of 504 instead of adding to it.
    party->messagePipe().attachModule(party, { 503 });
    party->moveToThread(&m_worker);
    RecordingParty *sender = mainParty({});

    const OrvixMultiMessage raw = batchOf({ 504 });
    const OrvixMultiMessage parsed = batchOf({ 503 });
    sender->sendMultiMessage(raw);
    sender->sendMultiMessage(parsed);
    flush(*sender, { party });
    EXPECT_EQ(party->countHolding(raw.items().first()), 0);
    EXPECT_EQ(party->countHolding(parsed.items().first()), 1);
    // The parsed batch and the marker make two; the raw batch is missing.
    EXPECT_EQ(party->count(), 2);
}

TEST_F(BusTest, QueuedCallsGoBeforeBusEvents)
{
    // Needs no lock, since the receiver and the queued call both run in the test thread while
    // qWaitFor processes events. It is declared before the receiver, which keeps a reference to
    // it.
    std::vector<std::string> order;
    class OrderParty : public QObject, public IModuleInterface
    {
    public:
        explicit OrderParty(std::vector<std::string> &order)
            : m_order(order)
        { }
        void receiveMultiMessage(const OrvixMultiMessage &) override { m_order.push_back("bus"); }

    private:
        std::vector<std::string> &m_order;
    } receiver(order);
    receiver.messagePipe().attachModuleBroadcastOnly(&receiver);
    RecordingParty *sender = mainParty({});

    sender->sendMultiMessage(batchOf({ 500 }));
    // Posted after the batch was sent, yet it must run first.
    QMetaObject::invokeMethod(
        &receiver, [&order] { order.push_back("queued"); }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, waitMs));
    EXPECT_EQ(order, (std::vector<std::string> { "queued", "bus" }));
}

TEST_F(BusTest, RegisteringCreatesTheDistributor)
{
    // Takes away the distributor made in SetUp, so that attaching the next party has to create a
    // new one.
    Center::destroyDistributor();
    EXPECT_EQ(Center::distributor(), nullptr);
    RecordingParty *receiver = workerParty({});
    EXPECT_NE(Center::distributor(), nullptr);
    RecordingParty *sender = mainParty({});
    flush(*sender, { receiver });
}

TEST_F(BusTest, WithoutDistributorNothingIsDelivered)
{
    RecordingParty *receiver = mainParty({});
    RecordingParty *sender = mainParty({});
    // Both pipes were registered with the distributor that goes away here. Sending and
    // unregistering afterwards must do nothing, and neither may bring a new distributor to life.
    Center::destroyDistributor();
    EXPECT_EQ(Center::distributor(), nullptr);

    sender->sendMultiMessage(batchOf({ 500 }));
    Center::unregisterPipe(&receiver->messagePipe());
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver->count(), 0);
    EXPECT_EQ(Center::distributor(), nullptr);
}

TEST_F(BusTest, PipesComeAndGoWhileAnotherThreadSends)
{
    RecordingParty *steady = workerParty({ 504 });
    RecordingParty *sender = mainParty({});

    std::atomic<bool> sending { true };
    std::atomic<int> rounds { 0 };
    // Sends from a thread of its own through a party that lives in the test thread, while another
    // thread attaches and deletes pipes.
    std::thread sendingThread([&] {
        // Bounded, so that a slow receiver cannot pile up events without end.
        for (int round = 0; sending && round < 100000; ++round) {
            const qint32 kind = round % 2 == 0 ? 504 : 500;
            sender->sendMultiMessage(batchOf({ kind, 503 }));
            sender->sendMultiMessage(batchOf({ 500 }));
            ++rounds;
        }
    });
    // The churn must overlap the sending, however the threads are scheduled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rounds > 0; }, waitMs));

    std::atomic<int> delivered { 0 };
    // The parties are made inside this function and so live in the new thread, where the
    // processEvents calls deliver to them.
    std::unique_ptr<QThread> churn(QThread::create([&] {
        const QVector<qint32> kindSets[] = { {}, { 504 }, { 503 }, { 504, 503, 100, 101 } };
        // Runs at least 400 rounds. If nothing has been delivered by then it goes on while sending
        // lasts, up to 100000 rounds, so that an unlucky schedule does not leave the count at
        // zero.
        for (int i = 0; i < 400 || (delivered == 0 && sending && i < 100000); ++i) {
            auto party = std::make_unique<RecordingParty>();
            party->messagePipe().attachModule(party.get(), kindSets[i % 4]);
            QCoreApplication::processEvents();
            QThread::yieldCurrentThread();
            QCoreApplication::processEvents();
            delivered += party->count();
            // Leaves with events still queued for it.
        }
    }));
    churn->start();
    ASSERT_TRUE(churn->wait(60000));

    // Sending stops only after the churn has ended, because the churn loop gives up early once
    // this flag is false.
    sending = false;
    sendingThread.join();
    EXPECT_GT(delivered, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steady->count() > 0; }, waitMs));
}
