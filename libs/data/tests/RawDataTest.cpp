#include "data/raw/RawData.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValueIterator.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using Tvl::Data::Testing::hexBytes;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

// A value-record kind as the decoders' kinds are made: fixed kind, own initial records.
class AuxLikeRawData : public RawData
{
public:
    AuxLikeRawData()
    {
        resizeValues(2);
        values()[0].itemType = 23; // Generic1
        values()[0].setObservation(1);
        values()[1].itemType = 23;
        values()[1].setObservation(2);
    }
    qint32 getKind() const override { return 3; }
    void clear() override { *this = AuxLikeRawData(); }
};

ItemId rawId(qint32 observation, qint32 itemType)
{
    ItemId id;
    id.dataKind = 1;
    id.firstId = observation;
    id.itemType = itemType;
    return id;
}

SystemRouteEntry systemEntry(
    qint32 systemId, bool enabled, std::map<std::pair<qint32, qint32>, qint32> observations)
{
    SystemRouteEntry entry;
    entry.systemId = systemId;
    entry.enabled = enabled;
    entry.observations = std::move(observations);
    return entry;
}

} // namespace

TEST(RawDataTest, WithoutDecodedTimeTheTimeIsZeroAndTheItemInvalid)
{
    AuxLikeRawData item;
    EXPECT_EQ(item.getTime(), 0.0);
    EXPECT_FALSE(item.isValid());

    item.setTimeTag(100.5);
    EXPECT_EQ(item.getTime(), 0.0);
    item.setUseTimeTag(true);
    EXPECT_EQ(item.getTime(), 100.5);

    item.setDecodedTime(0.0); // a valid time, however early
    EXPECT_TRUE(item.isValid());
    item.setDecodedTime(200.25);
    item.setUseTimeTag(false);
    EXPECT_EQ(item.getTime(), 200.25);
    EXPECT_EQ(item.getDecodedTime(), 200.25);
    EXPECT_EQ(item.getTimeTag(), 100.5);
    EXPECT_EQ(item.getTimeRange(7.0), std::make_pair(200.25, 200.25));

    item.clearDecodedTime();
    EXPECT_FALSE(item.isValid());
    EXPECT_EQ(item.getDecodedTime(), 0.0);
}

TEST(RawDataTest, FindAndResizeValues)
{
    AuxLikeRawData item;
    ASSERT_NE(item.findValue(23), nullptr);
    EXPECT_EQ(item.findValue(23)->subKey, QByteArray("O1"));
    EXPECT_EQ(item.findValue(24), nullptr);

    item.resizeValues(3);
    ASSERT_EQ(item.values().size(), 3u);
    EXPECT_TRUE(item.values()[2].key.isEmpty());
    EXPECT_EQ(item.values()[2].itemType, 0);
    item.resizeValues(1);
    EXPECT_EQ(item.values().size(), 1u);
}

TEST(RawDataTest, StringListShowsUnfilledAndFilledValues)
{
    AuxLikeRawData item;
    item.getSource() = { 12, 3 };
    item.values()[1].value = 2.0 / 3.0;
    item.setUseTimeTag(true);

    const QStringList expected = {
        QStringLiteral("Type:3 System ID:12, Obs ID:3"),
        QStringLiteral("Decoded Time:<Invalid> (Not Used)"),
        QStringLiteral("Number of Items:2"),
        QStringLiteral("1: Type:Generic1 ID:O1 Value:<Not Filled>"),
        QStringLiteral("2: Type:Generic1 ID:O2 Value:0.667"),
    };
    EXPECT_EQ(item.toStringList(), expected);

    item.setUseTimeTag(false);
    item.values()[0].itemType = 38; // no observation name
    EXPECT_EQ(item.toStringList().at(1), QStringLiteral("Decoded Time:<Invalid> (Used)"));
    EXPECT_EQ(item.toStringList().at(3), QStringLiteral("1: Type:??? ID:O1 Value:<Not Filled>"));
}

TEST(RawDataTest, StreamFormByFieldTable)
{
    AuxLikeRawData item;
    item.resizeValues(1);
    item.getSource() = { 5, 2 };
    item.setUseTimeTag(true);
    item.setTimeTag(1700000000.25);
    item.values()[0].itemType = 13;
    item.values()[0].unitCode = 100;
    item.values()[0].setObservation(2);
    item.values()[0].value = 1.25;

    const QByteArray expected
        = hexBytes("00000001 00000005 00000002 01"
                   "0000000000000000" // no decoded time
                   "41d954fc40100000" // time tag
                   "00000001" // one record
                   "00000001 0000000a 0054 0031 0033 004f 0032 00000004 004f 0032"
                   "0000000d 00000064 00000006 00 3ff4000000000000");
    bool ok = false;
    EXPECT_EQ(writtenBytes(item, &ok).toHex(), expected.toHex());
    EXPECT_TRUE(ok);

    AuxLikeRawData read;
    ASSERT_TRUE(readFromBytes(read, expected));
    EXPECT_EQ(read.getSource(), std::make_pair(5, 2));
    EXPECT_EQ(read.getTimeTag(), 1700000000.25);
    EXPECT_EQ(read.getTime(), 1700000000.25);
    ASSERT_EQ(read.values().size(), 1u);
    EXPECT_EQ(read.values()[0].key, QByteArray("T13O2"));
    EXPECT_EQ(read.values()[0].value, QVariant(1.25));
}

