/*
 * Runs IOThread between a port, a port control and two data queues, and checks which thread does
 * what. Incoming data is handled in the thread that feeds the port: the port control sees each
 * batch first and decides whether it goes on to the input queue. Outgoing data, whether queued
 * messages or answers of the port control, is written by the IOThread itself. Starting is
 * asynchronous, so most tests wait until the port is open before they use it, while stopThread
 * returns only when the thread has finished.
 */
#include "IOThreadTestSupport.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/IOThread.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Tvl::IO;
using namespace IOThreadTestSupport;
using Tvl::SurveyConfig::Devices::ConnectionPseudo;
using Tvl::SurveyConfig::Devices::ConnectionUnknown;

namespace {

// Only a limit for failing tests, as a wait ends as soon as its condition holds.
constexpr int waitMs = 5000;

std::vector<std::string> texts(const std::vector<DataMessage_Ptr> &messages)
{
    std::vector<std::string> result;
    for (const auto &m : messages) {
        result.push_back(text(m->bytes));
    }
    return result;
}

class IOThreadTest : public testing::Test
{
protected:
    // Also runs after a failed assertion has left a test early, when the thread may still be
    // running. It has to be stopped before it is destroyed.
    void TearDown() override
    {
        if (thread) {
            thread->stopThread();
        }
        thread.reset();
        // No event loop runs between tests, so objects marked for later deletion are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns before the port is open.
    void start(const sPortEntry &entry)
    {
        thread = std::make_unique<IOThread>(input, output, entry);
        thread->startThread();
    }

    std::shared_ptr<DataQueue> input = std::make_shared<DataQueue>();
    std::shared_ptr<DataQueue> output = std::make_shared<DataQueue>();
    std::shared_ptr<RecordingPortControl> control = std::make_shared<RecordingPortControl>();
    std::unique_ptr<IOThread> thread;
};

TEST_F(IOThreadTest, PseudoPortBlocksFromADriverThreadReachTheInputQueue)
{
    auto port = std::make_shared<PortPseudo>();
    start({ definition(ConnectionPseudo, 12), nullptr, control, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->states().size() == 1; }, waitMs));
    EXPECT_EQ(control->states(), (std::vector<qint32> { 0 }));
    // Taken over by the port's thread while it runs.
    EXPECT_EQ(control->thread(), thread.get());

    // Captures the shared pointer by reference and so adds no owner, which the use count at the
    // end of the test relies on. The join below keeps the reference valid.
    std::thread driver([&port] {
        for (int i = 0; i < 100; ++i) {
            port->pushData(QByteArray::number(i));
        }
    });
    // Has to be read before the join, after which the thread object no longer has the id.
    const std::thread::id driverId = driver.get_id();
    driver.join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return input->size() == 100; }, waitMs));
    const std::vector<DataMessage_Ptr> packets = input->takeAll();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(text(packets[i]->bytes), std::to_string(i));
        EXPECT_EQ(packets[i]->portId, 12);
    }
    EXPECT_EQ(thread->packetCount(), 100);
    // The read, the port control and the push ran in the feeding thread.
    const auto batches = control->batches();
    // Each push makes its own batch, so 100 pushes give 100 calls to the port control.
    ASSERT_EQ(batches.size(), 100u);
    for (const auto &batch : batches) {
        EXPECT_EQ(batch.thread, driverId);
        EXPECT_FALSE(batch.passOnEntry);
    }

    thread->stopThread();
    EXPECT_TRUE(thread->isFinished());
    EXPECT_FALSE(port->isOpen());
    // State 0 was reported after opening, and stopping adds 1.
    EXPECT_EQ(control->states(), (std::vector<qint32> { 0, 1 }));
    EXPECT_EQ(control->thread(), QThread::currentThread());
    // The driver's port lives on with the driver, closed.
    EXPECT_FALSE(port->pushData(QByteArray("late")));
    // The IOThread object still exists here, so a count of 1 means that it gave up its reference
    // when it stopped.
    EXPECT_EQ(port.use_count(), 1);
}

// What the port control is told to do with a batch, and the texts then expected in the input queue
// and at the port.
struct ControlCase
{
    const char *name;
    bool pass;
    QByteArray answer;
    std::vector<std::string> queued;
    std::vector<std::string> written;
};

class IOThreadControlTest : public IOThreadTest, public testing::WithParamInterface<ControlCase>
{ };

