/*
 * Drives a ThreadHandler through real sockets on the loopback address and through pseudo ports fed
 * by hand, and checks what comes out on the other side. Incoming bytes go from a socket through
 * the port's packetizer into the handler's one input queue, which the tests empty by polling.
 * Outgoing bytes go in through the write calls and are read back from a receiver socket or an
 * accepted TCP peer. The handler's signals are recorded by spies, and since both they and the
 * test's own sockets depend on the event loop, the tests wait with qWaitFor instead of sleeping on
 * the thread.
 */
#include "IOThreadTestSupport.h"
#include "PortTestSupport.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/io/PortTcpClient.h"
#include "acquisition/io/ThreadHandler.h"
#include "acquisition/packetizers/PacketizerNMEA.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <thread>

using namespace Tvl::IO;
using namespace IOThreadTestSupport;
using PortTestSupport::freeUdpPorts;
using PortTestSupport::loopback;
using Tvl::SurveyConfig::Devices::ConnectionPseudo;
using Tvl::SurveyConfig::Devices::ConnectionTcpClient;
using Tvl::SurveyConfig::Devices::ConnectionTcpServer;
using Tvl::SurveyConfig::Devices::ConnectionUdpClient;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

// Upper limit for one wait, not a delay: qWaitFor returns as soon as its condition holds, so only
// a failing test spends the full time.
constexpr int waitMs = 5000;

// The port reads on receivePort and sends to receivePort + outputOffset. With the default offset,
// a port reading on 6000 sends to 6001, which is where a test must bind its receiver before
// anything is written.
sPortProperties udpDefinition(qint32 portId, quint16 receivePort, qint32 outputOffset = 1)
{
    sPortProperties properties = definition(ConnectionUdpClient, portId);
    properties.networkPorts = { receivePort };
    properties.networkOutputPortOffset = outputOffset;
    return properties;
}

// Here the port under test is the client, so serverPort is the number on which the test's own
// QTcpServer already listens.
sPortProperties tcpDefinition(qint32 portId, quint16 serverPort)
{
    sPortProperties properties = definition(ConnectionTcpClient, portId);
    properties.networkPorts = { serverPort };
    return properties;
}

// With true the packetizer cuts at line feeds alone and needs no leading '$', so plain text such
// as "U0\n" makes a packet.
std::shared_ptr<IPacketizer> lines()
{
    return std::make_shared<PacketizerNMEA>(true);
}

// The port id is the first argument of the recorded signals. Repeated signals of one port collapse
// into one entry, so tests that care how often a signal came use the spy's count instead.
std::set<qint32> ids(const QSignalSpy &spy)
{
    std::set<qint32> result;
    for (const auto &arguments : spy) {
        result.insert(arguments.at(0).toInt());
    }
    return result;
}

// Packets taken from the input queue, by port id.
struct Collected
{
    std::map<qint32, std::vector<std::string>> byPort;
    std::size_t total = 0;

    // Empties the queue but adds to what was collected before, so it can be called again and again
    // from a wait condition without losing a packet. Within one port the packets keep the order in
    // which they left the queue.
    void takeFrom(DataQueue &queue)
    {
        for (const auto &packet : queue.takeAll()) {
            byPort[packet->portId].push_back(text(packet->bytes));
            ++total;
        }
    }
};

// The packets of one port that the queue holds once any packet came, and a little after.
std::vector<std::string> packetsOnceAny(DataQueue &queue, qint32 portId)
{
    Collected collected;
    // The further 100 ms after the first packet give a surplus packet time to show up, so a caller
    // comparing with a one-element list also notices a second one. If nothing comes in time, the
    // result is an empty vector, because operator[] creates the missing entry. Packets of other
    // ports are taken out too and dropped.
    if (QTest::qWaitFor(
            [&] {
                collected.takeFrom(queue);
                return collected.total > 0;
            },
            waitMs)) {
        QTest::qWait(100);
        collected.takeFrom(queue);
    }
    return collected.byPort[portId];
}

// For example, numbered("T", 3, ";") gives "T0;", "T1;" and "T2;". The running number makes a
// lost, doubled or swapped piece visible in a plain comparison.
std::vector<std::string> numbered(const std::string &prefix, int count, const std::string &end)
{
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(prefix + std::to_string(i) + end);
    }
    return result;
}