TEST(RawDataTest, MissingDecodedTimeReadsBackAsInvalid)
{
    AuxLikeRawData item;
    item.setTimeTag(50.0);
    AuxLikeRawData read;
    read.setDecodedTime(10.0);
    ASSERT_TRUE(readFromBytes(read, writtenBytes(item)));
    EXPECT_FALSE(read.isValid());
    EXPECT_EQ(read.getDecodedTime(), 0.0);
    EXPECT_EQ(read.getTimeTag(), 50.0);
}

TEST(RawDataTest, UnknownVersionIsRefusedAndLeavesTheItemCleared)
{
    AuxLikeRawData item;
    item.getSource() = { 4, 4 };
    item.setDecodedTime(3.0);
    item.resizeValues(5);
    const QByteArray bytes = hexBytes("00000002 00000005 00000002 01"
                                      "0000000000000000 0000000000000000 00000000");
    EXPECT_FALSE(readFromBytes(item, bytes));
    EXPECT_EQ(item.getSource(), std::make_pair(0, 0));
    EXPECT_FALSE(item.isValid());
    ASSERT_EQ(item.values().size(), 2u);
    EXPECT_EQ(item.values()[1].subKey, QByteArray("O2"));
}

TEST(RawDataTest, RecordCountsThatCannotBeInTheStreamAreRefused)
{
    const char *header = "00000001 00000005 00000002 00 3ff0000000000000 0000000000000000";
    for (const char *count : { "ffffffff", "7fffffff" }) {
        AuxLikeRawData item;
        // Room for one small record only.
        const QByteArray bytes = hexBytes(header) + hexBytes(count)
            + hexBytes("00000001 ffffffff ffffffff 00000000 00000000 "
                       "00000000 01");
        EXPECT_FALSE(readFromBytes(item, bytes)) << count;
        EXPECT_EQ(item.getSource(), std::make_pair(0, 0)) << count;
        EXPECT_EQ(item.values().size(), 2u) << count;
    }
}

TEST(RawDataTest, TruncatedStreamFails)
{
    AuxLikeRawData item;
    const QByteArray bytes = writtenBytes(item);
    AuxLikeRawData read;
    EXPECT_FALSE(readFromBytes(read, bytes.left(bytes.size() - 3)));
}

TEST(RawDataTest, ItemIdsComeFromSubKeysAndValuesMatchByKeyText)
{
    AuxLikeRawData item;
    item.values()[0].value = 1.0;
    item.values()[1].value = 2.0;
    item.resizeValues(3);
    item.values()[2].subKey = "bad";
    item.values()[2].itemType = 9;

    std::vector<ItemId> ids;
    ASSERT_TRUE(item.getItemIds(ids));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0].dataKind, 1);
    EXPECT_EQ(ids[0].firstId, 1);
    EXPECT_EQ(ids[0].itemType, 23);
    EXPECT_EQ(ids[1].firstId, 2);
    EXPECT_EQ(ids[2].dataKind, 0);
    EXPECT_EQ(ids[2].firstId, 0);
    EXPECT_EQ(ids[2].itemType, 9);
    EXPECT_TRUE(ids[0].name.isEmpty());

    ItemValue value;
    ASSERT_TRUE(item.getItemValue(rawId(2, 23), value));
    EXPECT_EQ(value.value, QVariant(2.0));
    EXPECT_EQ(value.key, QByteArray("T23O2"));

    ItemValue untouched("O9", 99, 100, 7);
    EXPECT_FALSE(item.getItemValue(rawId(3, 23), untouched));
    EXPECT_FALSE(item.getItemValue(rawId(1, 24), untouched));
    EXPECT_EQ(untouched.key, QByteArray("T99O9"));
    EXPECT_EQ(untouched.value, QVariant(7));
}

TEST(RawDataTest, IteratorYieldsEveryValueAndRewinds)
{
    ItemValueIterator none(nullptr);
    EXPECT_EQ(none.next(), nullptr);

    AuxLikeRawData item;
    item.values()[0].value = 1.0;
    item.values()[1].value = 2.0;
    ItemValueIterator it(&item);
    for (int pass = 0; pass < 2; ++pass) {
        const ItemValue *first = it.next();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->value, QVariant(1.0));
        const ItemValue *second = it.next();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->value, QVariant(2.0));
        EXPECT_EQ(it.next(), nullptr);
        it.rewind();
    }
}

