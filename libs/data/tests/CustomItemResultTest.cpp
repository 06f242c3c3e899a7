/*
 * Checks an item result that carries a variable list of entries, each with two ids, an item type,
 * a value and a unit. One sample feeds every test: it is read through the common getters, written
 * to bytes and read back, and queried by item id. Damaged streams must be refused and must also
 * empty the target, so a failed read never leaves old entries behind.
 */
#include "data/results/CustomItemResult.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QDataStream>

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

CustomItemResult sampleResult()
{
    CustomItemResult r;
    r.time = 1700000000.5;
    r.timeTag = 1700000001.5;
    // The first two entries share the first id and the outer two share the second, so neither id
    // alone is enough to find an entry.
    r.entries = { { 1, 2, 1000, QVariant(12.5), 50 },
        { 1, 3, 1001, QVariant(QStringLiteral("text")), 0 }, { 4, 2, 1002, QVariant(7), 0 } };
    return r;
}

} // namespace

TEST(CustomItemResultTest, SlotsAndClear)
{
    CustomItemResult r = sampleResult();
    EXPECT_EQ(r.getKind(), 107);
    EXPECT_EQ(r.getSourceId(), 0);
    EXPECT_EQ(r.getTime(), 1700000000.5);
    EXPECT_EQ(r.getDecodedTime(), 1700000000.5);
    EXPECT_EQ(r.getTimeTag(), 1700000001.5);
    r.clear();
    EXPECT_TRUE(r.entries.empty());
    EXPECT_EQ(r.time, 0.0);
    EXPECT_EQ(r.timeTag, 0.0);
}

TEST(CustomItemResultTest, StreamRoundTrip)
{
    const CustomItemResult original = sampleResult();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    CustomItemResult copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    EXPECT_EQ(copy.time, original.time);
    EXPECT_EQ(copy.timeTag, original.timeTag);
    // A wrong size has to stop the test here, because the loop below indexes both lists.
    ASSERT_EQ(copy.entries.size(), 3u);
    for (std::size_t i = 0; i < copy.entries.size(); ++i) {
        EXPECT_EQ(copy.entries[i].id1, original.entries[i].id1);
        EXPECT_EQ(copy.entries[i].id2, original.entries[i].id2);
        EXPECT_EQ(copy.entries[i].itemType, original.entries[i].itemType);
        EXPECT_EQ(copy.entries[i].value, original.entries[i].value);
        EXPECT_EQ(copy.entries[i].unitCode, original.entries[i].unitCode);
    }
}

TEST(CustomItemResultTest, RefusesBadVersionAndCounts)
{
    CustomItemResult r = sampleResult();
    // The target starts with three entries, so finding none afterwards shows that the refused read
    // cleared it.
    EXPECT_FALSE(readFromBytes(r, hexBytes("00000002")));
    EXPECT_TRUE(r.entries.empty());

    for (qint32 count : { -1, 50000000 }) {
        QByteArray bytes = writtenBytes(CustomItemResult());
        // An empty result ends with its four-byte entry count, so replacing those bytes changes
        // the count and nothing else.
        bytes.chop(4);
        QDataStream tail(&bytes, QIODevice::Append);
        tail << count;
        r = sampleResult();
        EXPECT_FALSE(readFromBytes(r, bytes)) << count;
        EXPECT_TRUE(r.entries.empty());
    }
}

TEST(CustomItemResultTest, ItemIdsAndValues)
{
    const CustomItemResult r = sampleResult();
    std::vector<ItemId> ids;
    ASSERT_TRUE(r.getItemIds(ids));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1].firstId, 1);
    EXPECT_EQ(ids[1].secondId, 3);
    EXPECT_EQ(ids[1].itemType, 1001);
    EXPECT_EQ(ids[1].dataKind, 107);

    // The item type asked for is not compared.
    ItemId asked = ids[0];
    asked.itemType = 1;
    ItemValue value;
    ASSERT_TRUE(r.getItemValue(asked, value));
    EXPECT_EQ(value.itemType, 1000);
    EXPECT_EQ(value.value, QVariant(12.5));
    EXPECT_EQ(value.unitCode, 50);
    // The key carries the entry's own type 1000, not the type 1 that was asked for.
    EXPECT_EQ(value.key, ids[0].typedKey());

    asked.secondId = 9;
    EXPECT_FALSE(r.getItemValue(asked, value));
    EXPECT_FALSE(CustomItemResult().getItemValue(ids[0], value));
}