class ThreadHandlerTest : public testing::Test
{
protected:
    // The handler goes first, while the spies still exist, so that deletions deferred during its
    // shutdown are already pending when they are run.
    void TearDown() override
    {
        handler.reset();
        PortTestSupport::runDeferredDeletes();
    }

    // Succeeds once all the given ids have been seen, whatever else was recorded. The spy keeps
    // old signals, so an id that connected earlier counts at once unless the spy was cleared.
    // std::includes needs sorted ranges, which std::set provides.
    bool waitConnected(const std::set<qint32> &portIds)
    {
        return QTest::qWaitFor(
            [&] {
                const std::set<qint32> seen = ids(connected);
                return std::includes(seen.begin(), seen.end(), portIds.begin(), portIds.end());
            },
            waitMs);
    }

    // A socket that receives what a UDP port with output offset 1 sends.
    std::unique_ptr<QUdpSocket> outputReceiver(quint16 port)
    {
        auto socket = std::make_unique<QUdpSocket>();
        EXPECT_TRUE(socket->bind(loopback, port));
        return socket;
    }

    // Declared before the spies because their initialisers use the pointer, and members are
    // initialised in the order of declaration. The spies thus listen before any test can start a
    // port, and no early signal is missed.
    std::unique_ptr<ThreadHandler> handler = std::make_unique<ThreadHandler>();
    QSignalSpy connected { handler.get(), &ThreadHandler::portIsConnected };
    QSignalSpy disconnected { handler.get(), &ThreadHandler::portIsDisconnected };
    QSignalSpy unsynched { handler.get(), &ThreadHandler::unsynchedDataArrived };
};