TEST(RawDataTest, AssignSystemWithEmptyRoutingChangesNothing)
{
    AuxLikeRawData item;
    item.getSource() = { 7, 1 };
    EXPECT_EQ(item.assignSystem(RawDataRouting()), 0);
    EXPECT_EQ(item.getSource(), std::make_pair(7, 1));
    EXPECT_EQ(item.values()[0].subKey, QByteArray("O1"));
    EXPECT_EQ(item.values()[1].subKey, QByteArray("O2"));
}

TEST(RawDataTest, AssignSystemRenumbersToSystemAndObservations)
{
    RawDataRouting routing;
    // Slot 1 of device 7 feeds system 20: observation slot 1 -> id 101, slot 2 -> 102.
    routing.systems[20] = systemEntry(20, true, { { { 1, 23 }, 101 }, { { 2, 23 }, 102 } });
    routing.routes[{ 7, 3, 1 }] = 20;

    AuxLikeRawData item;
    item.getSource() = { 7, 1 };
    EXPECT_EQ(item.assignSystem(routing), 1);
    EXPECT_EQ(item.getSource(), std::make_pair(20, 0));
    EXPECT_EQ(item.getSourceId(), 20);
    EXPECT_EQ(item.values()[0].subKey, QByteArray("O101"));
    EXPECT_EQ(item.values()[0].key, QByteArray("T23O101"));
    EXPECT_EQ(item.values()[1].subKey, QByteArray("O102"));
}

TEST(RawDataTest, AssignSystemReportsDisabledSystemAndMissingObservations)
{
    RawDataRouting routing;
    routing.systems[20] = systemEntry(20, false, { { { 1, 23 }, 101 } });
    routing.systems[30] = systemEntry(30, true, { { { 1, 5 }, 301 } });
    routing.routes[{ 7, 3, 1 }] = 20;
    routing.routes[{ 8, 3, 1 }] = 30;

    AuxLikeRawData disabled;
    disabled.getSource() = { 7, 1 };
    EXPECT_EQ(disabled.assignSystem(routing), -1);
    EXPECT_EQ(disabled.getSource(), std::make_pair(20, 0));
    EXPECT_EQ(disabled.values()[0].subKey, QByteArray("O101"));
    EXPECT_EQ(disabled.values()[1].subKey, QByteArray("O0"));

    AuxLikeRawData unmatched;
    unmatched.getSource() = { 8, 1 };
    EXPECT_EQ(unmatched.assignSystem(routing), -2);
    EXPECT_EQ(unmatched.getSource(), std::make_pair(30, 0));
    EXPECT_EQ(unmatched.values()[0].subKey, QByteArray("O0"));
}

TEST(RawDataTest, AssignSystemFallsBackToSlotZeroThenToTheOneObservationOnTheSlot)
{
    RawDataRouting routing;
    routing.systems[20] = systemEntry(20, true, { { { 1, 23 }, 101 } });
    routing.systems[40] = systemEntry(40, true, { { { 4, 23 }, 401 } });
    routing.systems[50] = systemEntry(50, false, { { { 1, 23 }, 501 } });
    routing.routes[{ 7, 3, 0 }] = 20; // any slot of device 7
    routing.routes[{ 9, 3, 2 }] = 40; // device 9: slot 4 only through system 40's observation
    routing.routes[{ 9, 3, 3 }] = 20;
    routing.routes[{ 10, 3, 6 }] = 50;

    AuxLikeRawData anySlot;
    anySlot.getSource() = { 7, 5 };
    EXPECT_EQ(anySlot.assignSystem(routing), 1);
    EXPECT_EQ(anySlot.getSourceId(), 20);

    AuxLikeRawData bySlot;
    bySlot.getSource() = { 9, 4 };
    EXPECT_EQ(bySlot.assignSystem(routing), -2); // values' slots 1 and 2 are not system 40's
    EXPECT_EQ(bySlot.getSourceId(), 40);

    AuxLikeRawData uniqueSlot;
    uniqueSlot.getSource() = { 9, 1 }; // no route; only system 20 observes slot 1
    EXPECT_EQ(uniqueSlot.assignSystem(routing), 1);
    EXPECT_EQ(uniqueSlot.getSourceId(), 20);

    AuxLikeRawData none;
    none.getSource() = { 9, 7 };
    EXPECT_EQ(none.assignSystem(routing), 0);
    EXPECT_EQ(none.getSource(), std::make_pair(9, 7));

    AuxLikeRawData disabledFallback;
    disabledFallback.getSource() = { 10, 1 };
    EXPECT_EQ(disabledFallback.assignSystem(routing), -1);
    EXPECT_EQ(disabledFallback.getSourceId(), 50);
}
