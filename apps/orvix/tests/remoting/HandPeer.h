#pragma once

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/RemoteMessage.h"
#include "modules/remoting/RemoteRecordReader.h"

#include <QDataStream>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Remoting::Testing {

// A display speaking the wire format by hand, so that its id is chosen. With a key it
// answers the server's challenge as a display does.
struct HandPeer
{
    QTcpSocket socket;
    std::unique_ptr<RemoteRecordReader> reader;
    std::unique_ptr<LinkHandshake> handshake;
    std::vector<RemoteMessage> received;
    QByteArray sent;
    bool dropped = false;

    explicit HandPeer(quint16 port, const QByteArray &key = QByteArray(), bool answer = true)
    {
        if (answer)
            handshake = std::make_unique<LinkHandshake>(LinkHandshake::Role::Client, key);
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(socket.waitForConnected(3000));
        reader = std::make_unique<RemoteRecordReader>(&socket, 1 << 20);
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { dropped = true; });
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            for (auto &r : reader->readAvailable()) {
                if (handshake && handshake->state() == LinkHandshake::State::Waiting) {
                    if (const auto reply = handshake->receive(r))
                        send(*reply);
                } else {
                    received.push_back(r);
                }
            }
        });
    }
    bool proven() const { return handshake && handshake->isDone(); }
    // What arrived besides the handshake.
    std::size_t items() const
    {
        return std::size_t(std::count_if(received.begin(), received.end(), [](const RemoteMessage &r) {
            return r.type != RemoteMessage::LinkChallenge && r.type != RemoteMessage::LinkConfirm;
        }));
    }
    void send(const RemoteMessage &record)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(RemoteMessage::StreamVersion);
        record.write(stream);
        sendBytes(bytes);
    }
    void sendBytes(const QByteArray &bytes)
    {
        sent += bytes;
        socket.write(bytes);
        socket.flush();
    }
    void hello(qint32 id, qint32 version = Remoting::ClientInfo::FormatVersion)
    {
        Remoting::ClientInfo info;
        info.clientName = QStringLiteral("Display");
        RemoteMessage record(id);
        record.type = RemoteMessage::Hello;
        record.payload = info.toBytes();
        if (version != Remoting::ClientInfo::FormatVersion)
            record.payload[3] = char(version);
        send(record);
    }
};

} // namespace Remoting::Testing