// Three kinds of port deliver at the same time. The order is checked within each port only, since
// nothing fixes how the three streams interleave in the queue.
TEST_F(ThreadHandlerTest, PacketsOfSeveralPortsAtOnceReachTheOneInputQueue)
{
    const quint16 udpPort = freeUdpPorts(1);
    ASSERT_NE(udpPort, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    auto pseudo = std::make_shared<PortPseudo>();
    // The two socket ports get a line packetizer. The pseudo port has none, so its blocks carry no
    // line end and each push is expected back as one packet.
    const std::vector<sPortEntry> entries {
        { udpDefinition(1, udpPort), lines(), nullptr, nullptr },
        { tcpDefinition(2, server.serverPort()), lines(), nullptr, nullptr },
        { definition(ConnectionPseudo, 3), nullptr, nullptr, pseudo },
    };
    ASSERT_TRUE(handler->startPorts(entries));
    EXPECT_TRUE(handler->hasPorts());
    ASSERT_TRUE(waitConnected({ 1, 2, 3 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    // The server owns its pending sockets as children. Declared after the server, the peer is
    // destroyed first and leaves the server's child list, so it is not deleted twice.
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

    constexpr int count = 50;
    // Pushes from a thread of its own, so that the pseudo port is fed while the test thread sends
    // on the sockets.
    std::thread driver([&pseudo] {
        for (const auto &block : numbered("S", count, "")) {
            pseudo->pushData(QByteArray::fromStdString(block));
        }
    });
    QUdpSocket sender;
    const auto udpLines = numbered("U", count, "\n");
    const auto tcpLines = numbered("T", count, "\n");
    for (int i = 0; i < count; ++i) {
        sender.writeDatagram(QByteArray::fromStdString(udpLines[i]), loopback, udpPort);
        peer->write(QByteArray::fromStdString(tcpLines[i]));
    }
    peer->flush();

    Collected collected;
    const bool all = QTest::qWaitFor(
        [&] {
            collected.takeFrom(*handler->inputQueue());
            // 3 * 50 = 150 packets end the wait. Using >= lets a surplus end it as well, which the
            // exact comparison of the total then reports.
            return collected.total >= 3 * count;
        },
        waitMs);
    // Joined before the ASSERT, because a failing ASSERT returns from the test and destroying a
    // thread that is still joinable ends the program.
    driver.join();
    ASSERT_TRUE(all) << collected.total;
    EXPECT_EQ(collected.byPort[1], udpLines);
    EXPECT_EQ(collected.byPort[2], tcpLines);
    EXPECT_EQ(collected.byPort[3], numbered("S", count, ""));
    EXPECT_EQ(collected.total, std::size_t(3 * count));
}

TEST_F(ThreadHandlerTest, WritesFromOtherThreadsGoOutInOrderThroughEachPortsQueue)
{
    const quint16 udpPort = freeUdpPorts(2);
    ASSERT_NE(udpPort, 0);
    auto receiver = outputReceiver(udpPort + 1);
    // Nothing reads this socket until both writers have finished, so all 40 datagrams have to fit
    // into its buffer; UDP drops what does not fit. The call asks the system for 1 << 20 bytes,
    // which is 1 MiB.
    receiver->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    ASSERT_TRUE(handler->startPorts(std::vector<sPortProperties> {
        udpDefinition(1, udpPort), tcpDefinition(2, server.serverPort()) }));
    ASSERT_TRUE(waitConnected({ 1, 2 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

    constexpr int tcpCount = 300;
    constexpr int udpCount = 40;
    // Each writer serves one port, so the expected order per port is simply the order in which
    // that thread wrote.
    std::thread tcpWriter([this] {
        for (const auto &piece : numbered("T", tcpCount, ";")) {
            EXPECT_TRUE(handler->writeToPort(2, 1.0, 2.0, QByteArray::fromStdString(piece)));
        }
    });
    std::thread udpWriter([this] {
        for (const auto &piece : numbered("U", udpCount, "")) {
            EXPECT_TRUE(
                handler->writeBytesToPort(1, 1.0, 2.0, ByteVector(piece.begin(), piece.end())));
        }
    });
    // The test thread runs no event loop while it waits here. The write calls therefore have to
    // return without its help, or the join would never end.
    tcpWriter.join();
    udpWriter.join();

    // TCP is a byte stream without message borders, so the pieces are compared as one joined text.
    // UDP keeps its borders and is compared datagram by datagram.
    std::string expectedTcp;
    for (const auto &piece : numbered("T", tcpCount, ";")) {
        expectedTcp += piece;
    }
    std::string tcpReceived;
    std::vector<std::string> udpReceived;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            tcpReceived += peer->readAll().toStdString();
            while (receiver->hasPendingDatagrams()) {
                udpReceived.push_back(receiver->receiveDatagram().data().toStdString());
            }
            return tcpReceived.size() >= expectedTcp.size()
                && udpReceived.size() >= std::size_t(udpCount);
        },
        waitMs));
    EXPECT_EQ(tcpReceived, expectedTcp);
    EXPECT_EQ(udpReceived, numbered("U", udpCount, ""));
}

TEST_F(ThreadHandlerTest, WriteToPortFindsTheFirstStartedPortWithThatId)
{
    // Four neighbouring ports are needed: the two ports read on base and base + 2, and with the
    // output offset of 1 they send to base + 1 and base + 3.
    const quint16 base = freeUdpPorts(4);
    ASSERT_NE(base, 0);
    auto first = outputReceiver(base + 1);
    auto second = outputReceiver(base + 3);
    ASSERT_TRUE(handler->startPorts(
        std::vector<sPortProperties> { udpDefinition(3, base), udpDefinition(3, base + 2) }));
    // Counts signals instead of calling waitConnected: both ports have id 3, so the set of ids is
    // complete after the first of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 2; }, waitMs));

    // An id that no started port has makes both write calls return false.
    EXPECT_FALSE(handler->writeToPort(7, 0.0, 0.0, "lost"));
    EXPECT_FALSE(handler->writeBytesToPort(7, 0.0, 0.0, { 'x' }));
    EXPECT_TRUE(handler->writeToPort(3, 0.0, 0.0, "one"));
    EXPECT_TRUE(handler->writeToPort(3, 0.0, 0.0, "two"));
    std::vector<std::string> received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            while (first->hasPendingDatagrams()) {
                received.push_back(first->receiveDatagram().data().toStdString());
            }
            return received.size() == 2;
        },
        waitMs));
    EXPECT_EQ(received, (std::vector<std::string> { "one", "two" }));
    // Looked at after both datagrams have reached the first receiver, so a copy sent to the second
    // port as well would normally have arrived too.
    EXPECT_FALSE(second->hasPendingDatagrams());
}

TEST_F(ThreadHandlerTest, StartingAnEmptyListStopsEveryPortAndDropsQueuedPackets)
{
    const quint16 base = freeUdpPorts(2);
    ASSERT_NE(base, 0);
    ASSERT_TRUE(handler->startPorts(
        std::vector<sPortEntry> { { udpDefinition(1, base), lines(), nullptr, nullptr },
            { udpDefinition(2, base + 1), lines(), nullptr, nullptr } }));
    ASSERT_TRUE(waitConnected({ 1, 2 }));
    QUdpSocket sender;
    sender.writeDatagram("left behind\n", loopback, base);
    // Only the size is read and the packet stays in the queue, so that there is something left for
    // the restart to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->inputQueue()->size() == 1; }, waitMs));

    // The return value is false because no port was started, yet the call still has its effect:
    // the running ports are stopped and the queue is emptied.
    EXPECT_FALSE(handler->startPorts(std::vector<sPortEntry> {}));
    EXPECT_FALSE(handler->hasPorts());
    EXPECT_EQ(handler->inputQueue()->size(), 0u);
    EXPECT_FALSE(handler->writeToPort(1, 0.0, 0.0, "x"));
    // The ports are already gone for hasPorts and writeToPort at this point, but the disconnection
    // signals may still be on their way through the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ids(disconnected) == std::set<qint32> { 1, 2 };
        },
        waitMs));
    // Nothing reads the ports any more.
    sender.writeDatagram("too late\n", loopback, base);
    QCoreApplication::processEvents();
    EXPECT_EQ(handler->inputQueue()->size(), 0u);
}

