/*
 * Links RemoteServer with RemoteClient and HandPeer over local sockets within one thread. Nothing
 * arrives unless the event loop runs, so the tests act, wait in waitFor for a signal or a state,
 * and only then check. A peer passes through three stages: connected, proven by the handshake, and
 * registered by its hello. Servers mostly listen on port 0, where the system picks a free port
 * that the test then reads from port().
 */
#include "HandPeer.h"
#include "StationTesting.h"
#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/RemoteClient.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "modules/remoting/RemoteServer.h"

#include <QDataStream>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Remoting::ClientInfo;
using Remoting::LinkHandshake;
using Remoting::RemoteClient;
using Remoting::RemoteMessage;
using Remoting::RemoteRecordReader;
using Remoting::RemoteServer;
using Remoting::Testing::HandPeer;

template <class Predicate> bool waitFor(Predicate done, int milliseconds = 3000)
{
    return Remoting::Testing::waitFor(done, milliseconds);
}

const QByteArray linkKey("harbour link key");

// The second argument is the client id the record is addressed to, where 0 reaches every
// registered client.
RemoteMessage item(qint32 type, qint32 to)
{
    RemoteMessage record(to);
    record.type = type;
    record.payload = QByteArray("item");
    return record;
}

TEST(RemoteLinkTest, EmptyHostConnectsHereAndRegisters)
{
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    ASSERT_TRUE(server.isListening());
    QSignalSpy registered(&server, &RemoteServer::clientConnected);
    RemoteClient client(QStringLiteral("Bridge"), linkKey);
    // The spy is set up before connecting, so that the very first status is caught.
    QSignalSpy status(&client, &RemoteClient::statusChanged);
    client.connectToServer(QString(), server.port());
    EXPECT_EQ(client.host(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitFor([&] { return registered.count() == 1; }));
    // Both ends must name the same id. It must not be 0, which is what clientId() gives while
    // there is no connection.
    EXPECT_EQ(registered.at(0).at(0).toInt(), client.clientId());
    EXPECT_NE(client.clientId(), 0);
    EXPECT_EQ(status.at(0).at(0).toString(),
        QStringLiteral("Trying To Connect to 127.0.0.1:") + QString::number(server.port()));

    QSignalSpy arrived(&client, &RemoteClient::messageArrived);
    ASSERT_TRUE(server.sendMessage(item(101, 0), 2));
    ASSERT_TRUE(waitFor([&] { return arrived.count() == 1; }));
    const auto record = arrived.at(0).at(0).value<RemoteMessage>();
    EXPECT_EQ(record.type, 101);
    EXPECT_EQ(record.payload, QByteArray("item"));

    QSignalSpy fromClient(&server, &RemoteServer::clientMessageArrived);
    ASSERT_TRUE(client.sendMessage(item(RemoteMessage::GridRequest, 0), -1));
    ASSERT_TRUE(waitFor([&] { return fromClient.count() == 1; }));
    // The item was made with id 0 and arrives with the client's own, so it is filled in on the way
    // and the server's user can tell who sent it.
    EXPECT_EQ(fromClient.at(0).at(0).value<RemoteMessage>().clientId, client.clientId());
}

TEST(RemoteLinkTest, AddressedRecordsReachOnlyTheirRegisteredClients)
{
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    QSignalSpy registered(&server, &RemoteServer::clientConnected);
    HandPeer seven(server.port(), linkKey);
    HandPeer eight(server.port(), linkKey);
    // This peer never answers the challenge, so it remains connected but unproven.
    HandPeer silent(server.port(), QByteArray(), false);
    HandPeer wrongVersion(server.port(), linkKey);
    // clientCount() counts connections, the silent one included, while only two peers register
    // below. The hellos wait for the proof: sent earlier, a hello would go out unsigned and reach
    // the server in place of the handshake response.
    ASSERT_TRUE(waitFor([&] {
        return server.clientCount() == 4 && seven.proven() && eight.proven() && wrongVersion.proven();
    }));
    seven.hello(7);
    eight.hello(8);
    // Right key but another format version, so this peer is proven and still never registers.
    wrongVersion.hello(9, 2);
    ASSERT_TRUE(waitFor([&] { return registered.count() == 2; }));

    server.sendMessage(item(101, 7), 0);
    server.sendMessage(item(102, 0), 0);
    // Seven gets the item addressed to it and the one for all; eight gets only the latter.
    ASSERT_TRUE(waitFor([&] { return seven.received.size() == 2 && eight.received.size() == 1; }));
    // A condition that is never met just keeps the event loop running for 200 ms, time for a
    // record that should not come to show itself.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(seven.received[0].type, 101);
    EXPECT_EQ(eight.received.size(), 1u);
    EXPECT_EQ(eight.received[0].type, 102);
    // items() is used because this peer has no handshake, so the challenge itself lies in
    // received.
    EXPECT_EQ(silent.items(), 0u);
    EXPECT_TRUE(wrongVersion.received.empty());

    // Records of an unproven or unregistered peer are not passed on.
    QSignalSpy fromClient(&server, &RemoteServer::clientMessageArrived);
    silent.send(item(RemoteMessage::GridRequest, 0));
    seven.send(item(RemoteMessage::GridRequest, 7));
    ASSERT_TRUE(waitFor([&] { return fromClient.count() == 1; }));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(fromClient.count(), 1);
    EXPECT_EQ(fromClient.at(0).at(0).value<RemoteMessage>().clientId, 7);
}

TEST(RemoteLinkTest, OversizedRecordDropsOnlyThatPeer)
{
    // The last argument limits a record to 1024 bytes. The hello fits, and the payload of 4096
    // bytes does not.
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey, nullptr, 1024);
    QSignalSpy gone(&server, &RemoteServer::clientDisconnected);
    HandPeer greedy(server.port(), linkKey);
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == 1 && greedy.proven(); }));
    greedy.hello(5);
    RemoteMessage huge;
    huge.payload = QByteArray(4096, 'x');
    greedy.send(huge);
    ASSERT_TRUE(waitFor([&] { return gone.count() == 1; }));
    EXPECT_EQ(server.clientCount(), 0);
}

