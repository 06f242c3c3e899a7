/*
 * Checks the list of alerts an AlertStatus carries: its binary stream form, the search for the
 * first active entry, and the values it offers to readers by item id. The tests share
 * threeAlerts(), where entry 5 is inactive and entries 8 and 9 are active, and change single
 * states where a case needs it. An index of 0 in an item id asks about the alerts as a whole,
 * another index about the entry with that id.
 */
#include "StreamBytes.h"

#include "acquisition/items/AlertStatus.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <gtest/gtest.h>

using Tvl::Data::ItemId;
using Tvl::Data::ItemValue;
using Tvl::OrvixShared::AlertStatus;
using Tvl::OrvixShared::AlertStatusEntry;

namespace {

AlertStatusEntry entry(qint32 id, qint32 state, const QString &name, const QString &text)
{
    AlertStatusEntry e;
    e.type = 1;
    e.id = id;
    e.state = state;
    e.name = name;
    e.valueText = text;
    // The time must not be 0, or the entry would read "No Data" whatever its state and text.
    e.lastDataTime = 100.0;
    return e;
}

ItemId alertId(qint32 index, qint32 itemType)
{
    ItemId id;
    id.firstId = index;
    id.dataKind = 506;
    id.itemType = itemType;
    return id;
}

AlertStatus threeAlerts()
{
    AlertStatus status;
    status.online = true;
    status.time = 2.0;
    status.entries = { entry(5, 0, QStringLiteral("Depth"), QStringLiteral("12.0 m")),
        entry(8, 1, QStringLiteral("Speed"), QStringLiteral("9 kn")),
        entry(9, -2, QStringLiteral("Heading"), QString()) };
    return status;
}

// version, online, time, one entry: type 1, id 5, state 1, "x", "N", "u", 3.0, 2.5, 7.25, "d"
const char *const oneEntryBytes = "00000001 01 4000000000000000 00000001"
                                  " 00000001 00000005 00000001 00000002 0078 00000002 004e"
                                  " 00000002 0075 4008000000000000 4004000000000000"
                                  " 401d000000000000 00000002 0064";

} // namespace

// Pins the byte layout in both directions, so a field that is moved, or a changed width, fails
// even if writing and reading still agree with each other. Numbers are big-endian, and each string
// is a 32-bit length in bytes followed by UTF-16, so "x" is 00000002 0078.
TEST(AlertStatusTest, StreamFormByFieldTable)
{
    AlertStatus status;
    status.online = true;
    status.time = 2.0;
    AlertStatusEntry e;
    e.type = 1;
    e.id = 5;
    e.state = 1;
    e.valueText = QStringLiteral("x");
    e.name = QStringLiteral("N");
    e.unit = QStringLiteral("u");
    e.time = 3.0;
    e.lastDataTime = 2.5;
    e.value = 7.25;
    e.detail = QStringLiteral("d");
    status.entries = { e };
    EXPECT_EQ(StreamBytes::written(status), StreamBytes::hex(oneEntryBytes));

    AlertStatus read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::hex(oneEntryBytes)));
    EXPECT_TRUE(read.online);
    EXPECT_EQ(read.getTime(), 2.0);
    EXPECT_EQ(read.entries, status.entries);
}

TEST(AlertStatusTest, RoundTripKeepsEveryEntry)
{
    const AlertStatus status = threeAlerts();
    AlertStatus read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(status)));
    EXPECT_EQ(read.getKind(), 506);
    EXPECT_EQ(read.entries, status.entries);
}

// The count sits at 13 because version (4 bytes), online flag (1) and time (8) precede it. A count
// of 2 is refused since only one entry follows, and the huge and negative counts must be refused
// too.
TEST(AlertStatusTest, BadVersionOrCountIsRefusedAndLeavesTheStatusCleared)
{
    struct Case
    {
        int offset;
        qint32 value;
    };
    // The version at 0, the entry count at 13.
    const Case cases[] = { { 0, 2 }, { 0, 0 }, { 13, 2 }, { 13, 0x7fffffff }, { 13, -1 } };
    for (const Case &c : cases) {
        QByteArray bytes = StreamBytes::hex(oneEntryBytes);
        bytes.replace(c.offset, 4, StreamBytes::int32(c.value));
        // Reading starts from a filled, online status, so the empty result proves that a refused
        // stream clears old content and does not just leave it in place.
        AlertStatus status = threeAlerts();
        EXPECT_FALSE(StreamBytes::read(status, bytes)) << c.offset << " " << c.value;
        EXPECT_FALSE(status.online);
        EXPECT_TRUE(status.entries.isEmpty());
    }
}