// startPort replaces the whole set of running ports and does not add to it. Port 1 can no longer
// be written to once port 2 runs, although the two use different ids and network ports.
TEST_F(ThreadHandlerTest, StartPortStopsThePortThatRan)
{
    const quint16 base = freeUdpPorts(2);
    ASSERT_NE(base, 0);
    ASSERT_TRUE(handler->startPort(udpDefinition(1, base), lines(), nullptr));
    ASSERT_TRUE(waitConnected({ 1 }));
    ASSERT_TRUE(handler->startPort(udpDefinition(2, base + 1), lines(), nullptr));
    ASSERT_TRUE(waitConnected({ 2 }));
    // Waits for id 1 alone, so the check does not depend on how often either port reported a
    // disconnection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(disconnected).count(1) == 1; }, waitMs));
    EXPECT_FALSE(handler->writeToPort(1, 0.0, 0.0, "x"));
    EXPECT_TRUE(handler->writeToPort(2, 0.0, 0.0, "x"));
    EXPECT_TRUE(handler->hasPorts());

    handler->closeAll();
    EXPECT_FALSE(handler->hasPorts());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(disconnected).count(2) == 1; }, waitMs));
}

TEST_F(ThreadHandlerTest, BareDefinitionsPassEveryReadChunkAsOnePacket)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    ASSERT_TRUE(handler->startPorts(
        std::vector<sPortProperties> { tcpDefinition(4, server.serverPort()) }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());

    Collected collected;
    // The chunks have a line feed and a '$' in the middle or consist of a line end only. None of
    // this may split, join or swallow anything when no packetizer is given.
    for (const std::string chunk : { "abc", "de\nf$", "\r\n" }) {
        peer->write(chunk.c_str());
        peer->flush();
        // Each chunk is awaited before the next is written, because TCP may join two quick writes
        // into one read, which would then arrive as a single packet.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                collected.takeFrom(*handler->inputQueue());
                return !collected.byPort[4].empty() && collected.byPort[4].back() == chunk;
            },
            waitMs))
            << chunk;
    }
    EXPECT_EQ(collected.byPort[4], (std::vector<std::string> { "abc", "de\nf$", "\r\n" }));
}