TEST_P(IOThreadControlTest, PortControlPassesOrDropsEachBatchAndItsAnswerIsWritten)
{
    const ControlCase &c = GetParam();
    control->setPacketAnswer(c.pass, c.answer);
    auto port = std::make_shared<ScriptedPort>();
    start({ definition(ConnectionPseudo, 5), nullptr, control, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    // The entry holds no packetizer, yet the port is given one.
    EXPECT_EQ(port->packetizersGiven(), 1);

    port->feed(readResult(6, { "p1", "p2", "p3" }));
    port->feed(readResult(2, { "p4" }));
    // One call per read, the whole batch at once, pass false on entry.
    const auto batches = control->batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].packets, (std::vector<std::string> { "p1", "p2", "p3" }));
    EXPECT_EQ(batches[1].packets, (std::vector<std::string> { "p4" }));
    EXPECT_FALSE(batches[0].passOnEntry);
    EXPECT_FALSE(batches[1].passOnEntry);
    // Needs no waiting, because feed handles the packets in this thread before it returns.
    EXPECT_EQ(texts(input->takeAll()), c.queued);

    // An answer belongs to a batch and not to a packet: four packets in two reads give two
    // answers. In the silent cases this condition holds at once, so only the count taken after the
    // stop would notice an unwanted write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->writes().size() == c.written.size(); }, waitMs));
    for (std::size_t i = 0; i < c.written.size(); ++i) {
        EXPECT_EQ(port->writes()[i].bytes, c.written[i]);
        // Written by the port's own thread, not by the feeding one.
        EXPECT_EQ(port->writes()[i].thread, thread.get());
    }
    thread->stopThread();
    EXPECT_EQ(port->stopHooks(), 1);
    EXPECT_EQ(port->writes().size(), c.written.size());
}

INSTANTIATE_TEST_SUITE_P(Controls, IOThreadControlTest,
    testing::Values(ControlCase { "passSilently", true, {}, { "p1", "p2", "p3", "p4" }, {} },
        ControlCase { "passAndAnswer", true, "ack", { "p1", "p2", "p3", "p4" }, { "ack", "ack" } },
        ControlCase { "dropSilently", false, {}, {}, {} },
        ControlCase { "dropButAnswer", false, "nak", {}, { "nak", "nak" } }),
    [](const testing::TestParamInfo<ControlCase> &info) { return info.param.name; });

