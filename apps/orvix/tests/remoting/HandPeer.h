/*
 * Plays the client end of the link over a plain QTcpSocket. The constructor connects and installs
 * the read handler, and from then on the event loop drives it: records go to the handshake while
 * that is waiting and into received afterwards. Once the handshake is done, reader and writer each
 * get the key of their direction.
 */
#pragma once

#include "modules/remoting/ClientInfo.h"
#include "modules/remoting/LinkHandshake.h"
#include "modules/remoting/RecordAuthenticator.h"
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
// answers the server's challenge as a display does, and then authenticates its records.
struct HandPeer
{
    QTcpSocket socket;
    std::unique_ptr<RemoteRecordReader> reader;
    std::unique_ptr<LinkHandshake> handshake;
    std::unique_ptr<RecordAuthenticator> sending;
    std::vector<RemoteMessage> received;
    QByteArray sent;
    bool dropped = false;

    // With answer false there is no handshake at all: the peer stays silent and even the challenge
    // lands in received. An empty key with answer true is different, as that peer still replies,
    // as an open end.
    explicit HandPeer(quint16 port, const QByteArray &key = QByteArray(), bool answer = true)
    {
        if (answer)
            handshake = std::make_unique<LinkHandshake>(LinkHandshake::Role::Client, key);
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(socket.waitForConnected(3000));
        reader = std::make_unique<RemoteRecordReader>(&socket, 1 << 20);
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { dropped = true; });
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            for (;;) {
                // During the handshake records are taken one at a time. A larger batch could read
                // a record behind the confirmation before authenticate() has given the reader its
                // key.
                const bool waiting = handshake && handshake->state() == LinkHandshake::State::Waiting;
                const auto records = reader->readAvailable(waiting ? 1 : 0);
                if (records.empty())
                    return;
                for (const auto &r : records) {
                    if (!waiting) {
                        received.push_back(r);
                        continue;
                    }
                    if (const auto reply = handshake->receive(r))
                        send(*reply);
                    if (handshake->isDone())
                        authenticate();
                }
            }
        });
    }
    bool proven() const { return handshake && handshake->isDone(); }
    void authenticate()
    {
        // Incoming records are checked with the server's key and outgoing ones signed with the
        // client's. Swapped, each record would fail its check.
        reader->authenticate(std::make_unique<RecordAuthenticator>(
            handshake->recordKey(LinkHandshake::Role::Server)));
        sending = std::make_unique<RecordAuthenticator>(
            handshake->recordKey(LinkHandshake::Role::Client));
    }
    // What arrived besides the handshake.
    std::size_t items() const
    {
        return std::size_t(std::count_if(received.begin(), received.end(), [](const RemoteMessage &r) {
            return r.type != RemoteMessage::LinkChallenge && r.type != RemoteMessage::LinkConfirm;
        }));
    }
    void send(const RemoteMessage &record)
    {
        QByteArray bytes = record.toBytes();
        // The trailer covers the record's bytes and follows them directly. Until authenticate()
        // has run, sending is null and records go out bare, as the handshake response must.
        if (sending)
            bytes += sending->sign(bytes);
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
        // Only byte 3 of the payload is replaced, so the version has to fit in one byte: hello(9,
        // 2) writes a 2 there.
        if (version != Remoting::ClientInfo::FormatVersion)
            record.payload[3] = char(version);
        send(record);
    }
};

} // namespace Remoting::Testing