TEST_F(ThreadHandlerTest, InitialisationCommandIsWrittenOnEveryConnection)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    auto control = std::make_shared<RecordingPortControl>();
    // The first answer belongs to state 0, a connection, and the second to state 1, a
    // disconnection. Only the first can reach the device, since the line is already down when the
    // second is given.
    control->setAnswers("INIT\r\n", "BYE\r\n");
    ASSERT_TRUE(handler->startPort(tcpDefinition(5, server.serverPort()), nullptr, control));

    // Accepts one connection and reads until the 6 bytes of "INIT\r\n" are there. It appends to
    // the string, so each connection needs a fresh one. On a timeout the result is null and the
    // socket is closed. The extra 3000 ms leave room for the pause before a reconnection.
    const auto acceptAndRead = [&](std::string &received) {
        std::unique_ptr<QTcpSocket> peer;
        const bool ok = QTest::qWaitFor(
            [&] {
                if (!peer && server.hasPendingConnections()) {
                    peer.reset(server.nextPendingConnection());
                }
                if (peer) {
                    received += peer->readAll().toStdString();
                }
                return received.size() >= 6;
            },
            waitMs + 3000);
        return ok ? std::move(peer) : nullptr;
    };
    std::string first;
    std::unique_ptr<QTcpSocket> peer = acceptAndRead(first);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(first, "INIT\r\n");
    ASSERT_TRUE(waitConnected({ 5 }));

    // The device drops the line; the port reconnects on its own. (A TCP
    // client also reports a disconnection when it opens, before connecting.)
    const int disconnectionsBefore = disconnected.count();
    peer->disconnectFromHost();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return disconnected.count() == disconnectionsBefore + 1; }, waitMs));
    std::string second;
    // The old socket is kept until the new one has been accepted and is deleted by this
    // assignment.
    peer = acceptAndRead(second);
    ASSERT_NE(peer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 2; }, waitMs));
    // The answer to the disconnection was dropped, not kept for later.
    peer->waitForReadyRead(100);
    second += peer->readAll().toStdString();
    EXPECT_EQ(second, "INIT\r\n");
    // What remains reads connection, disconnection, connection. If no 0 was ever reported, the
    // erase empties the list and the comparison fails.
    std::vector<qint32> states = control->states();
    // Leave out the report of the open, which precedes the first connection.
    states.erase(states.begin(), std::find(states.begin(), states.end(), 0));
    EXPECT_EQ(states, (std::vector<qint32> { 0, 1, 0 }));
}

TEST_F(ThreadHandlerTest, UnsynchedTextIsReportedPerReadUntilTheFirstLineEnd)
{
    const quint16 port = freeUdpPorts(1);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(handler->startPort(udpDefinition(6, port), lines(), nullptr));
    ASSERT_TRUE(waitConnected({ 6 }));
    QUdpSocket sender;

    // One datagram per read: each is awaited before the next is sent.
    sender.writeDatagram("abc", loopback, port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unsynched.count() == 1; }, waitMs));
    sender.writeDatagram("defgh", loopback, port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unsynched.count() == 2; }, waitMs));
    // The second value is the size of that read and not a running total: "defgh" reports 5, not 3
    // + 5 = 8.
    EXPECT_EQ(unsynched.at(0), (QList<QVariant> { 6, 3 }));
    EXPECT_EQ(unsynched.at(1), (QList<QVariant> { 6, 5 }));

    // The first line end closes the packet, and the text reported as unsynched is part of it:
    // "abc", "defgh" and "ij\n" arrive as "abcdefghij\n".
    sender.writeDatagram("ij\n", loopback, port);
    Collected collected;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            collected.takeFrom(*handler->inputQueue());
            return collected.total == 1;
        },
        waitMs));
    // Once a line end has been seen, a partial line is just waited for and no longer reported.
    // These two datagrams need no wait between them, since "klmno\n" results however the reads
    // fall.
    sender.writeDatagram("klm", loopback, port);
    sender.writeDatagram("no\n", loopback, port);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            collected.takeFrom(*handler->inputQueue());
            return collected.total == 2;
        },
        waitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(collected.byPort[6], (std::vector<std::string> { "abcdefghij\n", "klmno\n" }));
    EXPECT_EQ(unsynched.count(), 2);
}