TEST(RemoteLinkTest, ClientReconnectsAfterTheServerRestarts)
{
    auto server = std::make_unique<RemoteServer>(QHostAddress::LocalHost, 0, linkKey);
    // Kept so that the second server can listen where the client goes on trying.
    const quint16 port = server->port();
    RemoteClient client(QStringLiteral("Bridge"), linkKey);
    QSignalSpy up(&client, &RemoteClient::connected);
    QSignalSpy down(&client, &RemoteClient::disconnected);
    QSignalSpy status(&client, &RemoteClient::statusChanged);
    client.connectToServer(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waitFor([&] { return up.count() == 1 && server->clientCount() == 1; }));
    const int firstId = up.at(0).at(0).toInt();

    server.reset();
    ASSERT_TRUE(waitFor([&] { return down.count() == 1; }));
    EXPECT_EQ(client.clientId(), 0);
    // Waits until an attempt has failed with no server there, so the later connection is known to
    // come from a repeated try.
    ASSERT_TRUE(waitFor([&] {
        for (const auto &s : status)
            if (s.at(0).toString() == QStringLiteral("Connection Attempt Failed"))
                return true;
        return false;
    }));

    server = std::make_unique<RemoteServer>(QHostAddress::LocalHost, port, linkKey);
    ASSERT_TRUE(server->isListening());
    // No signal is missed by attaching the spy only now, because the event loop has not run since
    // the new server was made.
    QSignalSpy registered(server.get(), &RemoteServer::clientConnected);
    // connectToServer is not called again: the client has to come back by itself, hence the longer
    // wait.
    ASSERT_TRUE(waitFor([&] { return up.count() == 2; }, 7000));
    ASSERT_TRUE(waitFor([&] { return registered.count() == 1; }));
    EXPECT_NE(client.clientId(), 0);
    (void)firstId;
}

