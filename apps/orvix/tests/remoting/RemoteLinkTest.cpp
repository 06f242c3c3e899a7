#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/RemoteClient.h"
#include "modules/remoting/RemoteRecordReader.h"
#include "modules/remoting/RemoteServer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Remoting::ClientInfo;
using Remoting::RemoteClient;
using Remoting::RemoteMessage;
using Remoting::RemoteRecordReader;
using Remoting::RemoteServer;

template <class Predicate> bool waitFor(Predicate done, int milliseconds = 3000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A display speaking the wire format by hand, so that its id is chosen.
struct HandPeer
{
    QTcpSocket socket;
    std::unique_ptr<RemoteRecordReader> reader;
    std::vector<RemoteMessage> received;

    explicit HandPeer(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(socket.waitForConnected(3000));
        reader = std::make_unique<RemoteRecordReader>(&socket, 1 << 20);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            for (auto &r : reader->readAvailable())
                received.push_back(r);
        });
    }
    void send(const RemoteMessage &record)
    {
        QDataStream stream(&socket);
        stream.setVersion(RemoteMessage::StreamVersion);
        record.write(stream);
        socket.flush();
    }
    void hello(qint32 id, qint32 version = ClientInfo::FormatVersion)
    {
        ClientInfo info;
        info.clientName = QStringLiteral("Display");
        RemoteMessage record(id);
        record.type = RemoteMessage::Hello;
        record.payload = info.toBytes();
        if (version != ClientInfo::FormatVersion)
            record.payload[3] = char(version);
        send(record);
    }
};

RemoteMessage item(qint32 type, qint32 to)
{
    RemoteMessage record(to);
    record.type = type;
    record.payload = QByteArray("item");
    return record;
}

TEST(RemoteLinkTest, EmptyHostConnectsHereAndRegisters)
{
    RemoteServer server(0);
    ASSERT_TRUE(server.isListening());
    QSignalSpy registered(&server, &RemoteServer::clientConnected);
    RemoteClient client(QStringLiteral("Bridge"));
    QSignalSpy status(&client, &RemoteClient::statusChanged);
    client.connectToServer(QString(), server.port());
    EXPECT_EQ(client.host(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitFor([&] { return registered.count() == 1; }));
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
    EXPECT_EQ(fromClient.at(0).at(0).value<RemoteMessage>().clientId, client.clientId());
}

TEST(RemoteLinkTest, AddressedRecordsReachOnlyTheirRegisteredClients)
{
    RemoteServer server(0);
    QSignalSpy registered(&server, &RemoteServer::clientConnected);
    HandPeer seven(server.port());
    HandPeer eight(server.port());
    HandPeer silent(server.port());
    HandPeer wrongVersion(server.port());
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == 4; }));
    seven.hello(7);
    eight.hello(8);
    wrongVersion.hello(9, 2);
    ASSERT_TRUE(waitFor([&] { return registered.count() == 2; }));

    server.sendMessage(item(101, 7), 0);
    server.sendMessage(item(102, 0), 0);
    ASSERT_TRUE(waitFor([&] { return seven.received.size() == 2 && eight.received.size() == 1; }));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(seven.received[0].type, 101);
    EXPECT_EQ(eight.received.size(), 1u);
    EXPECT_EQ(eight.received[0].type, 102);
    EXPECT_TRUE(silent.received.empty());
    EXPECT_TRUE(wrongVersion.received.empty());

    // Records of an unregistered peer are not passed on.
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
    RemoteServer server(0, nullptr, 1024);
    QSignalSpy gone(&server, &RemoteServer::clientDisconnected);
    HandPeer greedy(server.port());
    ASSERT_TRUE(waitFor([&] { return server.clientCount() == 1; }));
    greedy.hello(5);
    RemoteMessage huge;
    huge.payload = QByteArray(4096, 'x');
    greedy.send(huge);
    ASSERT_TRUE(waitFor([&] { return gone.count() == 1; }));
    EXPECT_EQ(server.clientCount(), 0);
}

TEST(RemoteLinkTest, ClientReconnectsAfterTheServerRestarts)
{
    auto server = std::make_unique<RemoteServer>(0);
    const quint16 port = server->port();
    RemoteClient client(QStringLiteral("Bridge"));
    QSignalSpy up(&client, &RemoteClient::connected);
    QSignalSpy down(&client, &RemoteClient::disconnected);
    QSignalSpy status(&client, &RemoteClient::statusChanged);
    client.connectToServer(QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(waitFor([&] { return up.count() == 1 && server->clientCount() == 1; }));
    const int firstId = up.at(0).at(0).toInt();

    server.reset();
    ASSERT_TRUE(waitFor([&] { return down.count() == 1; }));
    EXPECT_EQ(client.clientId(), 0);
    ASSERT_TRUE(waitFor([&] {
        for (const auto &s : status)
            if (s.at(0).toString() == QStringLiteral("Connection Attempt Failed"))
                return true;
        return false;
    }));

    server = std::make_unique<RemoteServer>(port);
    ASSERT_TRUE(server->isListening());
    QSignalSpy registered(server.get(), &RemoteServer::clientConnected);
    ASSERT_TRUE(waitFor([&] { return up.count() == 2; }, 7000));
    ASSERT_TRUE(waitFor([&] { return registered.count() == 1; }));
    EXPECT_NE(client.clientId(), 0);
    (void)firstId;
}

} // namespace