TEST_F(ThreadHandlerTest, StartAndStopRepeatedly)
{
    const quint16 udpPort = freeUdpPorts(1);
    ASSERT_NE(udpPort, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    auto pseudo = std::make_shared<PortPseudo>();
    auto control = std::make_shared<RecordingPortControl>();
    QUdpSocket sender;
    for (int cycle = 0; cycle < 20; ++cycle) {
        // The ids repeat in every cycle. Without clearing, the signals of the previous cycle would
        // satisfy waitConnected before the new ports are up.
        connected.clear();
        ASSERT_TRUE(handler->startPorts(
            std::vector<sPortEntry> { { udpDefinition(1, udpPort), lines(), control, nullptr },
                { definition(ConnectionPseudo, 2), nullptr, nullptr, pseudo },
                { tcpDefinition(3, server.serverPort()), lines(), nullptr, nullptr } }));
        // The TCP port 3 is left out on purpose of the check, so closeAll may meet it at any stage
        // of connecting.
        ASSERT_TRUE(waitConnected({ 1, 2 })) << "cycle " << cycle;
        // Even cycles close after traffic, with two packets still queued: one line from UDP and
        // one block from the pseudo port. Odd cycles close right after the connection.
        if (cycle % 2 == 0) {
            sender.writeDatagram("$P\n", loopback, udpPort);
            pseudo->pushData(QByteArray("block"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return handler->inputQueue()->size() == 2; }, waitMs))
                << "cycle " << cycle;
        }
        // Takes whatever the TCP port has connected by now, possibly nothing, so that accepted
        // sockets do not pile up over the 20 cycles.
        while (server.hasPendingConnections()) {
            delete server.nextPendingConnection();
        }
        handler->closeAll();
        EXPECT_FALSE(handler->hasPorts());
        EXPECT_EQ(handler->inputQueue()->size(), 0u);
        EXPECT_FALSE(pseudo->isOpen());
    }
    PortTestSupport::runDeferredDeletes();
    // Every thread is gone, and with it its share of the port control.
    EXPECT_EQ(control.use_count(), 1);
    // The control is also back on the test's thread, where its last owner will destroy it.
    EXPECT_EQ(control->thread(), QThread::currentThread());
}

TEST_F(ThreadHandlerTest, AThreadThatWillNotStopIsLeftToEndAndDeliversNothing)
{
    const quint16 base = freeUdpPorts(2);
    ASSERT_NE(base, 0);
    auto stuck = std::make_shared<RecordingPortControl>();
    // From now on the control holds the port's thread when a packet reaches it, so the thread
    // cannot react to a request to stop until release is called.
    stuck->blockPackets();
    ASSERT_TRUE(handler->startPort(udpDefinition(1, base), lines(), stuck));
    ASSERT_TRUE(waitConnected({ 1 }));
    QUdpSocket sender;
    sender.writeDatagram("$held\n", loopback, base);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stuck->isBlocked(); }, waitMs));

    // Waits the full 5000 + 2000 ms, then gives up on the thread.
    handler->closeAll();
    EXPECT_FALSE(handler->hasPorts());
    // Shows that closeAll really returned while the thread was still held, and did not succeed in
    // ending it.
    EXPECT_TRUE(stuck->isBlocked());

    // A new set of ports runs meanwhile.
    ASSERT_TRUE(handler->startPort(udpDefinition(2, base + 1), lines(), nullptr));
    ASSERT_TRUE(waitConnected({ 2 }));
    // Must happen before the test ends; a thread that is never released would keep its share of
    // the control.
    stuck->release();
    // The thread ends by itself and is deleted, letting go of its control.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stuck.use_count() == 1; }, waitMs));
    EXPECT_EQ(stuck->thread(), QThread::currentThread());

    sender.writeDatagram("$fresh\n", loopback, base + 1);
    Collected collected;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            collected.takeFrom(*handler->inputQueue());
            return collected.total >= 1;
        },
        waitMs));
    EXPECT_EQ(collected.byPort[2], (std::vector<std::string> { "$fresh\n" }));
    // The held line was sent first, but it must not turn up after the release, although the new
    // port fills the same queue.
    EXPECT_TRUE(collected.byPort[1].empty());
}

} // namespace