TEST(RemoteLinkTest, DisplayWithAnotherKeyIsNeverConnected)
{
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    QSignalSpy registered(&server, &RemoteServer::clientConnected);
    RemoteClient client(QStringLiteral("Bridge"), QByteArray("another key"));
    QSignalSpy up(&client, &RemoteClient::connected);
    QSignalSpy status(&client, &RemoteClient::statusChanged);
    client.connectToServer(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(waitFor([&] {
        for (const auto &s : status)
            if (s.at(0).toString().startsWith(QStringLiteral("Link refused")))
                return true;
        return false;
    }));
    // With the link refused, sending reports failure to the caller.
    EXPECT_FALSE(client.sendMessage(item(RemoteMessage::GridRequest, 0), 0));
    EXPECT_EQ(up.count(), 0);
    EXPECT_EQ(registered.count(), 0);
}

TEST(RemoteLinkTest, ServerListensOnlyOnTheAddressGiven)
{
    QHostAddress other;
    // Takes the last IPv4 address that is not loopback; other stays null if there is none, and the
    // test is skipped.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            other = address;
    if (other.isNull())
        GTEST_SKIP() << "this machine has no address besides loopback";
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    ASSERT_TRUE(server.isListening());
    QTcpSocket outside;
    outside.connectToHost(other, server.port());
    EXPECT_FALSE(outside.waitForConnected(2000));

    RemoteServer everywhere(QHostAddress::Any, 0, linkKey);
    QTcpSocket reached;
    reached.connectToHost(other, everywhere.port());
    // The system completes the connection for a listening socket by itself, so this succeeds
    // although the server's event loop does not run meanwhile.
    EXPECT_TRUE(reached.waitForConnected(2000));
}

TEST(RemoteLinkTest, AnAddressThatKeepsFailingIsRefusedForAWhile)
{
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    for (int i = 0; i < 4; ++i) {
        HandPeer guess(server.port(), QByteArray("guess ") + QByteArray::number(i));
        // Each guess must be dropped before the next begins, so that the failures add up one after
        // another from the same address.
        ASSERT_TRUE(waitFor([&] { return guess.dropped; })) << i;
    }
    // Even the right key is turned away now, before any challenge.
    HandPeer late(server.port(), linkKey);
    // The TCP connection is still accepted and then closed. With no challenge received, the peer's
    // handshake is left waiting and not failed.
    ASSERT_TRUE(waitFor([&] { return late.dropped; }, 1000));
    EXPECT_FALSE(late.proven());
    EXPECT_TRUE(late.received.empty());
    EXPECT_EQ(late.handshake->state(), LinkHandshake::State::Waiting);
}

TEST(RemoteLinkTest, UnprovenConnectionsAreBounded)
{
    RemoteServer server(QHostAddress::LocalHost, 0, linkKey);
    // The peers are held by pointer because their signal handlers capture this, so they must stay
    // at one address. Keeping them alive also keeps their sockets open and counted.
    std::vector<std::unique_ptr<HandPeer>> waiting;
    for (int i = 0; i < RemoteServer::mostUnprovenConnections; ++i)
        waiting.push_back(std::make_unique<HandPeer>(server.port(), QByteArray(), false));
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == RemoteServer::mostUnprovenConnections; }));
    HandPeer extra(server.port(), QByteArray(), false);
    ASSERT_TRUE(waitFor([&] { return extra.dropped; }, 1000));
    // Without a handshake a challenge would be stored in received, so an empty list shows that the
    // extra peer was turned away before one was sent.
    EXPECT_TRUE(extra.received.empty());
    // At the limit the newcomer is refused, and the connection that has waited longest keeps its
    // place.
    EXPECT_FALSE(waiting.front()->dropped);
}

} // namespace
