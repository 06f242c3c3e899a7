/*
 * Exercises the status record of a data logger: how its state number becomes a recording item,
 * which items it offers, and how it is streamed. The current stream version is 3, and versions 1
 * and 2 are still read, with the fields they lack set to defaults. A filled sample is the source
 * for round trips and also the target of reads, where stale contents would show up.
 */
#include "data/results/LoggerStatus.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

LoggerStatus sampleStatus()
{
    LoggerStatus s;
    s.time = 1700000000.5;
    s.state = 2;
    s.stateValue = 7;
    s.logFileName = QStringLiteral("Survey_0001");
    s.firstFilePath = QStringLiteral("/data/Survey_0001.raw");
    s.secondFilePath = QStringLiteral("/data/Survey_0001.res");
    // Larger than 32 bits can hold (4294967295), so a narrowed field would not survive the round
    // trip.
    s.diskSpace = 5000000000LL;
    s.firstFileSize = 123456789LL;
    s.secondFileSize = 98765LL;
    s.counterA = 11;
    s.counterB = 12;
    s.flagA = true;
    s.valueA = 13;
    s.valueB = 14;
    s.flagB = false;
    s.flagC = true;
    return s;
}

// Asks for item 907 through an id built by hand, with just the kind and item type set. It uses
// EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns a number.
qint32 recordingState(const LoggerStatus &status)
{
    ItemId id;
    id.dataKind = 108;
    id.itemType = 907;
    ItemValue value;
    EXPECT_TRUE(status.getItemValue(id, value));
    return value.value.toInt();
}

} // namespace

TEST(LoggerStatusTest, DefaultsAndRecordingState)
{
    LoggerStatus s;
    EXPECT_EQ(s.getKind(), 108);
    EXPECT_EQ(s.state, -1);
    EXPECT_EQ(s.diskSpace, 0);
    EXPECT_EQ(s.counterB, 0);
    EXPECT_EQ(recordingState(s), 0);
    const struct
    {
        qint32 state;
        qint32 expected;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 0 } };
    // States 1 and 2 count as recording; 0, 3 and the default -1 do not. The same object is
    // reused, so the item has to follow the state at the time of the call.
    for (const auto &c : cases) {
        s.state = c.state;
        EXPECT_EQ(recordingState(s), c.expected) << c.state;
    }
}

TEST(LoggerStatusTest, ItemIdsAndValues)
{
    const LoggerStatus s = sampleStatus();
    std::vector<ItemId> ids;
    ASSERT_TRUE(s.getItemIds(ids));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].itemType, 907);
    EXPECT_EQ(ids[1].itemType, 908);
    EXPECT_EQ(ids[1].dataKind, 108);
    ItemValue value;
    ASSERT_TRUE(s.getItemValue(ids[1], value));
    EXPECT_EQ(value.value, QVariant(QStringLiteral("Survey_0001")));
    EXPECT_EQ(value.unitCode, 0);
    EXPECT_EQ(value.key, ids[1].typedKey());

    // The value still holds the file name from the lookup above. The refusal must therefore also
    // empty it, both the value and its key.
    ItemId unknown = ids[0];
    unknown.itemType = 909;
    EXPECT_FALSE(s.getItemValue(unknown, value));
    EXPECT_FALSE(value.value.isValid());
    EXPECT_TRUE(value.key.isEmpty());
}

TEST(LoggerStatusTest, StreamRoundTrip)
{
    const LoggerStatus original = sampleStatus();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes.left(4), hexBytes("00000003"));
    LoggerStatus copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    EXPECT_EQ(writtenBytes(copy), bytes);
    EXPECT_EQ(copy.logFileName, original.logFileName);
    EXPECT_EQ(copy.secondFilePath, original.secondFilePath);
    EXPECT_EQ(copy.diskSpace, original.diskSpace);
    EXPECT_EQ(copy.stateValue, 7);
    EXPECT_TRUE(copy.flagC);
}

// Builds old streams by hand. Version 1 has neither the state value nor the log file name, and
// version 2 adds the state value but still no name.
TEST(LoggerStatusTest, ReadsOlderVersions)
{
    for (qint32 version : { 1, 2 }) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        // The stream operator picks the width from the argument's type, so the casts are what fix
        // the byte layout.
        stream << version << 12.5 << qint32(1);
        if (version == 2)
            stream << qint32(9);
        // The counting numbers show where each field lands: the fifth 64-bit number must reach
        // counterB, and the second 32-bit number, 7, must reach valueB.
        stream << QStringLiteral("a.raw") << QStringLiteral("b.res") << qint64(1) << qint64(2)
               << qint64(3) << qint64(4) << qint64(5) << true << qint32(6) << qint32(7) << false
               << true;
        // Starts filled with state value 7 and a log file name, so the checks for 0 and an empty
        // name prove that absent fields are reset.
        LoggerStatus s = sampleStatus();
        ASSERT_TRUE(readFromBytes(s, bytes)) << version;
        EXPECT_EQ(s.time, 12.5);
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.stateValue, version == 2 ? 9 : 0);
        EXPECT_TRUE(s.logFileName.isEmpty());
        EXPECT_EQ(s.firstFilePath, QStringLiteral("a.raw"));
        EXPECT_EQ(s.secondFilePath, QStringLiteral("b.res"));
        EXPECT_EQ(s.counterB, 5);
        EXPECT_EQ(s.valueB, 7);
        EXPECT_TRUE(s.flagC);
    }
}

TEST(LoggerStatusTest, RefusesUnknownVersion)
{
    // The numbers just outside the readable range of 1 to 3. The record is cleared even so, and
    // its state goes from 2 back to -1.
    for (const char *hex : { "00000000", "00000004" }) {
        LoggerStatus s = sampleStatus();
        EXPECT_FALSE(readFromBytes(s, hexBytes(hex))) << hex;
        EXPECT_EQ(s.state, -1);
        EXPECT_TRUE(s.logFileName.isEmpty());
    }
}
