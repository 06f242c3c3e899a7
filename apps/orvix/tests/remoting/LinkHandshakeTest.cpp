/*
 * Runs both ends of LinkHandshake in memory, passing each record from one to the other by direct
 * calls. The server's challenge goes to the client, whose response goes back to the server, whose
 * confirmation goes to the client again. Fixed nonces make the MACs and record keys repeatable, so
 * they can be compared with known values. Other tests alter a step of this exchange and check that
 * the end concerned fails.
 */
#include "modules/remoting/LinkHandshake.h"

#include <gtest/gtest.h>

namespace {

using Remoting::LinkHandshake;
using Remoting::RemoteMessage;
using Role = LinkHandshake::Role;

// Gives 32 consecutive byte values: counting(0) holds 0 to 31 and counting(32) holds 32 to 63. The
// two nonces thus share no byte, and an exchange that mixed them up would show.
QByteArray counting(int first)
{
    QByteArray bytes;
    for (int i = 0; i < 32; ++i)
        bytes.append(char(first + i));
    return bytes;
}

const QByteArray key("correct horse");
const QByteArray serverNonce = counting(0);
const QByteArray clientNonce = counting(32);
// python3: hmac.new(key, label + server nonce + client nonce, hashlib.sha256)
const QByteArray clientMac = QByteArray::fromHex(
    "a0758f8e89477a04c8cff96babde91e6e7ad85910312e1690a6317c8439824b5");
const QByteArray serverMac = QByteArray::fromHex(
    "70585d3b4fa144e809cae01f26b10c3f7cf2bf2567fd2506dc9fe4b975f96ee4");
// The same with the labels "TVL-LINK-1 records from server" and "... client".
const QByteArray serverRecordKey = QByteArray::fromHex(
    "d4939ddae6e3c20c1e07f554250e0152aa53aa8273ff22928ca29112f2582a5c");
const QByteArray clientRecordKey = QByteArray::fromHex(
    "f7314974ea74375525e8675b38db27c1c514f3fb7e86b8e8bcd365d4dd0cc7fd");

RemoteMessage record(qint32 type, const QByteArray &payload)
{
    RemoteMessage r;
    r.type = type;
    r.payload = payload;
    return r;
}

} // namespace

TEST(LinkHandshakeTest, KnownExchangeProvesBothEnds)
{
    // The third argument fixes the nonce. Where it is left out, the handshake makes its own,
    // different for each object.
    LinkHandshake server(Role::Server, key, serverNonce);
    LinkHandshake client(Role::Client, key, clientNonce);

    const RemoteMessage challenge = server.challenge();
    EXPECT_EQ(challenge.type, RemoteMessage::LinkChallenge);
    // The length is given because the second byte is zero, which would otherwise end the C string
    // after one byte.
    EXPECT_EQ(challenge.payload, QByteArray("\x01\x00", 2) + serverNonce);

    const auto response = client.receive(challenge);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->type, RemoteMessage::LinkResponse);
    // 32 bytes of nonce followed by 32 bytes of MAC, 64 in all. The nonce has to travel along,
    // since the server needs it to work out the same MAC.
    EXPECT_EQ(response->payload, clientNonce + clientMac);
    EXPECT_FALSE(response->payload.contains(key));
    // The client has proven itself but knows nothing yet of the server, so it is not done until
    // the confirmation has been checked.
    EXPECT_EQ(client.state(), LinkHandshake::State::Waiting);

    const auto confirm = server.receive(*response);
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(server.isDone());
    EXPECT_EQ(confirm->type, RemoteMessage::LinkConfirm);
    EXPECT_EQ(confirm->payload, serverMac);

    // An empty result means only that there is nothing to send. It comes after success here and
    // after a refusal elsewhere, so the state has to be asked as well.
    EXPECT_FALSE(client.receive(*confirm));
    EXPECT_TRUE(client.isDone());
}

TEST(LinkHandshakeTest, ServerRefusesWhatIsNoProof)
{
    struct Case
    {
        const char *what;
        RemoteMessage first;
    };
    LinkHandshake wrong(Role::Client, QByteArray("wrong horse"), clientNonce);
    // The challenge carries the same nonce as the servers below, so this response is well formed
    // and only its key is wrong.
    const auto wrongResponse = wrong.receive(LinkHandshake(Role::Server, key, serverNonce).challenge());
    ASSERT_TRUE(wrongResponse);
    QByteArray flipped = clientNonce + clientMac;
    // Index 63 is the last of the 64 bytes, the end of the MAC. Its lowest bit is turned, 0xb5 to
    // 0xb4, so a comparison that stopped short of the end would miss it.
    flipped[63] = char(flipped[63] ^ 1);
    const Case cases[] = {
        { "wrong key", *wrongResponse },
        { "one bit off", record(RemoteMessage::LinkResponse, flipped) },
        { "nonce only", record(RemoteMessage::LinkResponse, clientNonce) },
        { "bus item first", record(101, QByteArray("position")) },
        { "hello first", record(RemoteMessage::Hello, QByteArray("hello")) },
        { "grid request first", record(RemoteMessage::GridRequest, QByteArray()) },
    };
    for (const Case &c : cases) {
        // Each case needs a new server, because the failure of the one before is final.
        LinkHandshake server(Role::Server, key, serverNonce);
        EXPECT_FALSE(server.receive(c.first)) << c.what;
        EXPECT_TRUE(server.hasFailed()) << c.what;
        EXPECT_FALSE(server.failure().isEmpty()) << c.what;
        // A failed handshake stays failed.
        EXPECT_FALSE(server.receive(record(RemoteMessage::LinkResponse, clientNonce + clientMac)))
            << c.what;
        EXPECT_FALSE(server.isDone()) << c.what;
    }
}

