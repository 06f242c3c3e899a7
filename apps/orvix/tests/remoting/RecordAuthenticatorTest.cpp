/*
 * Signs one record twice and offers the trailers, along with altered and misplaced ones, to a
 * single receiver. Sender and receiver each count records from zero, and the count is part of what
 * is signed. A refusal leaves the receiver's count as it was, so the order of the steps is part of
 * the test.
 */
#include "modules/remoting/RecordAuthenticator.h"

#include <gtest/gtest.h>

namespace {

using Remoting::RecordAuthenticator;

// Two record keys (those of the known exchange in LinkHandshakeTest); python3: a tag is
// hmac.new(record key, struct.pack(">Q", number) + record, hashlib.sha256).
const QByteArray serverRecordKey = QByteArray::fromHex(
    "d4939ddae6e3c20c1e07f554250e0152aa53aa8273ff22928ca29112f2582a5c");
const QByteArray clientRecordKey = QByteArray::fromHex(
    "f7314974ea74375525e8675b38db27c1c514f3fb7e86b8e8bcd365d4dd0cc7fd");
const QByteArray firstTag = QByteArray::fromHex(
    "85821dfc2245149cf977bc6d657fcf1e3751ab432e6f5b4dc45459ff0f915fac");
const QByteArray secondTag = QByteArray::fromHex(
    "854f867243f3f34f50eb06f7c9f0db15ef8f29e639dc461ed15cc4dac432fd74");
const QByteArray record("record bytes");

} // namespace

TEST(RecordAuthenticatorTest, TrailersAreNumberedTagsAndOnlyTheNextPasses)
{
    RecordAuthenticator sender(serverRecordKey);
    const QByteArray first = sender.sign(record);
    const QByteArray second = sender.sign(record);
    ASSERT_EQ(first.size(), RecordAuthenticator::TrailerBytes);
    // A trailer is the record's number in 8 bytes, highest byte first, followed by the 32-byte
    // tag. The same record signed again gets number 1 and with it another tag.
    EXPECT_EQ(first, QByteArray(8, '\0') + firstTag);
    EXPECT_EQ(second, QByteArray(7, '\0') + '\x01' + secondTag);

    QByteArray changed = record;
    changed[0] = 'R';
    QByteArray renumbered = first;
    // Byte 7 is the lowest of the number, so this trailer claims 1 with the tag made for 0. The
    // expected answer is a failed check and not a wrong sequence, which means the tag has to be
    // checked before the number.
    renumbered[7] = '\x01';
    const struct
    {
        const char *what;
        QByteArray record;
        QByteArray trailer;
        const char *refused; // null: taken
    } steps[] = {
        { "changed byte", changed, first, "a record failed its authentication check" },
        { "renumbered", record, renumbered, "a record failed its authentication check" },
        { "other direction's key", record, RecordAuthenticator(clientRecordKey).sign(record),
            "a record failed its authentication check" },
        { "no trailer", record, QByteArray(), "a record came without its authentication" },
        { "second before first", record, second, "a record came out of sequence (number 1, 0 expected)" },
        { "first", record, first, nullptr },
        { "first again", record, first, "a record came again (number 0, 1 expected)" },
        { "second", record, second, nullptr },
    };
    // One receiver takes all steps in turn. After five refusals it still expects number 0 and
    // takes the first trailer; the same trailer offered again then counts as a repeat. An empty
    // string from verify means the record was taken.
    RecordAuthenticator receiver(serverRecordKey);
    for (const auto &step : steps)
        EXPECT_EQ(receiver.verify(step.record, step.trailer),
            step.refused ? QString::fromLatin1(step.refused) : QString())
            << step.what;
}
