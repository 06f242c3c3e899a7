/*
 * Fixes the byte form of the heave logger status and the text shown for it. A filled sample object
 * and a hex string describe the same status, and the tests for writing, reading, a wrong version
 * and a truncated stream all work from that pair. A table then covers the text for each state.
 */
#include "StreamBytes.h"

#include "acquisition/items/DelHeaveLoggerStatus.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::DelHeaveLoggerStatus;

namespace {

DelHeaveLoggerStatus storingStatus()
{
    DelHeaveLoggerStatus status;
    status.time = 1234.5;
    status.state = DelHeaveLoggerStatus::Storing;
    status.seconds = 12;
    // Two UTF-16 characters take four bytes, which is the length 00000004 standing before the text
    // in the stream.
    status.file = QStringLiteral("ab");
    status.fileSize = 1048576;
    status.cachedBytes = 300;
    return status;
}

// version, time, state, seconds, file, file size, cached bytes
const char *const storingBytes = "00000001 40934a0000000000 00000002 0000000c"
                                 " 00000004 00610062 0000000000100000 000000000000012c";

} // namespace

TEST(DelHeaveLoggerStatusTest, StreamFormByFieldTable)
{
    bool ok = false;
    EXPECT_EQ(StreamBytes::written(storingStatus(), &ok), StreamBytes::hex(storingBytes));
    EXPECT_TRUE(ok);
}

TEST(DelHeaveLoggerStatusTest, ReadsItsStreamFormBack)
{
    DelHeaveLoggerStatus status;
    ASSERT_TRUE(StreamBytes::read(status, StreamBytes::hex(storingBytes)));
    const DelHeaveLoggerStatus expected = storingStatus();
    // The kind is not among the streamed fields, so it has to come from the type itself.
    EXPECT_EQ(status.getKind(), 508);
    EXPECT_EQ(status.getTime(), 1234.5);
    EXPECT_EQ(status.state, expected.state);
    EXPECT_EQ(status.seconds, expected.seconds);
    EXPECT_EQ(status.file, expected.file);
    EXPECT_EQ(status.fileSize, expected.fileSize);
    EXPECT_EQ(status.cachedBytes, expected.cachedBytes);
}

TEST(DelHeaveLoggerStatusTest, WrongVersionIsRefusedAndLeavesTheStatusCleared)
{
    QByteArray bytes = StreamBytes::hex(storingBytes);
    // Changes just the leading version from 1 to 2. All later bytes stay valid, so the refusal can
    // come from the version alone.
    bytes.replace(0, 4, StreamBytes::int32(2));
    // Starts out filled, so that the cleared fields below prove that a refused read resets the
    // object.
    DelHeaveLoggerStatus status = storingStatus();
    EXPECT_FALSE(StreamBytes::read(status, bytes));
    EXPECT_EQ(status.state, DelHeaveLoggerStatus::NotUsed);
    EXPECT_EQ(status.time, 0.0);
    EXPECT_TRUE(status.file.isEmpty());
}

TEST(DelHeaveLoggerStatusTest, TruncatedStreamIsRefused)
{
    const QByteArray bytes = StreamBytes::hex(storingBytes);
    DelHeaveLoggerStatus status;
    // The missing byte belongs to the last field, the cached byte count, so everything before it
    // still reads well.
    EXPECT_FALSE(StreamBytes::read(status, bytes.left(bytes.size() - 1)));
}

TEST(DelHeaveLoggerStatusTest, StatusTextByState)
{
    struct Case
    {
        qint32 state;
        qint32 seconds;
        qint64 fileSize;
        const char *text;
    };
    // Seconds of zero or less leave out the waiting part. Sizes are divided by 1024 per unit: 1536
    // gives 1.50 KB, while 1023 stays in bytes. TB is the largest unit, so 2^50 bytes read 1024.00
    // TB.
    const Case cases[] = {
        { 0, 5, 0, "Not Used" },
        { 1, 0, 0, "Caching Data" },
        { 1, -3, 0, "Caching Data" },
        { 1, 12, 0, "Caching Data, need 12 more seconds" },
        { 2, 0, 1536, "Storing Data - heave.bin (1.50 KB)" },
        { 2, 0, 100, "Storing Data - heave.bin (100.00 bytes)" },
        { 2, 0, 1023, "Storing Data - heave.bin (1023.00 bytes)" },
        { 2, 0, 1024, "Storing Data - heave.bin (1.00 KB)" },
        { 2, 0, 5 * 1048576, "Storing Data - heave.bin (5.00 MB)" },
        { 2, 0, qint64(1) << 50, "Storing Data - heave.bin (1024.00 TB)" },
        { 3, 7, 0, "Storing Last Data, need 7 more seconds" },
        { 4, 0, 0, "Offline" },
        { 5, 0, 0, "???" },
        { -1, 0, 0, "???" },
    };
    for (const Case &c : cases) {
        DelHeaveLoggerStatus status;
        status.state = c.state;
        status.seconds = c.seconds;
        status.fileSize = c.fileSize;
        // The text must show the bare file name, without the folders.
        status.file = QStringLiteral("/data/heave/heave.bin");
        EXPECT_EQ(status.statusText(), QString::fromLatin1(c.text)) << "state " << c.state;
    }
}