TEST(LinkHandshakeTest, RecordedResponseAnswersNoFreshChallenge)
{
    // A good response recorded against one server nonce, replayed against another.
    LinkHandshake server(Role::Server, key, counting(100));
    // The MAC covers both nonces. This one was made over counting(0), so it does not match a
    // server that sent counting(100), although key and client nonce are right.
    EXPECT_FALSE(server.receive(record(RemoteMessage::LinkResponse, clientNonce + clientMac)));
    EXPECT_TRUE(server.hasFailed());

    // Two servers never challenge alike.
    EXPECT_NE(LinkHandshake(Role::Server, key).challenge().payload,
        LinkHandshake(Role::Server, key).challenge().payload);
}

TEST(LinkHandshakeTest, ClientRefusesAServerThatDoesNotProveItself)
{
    // The confirm record is used only if the client answers the challenge. Cases meant to end at
    // the challenge leave it as a default record.
    struct Case
    {
        const char *what;
        QByteArray clientKey;
        RemoteMessage challenge;
        RemoteMessage confirm;
    };
    QByteArray badConfirm = serverMac;
    // Turns the highest bit of the first byte, 0x70 to 0xf0, the opposite end of the MAC from the
    // bit turned in the server's test.
    badConfirm[0] = char(badConfirm[0] ^ 0x80);
    // The two servers differ only in having a key, so a refusal in the mixed cases comes from that
    // difference and not from the nonce.
    const RemoteMessage keyed = LinkHandshake(Role::Server, key, serverNonce).challenge();
    const RemoteMessage open = LinkHandshake(Role::Server, QByteArray(), serverNonce).challenge();
    // The echoed MAC matters because it is a valid value under the shared key. The client must
    // still refuse it, since a peer without the key could simply send back what it was given.
    const Case cases[] = {
        { "wrong confirmation", key, keyed, record(RemoteMessage::LinkConfirm, badConfirm) },
        { "client MAC echoed back", key, keyed, record(RemoteMessage::LinkConfirm, clientMac) },
        { "data instead of confirmation", key, keyed, record(100, serverMac) },
        { "empty confirmation", key, keyed, record(RemoteMessage::LinkConfirm, QByteArray()) },
        { "open server, keyed client", key, open, RemoteMessage() },
        { "keyed server, open client", QByteArray(), keyed, RemoteMessage() },
        { "data instead of a challenge", key, record(502, counting(0)), RemoteMessage() },
    };
    for (const Case &c : cases) {
        LinkHandshake client(Role::Client, c.clientKey, clientNonce);
        // A client that refuses the challenge returns nothing, and the confirmation is skipped.
        // Both paths must end in the same failed state.
        if (client.receive(c.challenge))
            client.receive(c.confirm);
        EXPECT_TRUE(client.hasFailed()) << c.what;
        EXPECT_FALSE(client.isDone()) << c.what;
    }
}

TEST(LinkHandshakeTest, OpenEndsLinkOnlyWithOpenEnds)
{
    // Without a key on either side the same three records are still exchanged, and both ends still
    // have to reach the done state.
    LinkHandshake server(Role::Server, QByteArray());
    LinkHandshake client(Role::Client, QByteArray());
    const auto response = client.receive(server.challenge());
    ASSERT_TRUE(response);
    const auto confirm = server.receive(*response);
    ASSERT_TRUE(confirm);
    client.receive(*confirm);
    EXPECT_TRUE(server.isDone());
    EXPECT_TRUE(client.isDone());

    // A keyed client's proof does not pass an open server either: the ends disagree.
    LinkHandshake openServer(Role::Server, QByteArray(), serverNonce);
    openServer.receive(record(RemoteMessage::LinkResponse, clientNonce + clientMac));
    EXPECT_TRUE(openServer.hasFailed());
}

TEST(LinkHandshakeTest, ConstantTimeComparison)
{
    EXPECT_TRUE(LinkHandshake::equalInConstantTime(QByteArray("abc"), QByteArray("abc")));
    EXPECT_FALSE(LinkHandshake::equalInConstantTime(QByteArray("abc"), QByteArray("abd")));
    // Arrays of different length are unequal even when one begins with the other, and two empty
    // arrays are equal.
    EXPECT_FALSE(LinkHandshake::equalInConstantTime(QByteArray("abc"), QByteArray("ab")));
    EXPECT_TRUE(LinkHandshake::equalInConstantTime(QByteArray(), QByteArray()));
}

TEST(LinkHandshakeTest, BothEndsDeriveTheRecordKeysOfEachDirection)
{
    LinkHandshake server(Role::Server, key, serverNonce);
    LinkHandshake client(Role::Client, key, clientNonce);
    const auto response = client.receive(server.challenge());
    ASSERT_TRUE(response);
    const auto confirm = server.receive(*response);
    ASSERT_TRUE(confirm);
    client.receive(*confirm);
    ASSERT_TRUE(client.isDone() && server.isDone());
    // Both ends must hold both keys, since each signs with its own direction's key and checks with
    // the other's. Two separate keys keep a record sent one way from passing when it is returned
    // the other way.
    for (const LinkHandshake *end : { &server, &client }) {
        EXPECT_EQ(end->recordKey(Role::Server), serverRecordKey);
        EXPECT_EQ(end->recordKey(Role::Client), clientRecordKey);
    }
    // Nothing that travelled in the handshake gives them away.
    for (const QByteArray &sent : { server.challenge().payload, response->payload, confirm->payload }) {
        // The challenge is asked for again here and has the same payload as before, because the
        // server's nonce is fixed.
        EXPECT_FALSE(sent.contains(serverRecordKey));
        EXPECT_FALSE(sent.contains(clientRecordKey));
    }
}