// The server drops the line in the middle of a sentence and comes back: the half sentence of
// the first connection is never joined to the first sentence of the second.
TEST_F(ThreadHandlerTest, AReconnectedTcpClientCutsNothingAcrossTheTwoConnections)
{
    const std::string half = "$GPGGA,001820.00,4807.038";
    const std::string whole
        = "$GPGGA,012320.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*56\r\n";
    const struct
    {
        const char *name;
        std::shared_ptr<IPacketizer> packetizer;
    } cases[] = {
        { "from $ to line feed", std::make_shared<PacketizerNMEA>(false) },
        { "to line feed", std::make_shared<PacketizerNMEA>(true) },
    };
    // One handler serves both cases and its spies keep counting, so the signal counts are compared
    // with the values at the start of the case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTcpServer server;
        ASSERT_TRUE(server.listen(loopback, 0));
        const int connectionsBefore = connected.count();
        ASSERT_TRUE(
            handler->startPort(tcpDefinition(6, server.serverPort()), c.packetizer, nullptr));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
        std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return connected.count() == connectionsBefore + 1; }, waitMs));

        // Taken only after the connection is up, because opening the client has already reported a
        // disconnection that must not be counted here.
        const int disconnectionsBefore = disconnected.count();
        peer->write(half.data(), qint64(half.size()));
        ASSERT_TRUE(peer->waitForBytesWritten(waitMs));
        peer->disconnectFromHost();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return disconnected.count() == disconnectionsBefore + 1; }, waitMs));

        // The client pauses before it tries again, so its reconnect interval is added to the usual
        // limit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); },
            PortTcpClient::ReconnectIntervalMs + waitMs));
        peer.reset(server.nextPendingConnection());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return connected.count() == connectionsBefore + 2; }, waitMs));
        peer->write(whole.data(), qint64(whole.size()));
        ASSERT_TRUE(peer->waitForBytesWritten(waitMs));

        // Were the half kept, the packet that cuts at line feeds alone would start
        // "$GPGGA,001820.00,4807.038$GPGGA,012320.00".
        EXPECT_EQ(packetsOnceAny(*handler->inputQueue(), 6), (std::vector<std::string> { whole }));
        // Stops the client before this round's server disappears, and leaves an empty queue for
        // the next case.
        handler->closeAll();
    }
}

// A device connected to a TCP server port drops in the middle of a sentence and connects again:
// its new connection is cut apart from the half sentence of the old one.
TEST_F(ThreadHandlerTest, AClientConnectingAgainToATcpServerPortStartsAfresh)
{
    const std::string half = "$GPGGA,001820.00,4807.038";
    const std::string whole
        = "$GPGGA,012320.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*56\r\n";
    const quint16 serverPort = PortTestSupport::freeTcpPort();
    sPortProperties properties = definition(ConnectionTcpServer, 8);
    properties.networkPorts = { serverPort };
    ASSERT_TRUE(handler->startPort(properties, std::make_shared<PacketizerNMEA>(false), nullptr));
    // The port may not be listening yet when startPort returns, so the attempt is repeated until
    // it succeeds. The abort puts the socket back into its unconnected state, without which
    // connectToHost would refuse a second attempt.
    const auto connectDevice = [&](QTcpSocket &device) {
        return QTest::qWaitFor(
            [&] {
                device.abort();
                device.connectToHost(loopback, serverPort);
                return device.waitForConnected(200);
            },
            waitMs);
    };

    QTcpSocket first;
    ASSERT_TRUE(connectDevice(first));
    first.write(half.data(), qint64(half.size()));
    ASSERT_TRUE(first.waitForBytesWritten(waitMs));
    // Fixed pauses stand in for a signal: this one lets the port read the half sentence while the
    // first connection is open, the next lets it notice the end before the second device connects.
    QTest::qWait(200);
    first.disconnectFromHost();
    QTest::qWait(200);

    QTcpSocket second;
    ASSERT_TRUE(connectDevice(second));
    second.write(whole.data(), qint64(whole.size()));
    ASSERT_TRUE(second.waitForBytesWritten(waitMs));
    EXPECT_EQ(packetsOnceAny(*handler->inputQueue(), 8), (std::vector<std::string> { whole }));
}
