#pragma once

#include "modules/remoting/RemoteMessage.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Remoting {

// Proves the two ends of one link connection to each other by a key they share, before any
// other record. The server challenges with a fresh nonce, the client answers with its own
// nonce and a MAC over both, the server confirms with its MAC over both. Neither end sends
// the key, and since each MAC covers the other end's fresh nonce a recorded exchange answers
// no later challenge. An empty key makes an open end, which only links with an open end.
class LinkHandshake
{
public:
    enum class Role
    {
        Server,
        Client
    };
    enum class State
    {
        Waiting,
        Done,
        Failed
    };

    static constexpr int NonceBytes = 32;
    static constexpr int MacBytes = 32;
    static constexpr quint8 ProtocolVersion = 1;
    // The shortest key an operator may set: a shorter one falls to an offline search from one
    // recorded handshake.
    static constexpr int ShortestKeyCharacters = 16;
    // Records before the end of the handshake are never larger.
    static constexpr qint64 LargestRecord = 256;

    // A fresh nonce from the system's random source.
    LinkHandshake(Role role, const QByteArray &key);
    // The given nonce (known-answer checks).
    LinkHandshake(Role role, const QByteArray &key, const QByteArray &nonce);

    // The server's first record.
    RemoteMessage challenge() const;
    // One record received while waiting; the record to send back, if any. Anything but the
    // next step of the handshake fails it.
    std::optional<RemoteMessage> receive(const RemoteMessage &record);

    State state() const { return m_state; }
    bool isDone() const { return m_state == State::Done; }
    bool hasFailed() const { return m_state == State::Failed; }
    // Why it failed, without any secret.
    QString failure() const { return m_failure; }
    bool isOpen() const { return m_key.isEmpty(); }

    // The key under which the sender's records are authenticated once the handshake is done:
    // fresh for each connection and direction, never on the wire.
    QByteArray recordKey(Role sender) const;

    // HMAC-SHA256 of the direction's label, the server's and the client's nonce.
    static QByteArray mac(
        const QByteArray &key, Role prover, const QByteArray &serverNonce, const QByteArray &clientNonce);
    // Equal sizes and bytes, in a time that does not depend on where they differ.
    static bool equalInConstantTime(const QByteArray &a, const QByteArray &b);

private:
    std::optional<RemoteMessage> serverReceive(const RemoteMessage &record);
    std::optional<RemoteMessage> clientReceive(const RemoteMessage &record);
    std::optional<RemoteMessage> fail(const QString &why);
    static RemoteMessage record(qint32 type, const QByteArray &payload);
    static QByteArray labelledMac(const QByteArray &key, const QByteArray &label,
        const QByteArray &serverNonce, const QByteArray &clientNonce);

    Role m_role;
    QByteArray m_key;
    QByteArray m_serverNonce;
    QByteArray m_clientNonce;
    bool m_challengeSeen = false;
    State m_state = State::Waiting;
    QString m_failure;
};

} // namespace Remoting
