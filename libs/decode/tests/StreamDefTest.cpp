/*
 * Checks StreamDef: its defaults, completeness, equality, texts and its way through a settings
 * map. A stream is written under a key prefix and read back into another object, which must then
 * compare equal. The map is also damaged on purpose, by removing keys or inflating counts, to see
 * that reading replaces the old content and stays within what the map holds. Lists use the same
 * keys with a numbered prefix for each stream.
 */
#include "decode/formats/StreamDef.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode::Fmt;

namespace {

// Every field gets its own type number, starting at 700, so fields cannot be mixed up unnoticed.
// With a count of 0 the format still has a name and a separator.
FormatDef namedFormat(int fieldCount)
{
    FormatDef format;
    format.Description = QStringLiteral("Depth line");
    format.Separator = QStringLiteral(",");
    for (int i = 0; i < fieldCount; ++i)
        format.fields.append(FieldDef(700 + i, QStringLiteral("%.2f")));
    return format;
}

// The number of ids is not tied to the number of fields, which lets tests build incomplete
// streams.
StreamDef stream(int fieldCount, const QStringList &ids)
{
    StreamDef s;
    s.setFormat(namedFormat(fieldCount));
    s.setIds(ids);
    return s;
}

} // namespace

TEST(StreamDefTest, NewStreamIsActiveTimedEverySecondWithoutFormatOrIds)
{
    const StreamDef s;
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(s.trigger().flags, 1u);
    // -1 means that no item is chosen; 0 would already be the first one.
    EXPECT_EQ(s.trigger().dataItemIndex, -1);
    EXPECT_EQ(s.trigger().updateInterval, 1.0);
    EXPECT_EQ(s.format(), FormatDef());
    EXPECT_TRUE(s.ids().isEmpty());
    EXPECT_TRUE(s.formatName().isEmpty());
    EXPECT_FALSE(s.isComplete());
}