// State 0 is the inactive one; 1, -2 and -1 count as active. Hence markAllNoData() makes entry 5
// the first active one, although it was passed over before.
TEST(AlertStatusTest, FirstActiveAndMarkAllNoData)
{
    AlertStatus status = threeAlerts();
    ASSERT_NE(status.firstActive(), nullptr);
    EXPECT_EQ(status.firstActive()->id, 8);

    status.entries[1].state = 0;
    status.entries[2].state = 0;
    EXPECT_EQ(status.firstActive(), nullptr);

    status.markAllNoData();
    for (const AlertStatusEntry &e : status.entries)
        EXPECT_EQ(e.state, -1);
    EXPECT_EQ(status.firstActive()->id, 5);
}

// The order is part of the expectation: index 0 first, then the entries as they stand in the list,
// each with text (221) before the active flag (220).
TEST(AlertStatusTest, OffersTextAndActiveForAnyAlertThenPerEntry)
{
    std::vector<ItemId> ids;
    EXPECT_TRUE(threeAlerts().getItemIds(ids));
    const std::pair<qint32, qint32> expected[] = { { 0, 221 }, { 0, 220 }, { 5, 221 }, { 5, 220 },
        { 8, 221 }, { 8, 220 }, { 9, 221 }, { 9, 220 } };
    ASSERT_EQ(ids.size(), std::size(expected));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].firstId, expected[i].first) << i;
        EXPECT_EQ(ids[i].itemType, expected[i].second) << i;
        EXPECT_EQ(ids[i].dataKind, 506) << i;
    }
}

// For index 0 the text is the first active entry's name and display text, "Speed" and "9 kn"; a
// single entry gives its display text alone. The key is built from item type and index, so 221 and
// 5 make "T221A5".
TEST(AlertStatusTest, ItemValues)
{
    struct Case
    {
        qint32 index;
        qint32 itemType;
        QVariant value;
        const char *key;
    };
    const Case cases[] = {
        { 0, 221, QStringLiteral("Speed 9 kn"), "T221A0" },
        { 0, 220, 1, "T220A0" },
        { 5, 221, QStringLiteral("12.0 m"), "T221A5" },
        { 5, 220, 0, "T220A5" },
        { 8, 220, 1, "T220A8" },
        { 9, 221, QStringLiteral("INVALID"), "T221A9" },
        { 9, 220, 1, "T220A9" },
    };
    const AlertStatus status = threeAlerts();
    for (const Case &c : cases) {
        ItemValue value;
        ASSERT_TRUE(status.getItemValue(alertId(c.index, c.itemType), value)) << c.key;
        EXPECT_EQ(value.value, c.value) << c.key;
        EXPECT_EQ(value.itemType, c.itemType) << c.key;
        EXPECT_EQ(value.key, QByteArray(c.key));
    }
}

TEST(AlertStatusTest, WithoutActiveEntryAnyAlertReadsNoAlerts)
{
    AlertStatus status = threeAlerts();
    status.entries[1].state = 0;
    status.entries[2].state = 0;
    // A list whose entries are all inactive and a list with no entries must read alike, and both
    // still yield a value instead of a failure.
    for (const AlertStatus &s : { status, AlertStatus() }) {
        ItemValue text;
        ItemValue active;
        ASSERT_TRUE(s.getItemValue(alertId(0, 221), text));
        ASSERT_TRUE(s.getItemValue(alertId(0, 220), active));
        EXPECT_EQ(text.value.toString(), QStringLiteral("No Alerts"));
        EXPECT_FALSE(active.value.toBool());
    }
}

// An absent entry id, and an unknown item type with either a valid entry or index 0, make
// getItemValue() return false.
TEST(AlertStatusTest, UnknownIndexOrItemTypeYieldsNoValue)
{
    const AlertStatus status = threeAlerts();
    ItemValue value;
    EXPECT_FALSE(status.getItemValue(alertId(6, 221), value));
    EXPECT_FALSE(status.getItemValue(alertId(5, 222), value));
    EXPECT_FALSE(status.getItemValue(alertId(0, 1), value));
}
