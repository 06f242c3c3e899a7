/*
 * Runs a three-step exchange as a small state machine: challenge() opens it on the server, and
 * receive() takes each later record and returns the answer, if there is one. Each end starts with
 * its own nonce and learns the other's from the records, after which both compute the same MACs
 * and record keys. The server is done once it has checked the client's proof, the client once it
 * has checked the confirmation. Done and Failed are final, so each connection needs its own
 * object.
 */
#include "modules/remoting/LinkHandshake.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>
#include <cstring>

namespace Remoting {

namespace {

constexpr quint8 modeKeyed = 0;
constexpr quint8 modeOpen = 1;

QByteArray freshNonce()
{
    // 32 bytes are drawn as eight 32-bit words, the unit the generator fills; the copy relies on
    // NonceBytes being a multiple of four.
    std::array<quint32, LinkHandshake::NonceBytes / 4> words {};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    QByteArray nonce(LinkHandshake::NonceBytes, Qt::Uninitialized);
    std::memcpy(nonce.data(), words.data(), std::size_t(LinkHandshake::NonceBytes));
    return nonce;
}

} // namespace

LinkHandshake::LinkHandshake(Role role, const QByteArray &key)
    : LinkHandshake(role, key, freshNonce())
{ }

LinkHandshake::LinkHandshake(Role role, const QByteArray &key, const QByteArray &nonce)
    : m_role(role)
    , m_key(key)
{
    // The other end's nonce stays empty until receive() takes it from a record.
    if (role == Role::Server)
        m_serverNonce = nonce;
    else
        m_clientNonce = nonce;
}

QByteArray LinkHandshake::labelledMac(const QByteArray &key, const QByteArray &label,
    const QByteArray &serverNonce, const QByteArray &clientNonce)
{
    // The order of label, server nonce and client nonce is part of the protocol: both ends must
    // feed the same bytes or no proof matches.
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, key);
    code.addData(label);
    code.addData(serverNonce);
    code.addData(clientNonce);
    return code.result();
}

QByteArray LinkHandshake::mac(const QByteArray &key, Role prover, const QByteArray &serverNonce,
    const QByteArray &clientNonce)
{
    // The label keeps a MAC of one direction from serving the other.
    return labelledMac(key,
        prover == Role::Client ? QByteArrayLiteral("TVL-LINK-1 client")
                               : QByteArrayLiteral("TVL-LINK-1 server"),
        serverNonce, clientNonce);
}

// Call only when the handshake is done, since before that one of the nonces may still be empty and
// the two ends would derive different keys. The sender's role picks the label, so one end's
// sending key is the other end's receiving key.
QByteArray LinkHandshake::recordKey(Role sender) const
{
    // Labels of their own: the proofs sent in the handshake reveal nothing of these keys.
    return labelledMac(m_key,
        sender == Role::Client ? QByteArrayLiteral("TVL-LINK-1 records from client")
                               : QByteArrayLiteral("TVL-LINK-1 records from server"),
        m_serverNonce, m_clientNonce);
}

bool LinkHandshake::equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Only the size check returns early; from there each byte is visited and the differences are
    // gathered, so the time tells nothing about how many leading bytes were right.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

RemoteMessage LinkHandshake::record(qint32 type, const QByteArray &payload)
{
    RemoteMessage r;
    r.type = type;
    r.payload = payload;
    return r;
}

RemoteMessage LinkHandshake::challenge() const
{
    QByteArray payload;
    payload.append(char(ProtocolVersion));
    payload.append(char(isOpen() ? modeOpen : modeKeyed));
    payload.append(m_serverNonce);
    return record(RemoteMessage::LinkChallenge, payload);
}

std::optional<RemoteMessage> LinkHandshake::fail(const QString &why)
{
    m_state = State::Failed;
    m_failure = why;
    return std::nullopt;
}

std::optional<RemoteMessage> LinkHandshake::receive(const RemoteMessage &record)
{
    // A finished or failed handshake ignores further records, and a failure cannot be undone by a
    // later good record.
    if (m_state != State::Waiting)
        return std::nullopt;
    return m_role == Role::Server ? serverReceive(record) : clientReceive(record);
}

std::optional<RemoteMessage> LinkHandshake::serverReceive(const RemoteMessage &response)
{
    if (response.type != RemoteMessage::LinkResponse)
        return fail(QStringLiteral("sent a record of type %1 before the handshake").arg(response.type));
    // A keyed link expects 32 + 32 = 64 bytes, an open one just the 32 of the nonce. The exact
    // match also keeps the split into nonce and proof below within the payload.
    const int expected = NonceBytes + (isOpen() ? 0 : MacBytes);
    if (response.payload.size() != expected)
        return fail(isOpen() ? QStringLiteral("offered a key to a link without one")
                             : QStringLiteral("gave no proof of the link key"));
    // Stored before the proof is checked, because the proof covers this nonce too.
    m_clientNonce = response.payload.left(NonceBytes);
    if (!isOpen()) {
        const QByteArray proof = response.payload.mid(NonceBytes);
        if (!equalInConstantTime(proof, mac(m_key, Role::Client, m_serverNonce, m_clientNonce)))
            return fail(QStringLiteral("does not hold the link key"));
    }
    m_state = State::Done;
    return record(RemoteMessage::LinkConfirm,
        isOpen() ? QByteArray() : mac(m_key, Role::Server, m_serverNonce, m_clientNonce));
}

std::optional<RemoteMessage> LinkHandshake::clientReceive(const RemoteMessage &incoming)
{
    if (!m_challengeSeen) {
        // Version byte, mode byte and nonce: 34 bytes in all. The size is checked first so that
        // the two bytes read below exist.
        if (incoming.type != RemoteMessage::LinkChallenge
            || incoming.payload.size() != 2 + NonceBytes)
            return fail(QStringLiteral("the server sent no link challenge"));
        if (quint8(incoming.payload[0]) != ProtocolVersion)
            return fail(QStringLiteral("the server speaks another link protocol"));
        const quint8 mode = quint8(incoming.payload[1]);
        // Both ends must agree on having a key. Without this check a server could talk a client
        // that has a key into an unproven link just by announcing the open mode.
        if (mode == modeOpen && !isOpen())
            return fail(QStringLiteral("the server links without a key; this end has one"));
        if (mode != modeOpen && isOpen())
            return fail(QStringLiteral("the server asks for a link key; none is set here"));
        m_challengeSeen = true;
        m_serverNonce = incoming.payload.mid(2);
        QByteArray payload = m_clientNonce;
        if (!isOpen())
            payload.append(mac(m_key, Role::Client, m_serverNonce, m_clientNonce));
        return record(RemoteMessage::LinkResponse, payload);
    }
    if (incoming.type != RemoteMessage::LinkConfirm)
        return fail(QStringLiteral("the server sent data before confirming the link"));
    const QByteArray expected
        = isOpen() ? QByteArray() : mac(m_key, Role::Server, m_serverNonce, m_clientNonce);
    // On an open link the expected value is empty, so a confirmation that carries any bytes fails
    // here as well.
    if (!equalInConstantTime(incoming.payload, expected))
        return fail(QStringLiteral("the server does not hold the link key"));
    m_state = State::Done;
    return std::nullopt;
}

} // namespace Remoting