TEST(StreamDefTest, CompleteNeedsANameFieldsAndOneIdPerField)
{
    const QStringList three = { "T700O1", "T701O1", "T702O1" };
    // Only the number of ids counts, not their content: three ids with an empty one among them are
    // complete, two ids for three fields are not.
    const struct
    {
        const char *name;
        StreamDef stream;
        bool complete;
    } cases[] = {
        { "matching", stream(3, three), true },
        { "empty id still counts", stream(3, { "T700O1", "", "T702O1" }), true },
        { "too few ids", stream(3, { "T700O1", "T701O1" }), false },
        { "no ids", stream(3, {}), false },
        { "no fields", stream(0, {}), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.stream.isComplete(), c.complete) << c.name;

    // Fields and ids match, so only the missing name makes this stream incomplete.
    StreamDef unnamed = stream(3, three);
    unnamed.format().Description.clear();
    EXPECT_FALSE(unnamed.isComplete());
    EXPECT_EQ(stream(1, {}).formatName(), QStringLiteral("Depth line"));
}

TEST(StreamDefTest, EqualityComparesEveryMember)
{
    // Each variant below differs from this stream in a single member, so a comparison that forgets
    // one of them fails here.
    const StreamDef base = stream(2, { "T700O1", "T701O1" });
    EXPECT_EQ(base, StreamDef(base));
    StreamDef inactive = base;
    inactive.setActive(false);
    StreamDef retimed = base;
    retimed.trigger().updateInterval = 0.5;
    StreamDef flagged = base;
    flagged.trigger().flags = StreamTrigger::Timed | StreamTrigger::Fix;
    StreamDef indexed = base;
    indexed.trigger().dataItemIndex = 0;
    StreamDef reformatted = base;
    reformatted.format().Separator = QStringLiteral(";");
    StreamDef relinked = base;
    relinked.setIds({ "T700O1", "T701O2" });
    for (const StreamDef &other : { inactive, retimed, flagged, indexed, reformatted, relinked }) {
        // Both operators are called, as they could disagree if defined separately.
        EXPECT_NE(base, other);
        EXPECT_FALSE(base == other);
    }
    // For lists, order and length matter as well as the streams themselves.
    const StreamDefList list = { base, relinked };
    EXPECT_EQ(list, StreamDefList({ base, relinked }));
    EXPECT_NE(list, StreamDefList({ relinked, base }));
    EXPECT_NE(list, StreamDefList({ base }));
}

TEST(StreamDefTest, SettingsMapKeysOfOneStream)
{
    // The second id is left empty to see that it survives writing and reading.
    StreamDef s = stream(2, { "T700O1", "" });
    s.setActive(false);
    s.trigger() = StreamTrigger { StreamTrigger::OnItem | StreamTrigger::NewLogFile, 1, 0.25 };
    const QVariantMap map = s.toSettingsMap(QStringLiteral("P_"));
    EXPECT_EQ(map.value("P_Active"), QVariant(false));
    // OnItem is 2 and NewLogFile is 16, together 18.
    EXPECT_EQ(map.value("P_Trigger_Flags").toULongLong(), 18u);
    EXPECT_EQ(map.value("P_Trigger_DataItemIndex").toInt(), 1);
    EXPECT_EQ(map.value("P_Trigger_UpdateInterval").toDouble(), 0.25);
    EXPECT_EQ(map.value("P_Description").toString(), QStringLiteral("Depth line"));
    EXPECT_EQ(map.value("P_FieldCount").toInt(), 2);
    EXPECT_EQ(map.value("P_IDCount").toInt(), 2);
    EXPECT_EQ(map.value("P_ID1").toString(), QStringLiteral("T700O1"));
    // The key is written even for an empty id, so the ids after it would keep their places.
    EXPECT_TRUE(map.contains("P_ID2"));

    StreamDef read;
    EXPECT_TRUE(read.fromSettingsMap(map, QStringLiteral("P_")));
    EXPECT_EQ(read, s);
    // No key starts with this prefix: reading reports false and also resets the stream, so nothing
    // of the previous content is left.
    EXPECT_FALSE(read.fromSettingsMap(map, QStringLiteral("Q_")));
    EXPECT_EQ(read, StreamDef());
}

TEST(StreamDefTest, PartialEntriesReadWithFallbacks)
{
    const QVariantMap map = { { "P_Active", true }, { "P_IDCount", 3 }, { "P_ID2", "T14O1" } };
    // Starts with a field and an id of its own, to show that missing keys give defaults and not
    // the old values.
    StreamDef read = stream(1, { "x" });
    ASSERT_TRUE(read.fromSettingsMap(map, QStringLiteral("P_")));
    EXPECT_EQ(read.trigger(), StreamTrigger());
    EXPECT_EQ(read.format(), FormatDef());
    // Ids 1 and 3 are not in the map and become empty strings, so the second id stays in second
    // place.
    EXPECT_EQ(read.ids(), QStringList({ "", "T14O1", "" }));

    // A count far beyond what the map holds is damage, not a list of empty ids.
    const QVariantMap damaged = { { "P_Active", true }, { "P_IDCount", 2000000000 } };
    ASSERT_TRUE(read.fromSettingsMap(damaged, QStringLiteral("P_")));
    // The list may not grow beyond the number of map entries, here 2, whatever the count claims.
    EXPECT_LE(read.ids().size(), damaged.size());
}

TEST(StreamDefTest, ReadTriggerTakesOnlyTheKeysPresent)
{
    StreamDef s;
    s.trigger() = StreamTrigger { 6, 2, 3.0 };
    // True although the map has no trigger key at all; only an empty map, as below, gives false.
    // Both reset the trigger to its defaults.
    EXPECT_TRUE(s.readTrigger({ { "Other", 1 } }, QString()));
    EXPECT_EQ(s.trigger(), StreamTrigger());

    s.trigger() = StreamTrigger { 6, 2, 3.0 };
    EXPECT_FALSE(s.readTrigger({}, QString()));
    EXPECT_EQ(s.trigger(), StreamTrigger());

    EXPECT_TRUE(s.readTrigger({ { "X_Trigger_DataItemIndex", 4 } }, QStringLiteral("X_")));
    // Only the index was in the map, so flags and interval take their defaults, 1 and 1.0.
    EXPECT_EQ(s.trigger(), (StreamTrigger { 1, 4, 1.0 }));

    // All 64 flag bits are set, so any narrowing on the way through the map would show.
    s.trigger() = StreamTrigger { 0xFFFFFFFFFFFFFFFFull, 0, 0.1 };
    const StreamTrigger written = s.trigger();
    EXPECT_TRUE(s.readTrigger(s.writeTrigger(QStringLiteral("X_")), QStringLiteral("X_")));
    EXPECT_EQ(s.trigger(), written);
}

TEST(StreamDefTest, ListRoundTripAndKeys)
{
    StreamDef second = stream(3, { "T700O1", "T701O1", "T702O1" });
    second.trigger() = StreamTrigger { StreamTrigger::OnItem, 2, 0.5 };
    const StreamDefList written = { stream(1, { "T14O1" }), second };
    const QVariantMap map = writeStreamDefs(written);
    EXPECT_EQ(map.value("StreamDef_Count").toInt(), 2);
    // Streams are numbered from 1 in the keys, while the list itself starts at 0.
    EXPECT_EQ(map.value("Stream1_Active"), QVariant(true));
    EXPECT_EQ(map.value("Stream2_Trigger_DataItemIndex").toInt(), 2);

    // Holds a stream beforehand, so reading has to replace the list and not append to it.
    StreamDefList read = { StreamDef() };
    EXPECT_TRUE(readStreamDefs(read, map));
    EXPECT_EQ(read, written);
}

TEST(StreamDefTest, ListReadingPassesOverMissingStreams)
{
    StreamDefList two = { stream(1, { "a" }), stream(2, { "b", "c" }) };
    QVariantMap map = writeStreamDefs(two);
    // Without this one key the first stream counts as missing, although its other keys are still
    // in the map.
    map.remove("Stream1_Active");
    StreamDefList read;
    EXPECT_TRUE(readStreamDefs(read, map));
    // The list closes up: the former second stream is now at index 0.
    EXPECT_EQ(read, StreamDefList({ two.at(1) }));

    // Streams past the count are not read.
    map.insert("StreamDef_Count", 1);
    // A count of 1 allows only Stream1, which is gone, so nothing is found and the list is
    // emptied.
    EXPECT_FALSE(readStreamDefs(read, map));
    EXPECT_TRUE(read.isEmpty());

    // Filled again first, so that the empty result is due to the call on the empty map.
    read = two;
    EXPECT_FALSE(readStreamDefs(read, {}));
    EXPECT_TRUE(read.isEmpty());
    // A list written without streams also reads as false, so the result does not tell an empty
    // list from a missing one.
    EXPECT_FALSE(readStreamDefs(read, writeStreamDefs({})));
    EXPECT_EQ(writeStreamDefs({}), (QVariantMap { { "StreamDef_Count", 0 } }));
}

TEST(StreamDefTest, DamagedCountReadsOnlyTheStreamsPresent)
{
    // Numbers 7 and 3 leave gaps and are inserted in descending order. With a count of two
    // billion, reading has to go by the keys present and not try every number up to the count.
    QVariantMap map = stream(1, { "a" }).toSettingsMap(QStringLiteral("Stream7_"));
    map.insert(stream(1, { "b" }).toSettingsMap(QStringLiteral("Stream3_")));
    // Look-alike keys that name no stream.
    map.insert("Stream07_Active", true);
    map.insert("Stream-1_Active", true);
    map.insert("Streamx_Active", true);
    map.insert("StreamDef_Count", 2000000000);
    StreamDefList read;
    EXPECT_TRUE(readStreamDefs(read, map));
    ASSERT_EQ(read.size(), 2);
    // Stream3 comes before Stream7: the order follows the numbers, not the insertion.
    EXPECT_EQ(read.at(0).ids(), QStringList({ "b" }));
    EXPECT_EQ(read.at(1).ids(), QStringList({ "a" }));
}

TEST(StreamDefTest, TriggerAndRateTexts)
{
    // One row gives a trigger and the two texts expected for it. The rate is 1 / interval, so 0.5
    // s is "2" and 3 s is "0.3333333", with seven digits. An interval of 0 gives "0" instead of a
    // division by zero.
    struct Case
    {
        uint64_t flags;
        int32_t index;
        double interval;
        const char *trigger;
        const char *rate;
    };
    // Items are shown counted from 1, so index 2 reads Item[3] and the unset -1 reads Item[0]. The
    // further flags are appended after commas. Without flags the trigger text is empty, even with
    // an index set, while the rate text depends on the interval alone.
    const Case cases[] = {
        { 0x1, -1, 1.0, "On Time - 1 Hz", "1" },
        { 0x1 | 0x4, -1, 0.5, "On Time - 2 Hz,Start", "2" },
        { 0x1, -1, 2.0, "On Time - 0.5 Hz", "0.5" },
        { 0x1, -1, 0.1, "On Time - 10 Hz", "10" },
        { 0x1, -1, 3.0, "On Time - 0.3333333 Hz", "0.3333333" },
        { 0x1, -1, 0.0, "On Time - 0 Hz", "0" },
        { 0x2, -1, 1.0, "On Update - Item[0]", "1" },
        { 0x2 | 0x8 | 0x10 | 0x20, 2, 1.0, "On Update - Item[3],Stop,Split,Fix", "1" },
        { 0x0, 4, 1.0, "", "1" },
    };
    for (const Case &c : cases) {
        StreamDef s;
        s.trigger().flags = c.flags;
        s.trigger().dataItemIndex = c.index;
        s.trigger().updateInterval = c.interval;
        EXPECT_EQ(s.triggerText(), QString::fromLatin1(c.trigger)) << c.trigger;
        EXPECT_EQ(s.updateRateText(), QString::fromLatin1(c.rate)) << c.trigger;
    }
}