TEST_F(IOThreadTest, UnsynchedBytesAreReportedOnlyUntilTheFirstPacket)
{
    auto port = std::make_shared<ScriptedPort>();
    start({ definition(ConnectionPseudo, 9), nullptr, control, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    // The port is fed from this thread, so the signal is emitted here.
    QSignalSpy unsynched(thread.get(), &IOThread::unsynchedDataArrived);

    port->feed(readResult(3, {}));
    port->feed(readResult(0, {}));
    port->feed(readResult(5, {}));
    // Three reads give two signals, since the read of 0 bytes is not reported. Each signal carries
    // the port id and the number of bytes.
    ASSERT_EQ(unsynched.count(), 2);
    EXPECT_EQ(unsynched.at(0), (QList<QVariant> { 9, 3 }));
    EXPECT_EQ(unsynched.at(1), (QList<QVariant> { 9, 5 }));

    // The first packet ends the reporting for good, so the 7 and 1 bytes that follow without a
    // packet add no signal.
    port->feed(readResult(4, { "line" }));
    port->feed(readResult(7, {}));
    port->feed(readResult(1, {}));
    EXPECT_EQ(unsynched.count(), 2);
    EXPECT_EQ(thread->packetCount(), 1);
}

TEST_F(IOThreadTest, OutputQueuedBeforeAStopIsWrittenBeforeThePortCloses)
{
    auto port = std::make_shared<ScriptedPort>();
    start({ definition(ConnectionPseudo, 2), nullptr, control, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    // The messages may still be waiting when the stop comes. The digits run from 0 to 9 over and
    // over, so a lost or swapped message shows in the comparison below.
    for (int i = 0; i < 50; ++i) {
        output->push(makeDataMessage(2, 0.0, 0.0, { uint8_t('0' + i % 10) }));
    }
    thread->stopThread();

    const auto writes = port->writes();
    ASSERT_EQ(writes.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(writes[i].bytes, std::string(1, char('0' + i % 10)));
        EXPECT_TRUE(writes[i].whileOpen);
    }
    EXPECT_EQ(output->size(), 0u);
}

TEST_F(IOThreadTest, PortControlMessagesGoToTheOwnPort)
{
    auto port = std::make_shared<ScriptedPort>();
    start({ definition(ConnectionPseudo, 4), nullptr, control, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    // From a thread of the driver's own, as a port control with a timer or
    // a worker would.
    std::thread worker([this] { emit control->sendMessageToPort("poll"); });
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->writes().size() == 1; }, waitMs));
    EXPECT_EQ(port->writes()[0].bytes, "poll");
    EXPECT_EQ(port->writes()[0].thread, thread.get());

    thread->stopThread();
    // Once the thread has let go of its port, the control no longer reaches it.
    emit control->sendMessageToPort("late");
    EXPECT_EQ(output->size(), 0u);
    EXPECT_EQ(port->writes().size(), 1u);
}

TEST_F(IOThreadTest, AnEntryWithoutAnyPortEndsAtOnceWithoutSignals)
{
    // In none of these cases does the entry bring a port, not even for the pseudo type.
    for (const qint32 type : { qint32(ConnectionUnknown), qint32(ConnectionPseudo), qint32(32) }) {
        thread = std::make_unique<IOThread>(
            input, output, sPortEntry { definition(type, 1), nullptr, control, nullptr });
        QSignalSpy connected(thread.get(), &IOThread::portConnected);
        QSignalSpy disconnected(thread.get(), &IOThread::portDisconnected);
        thread->startThread();
        // Waits before any stop is asked for, to show that the thread ends by itself.
        ASSERT_TRUE(thread->wait(waitMs)) << "type " << type;
        EXPECT_EQ(control->thread(), QThread::currentThread());
        // Gives signals still queued for this thread a chance to arrive before the counts are
        // compared with 0.
        QCoreApplication::processEvents();
        EXPECT_EQ(connected.count(), 0);
        EXPECT_EQ(disconnected.count(), 0);
        EXPECT_TRUE(control->states().empty());
        // Stopping a thread that has already ended must do no harm.
        thread->stopThread();
        thread.reset();
    }
}

TEST_F(IOThreadTest, MissingPacketizerAndPortControlGetDefaults)
{
    auto port = std::make_shared<PortPseudo>();
    start({ definition(ConnectionPseudo, 3), nullptr, nullptr, port });
    ASSERT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
    // Both lines arrive as one packet, and the text without a line end comes through too, so the
    // default packetizer passes each block on whole instead of splitting it at line ends.
    port->pushData(QByteArray("$A,1\r\n$B,2\r\n"));
    port->pushData(QByteArray("no line end"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->size() == 2; }, waitMs));
    EXPECT_EQ(
        texts(input->takeAll()), (std::vector<std::string> { "$A,1\r\n$B,2\r\n", "no line end" }));
}

TEST_F(IOThreadTest, StopAndRestartManyTimes)
{
    // Port, queues and port control are used again in all 30 cycles, so each stop has to leave
    // them ready for the next start.
    auto port = std::make_shared<PortPseudo>();
    for (int cycle = 0; cycle < 30; ++cycle) {
        start({ definition(ConnectionPseudo, 8), std::make_shared<PacketizerNMEA>(true), control,
            port });
        std::thread driver([&port] {
            // Pushes race the open and the close; whatever is accepted is
            // delivered exactly once.
            for (int i = 0; i < 200; ++i) {
                port->pushData(QByteArray("x"));
            }
        });
        // Even cycles stop a port known to be open, while odd ones may stop it before it has
        // opened.
        if (cycle % 2 == 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return port->isOpen(); }, waitMs));
        }
        // Comes before the join on purpose, so that pushes can still arrive during and after the
        // close.
        thread->stopThread();
        driver.join();
        EXPECT_TRUE(thread->isFinished());
        EXPECT_LE(input->size(), 200u);
        // How many pushes are accepted depends on timing, so only the agreement of both counts can
        // be checked. The queue is emptied afterwards because the next thread counts from 0 again.
        EXPECT_EQ(qint64(input->size()), thread->packetCount());
        input->clear();
        thread.reset();
    }
    EXPECT_EQ(control->thread(), QThread::currentThread());
    // After the last cycle only the fixture still owns the port control.
    EXPECT_EQ(control.use_count(), 1);
}

} // namespace
