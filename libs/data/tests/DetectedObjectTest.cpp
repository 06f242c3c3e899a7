/*
 * Checks a detected object with a fixed set of fields: its getters, its exact stream size, and the
 * eight item values it offers under types 750 to 757. The same sample runs through all tests, and
 * its fields hold mostly distinct numbers so that a swapped field shows up. A refused stream
 * version must leave the object as it was.
 */
#include "data/results/DetectedObject.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

DetectedObject sampleObject()
{
    DetectedObject o;
    o.sourceId = 6;
    o.valueA = 1;
    o.valueB = 2;
    o.time = 1700000000.5;
    o.timeTag = 1700000001.5;
    o.quality = 0.8;
    o.centerEasting = 10.5;
    o.centerNorthing = 20.5;
    o.centerHeight = -30.5;
    o.detectionEasting = 11.5;
    o.detectionNorthing = 21.5;
    o.detectionHeight = -31.5;
    o.values = { 1, 2, 3, 4, 5, 6, 7, 8 };
    o.objectType = 4;
    return o;
}

} // namespace

TEST(DetectedObjectTest, SlotsAndClear)
{
    DetectedObject o = sampleObject();
    EXPECT_EQ(o.getKind(), 103);
    EXPECT_EQ(o.getSourceId(), 6);
    EXPECT_EQ(o.getTime(), 1700000000.5);
    EXPECT_EQ(o.getDecodedTime(), 1700000000.5);
    EXPECT_EQ(o.getTimeTag(), 1700000001.5);
    o.clear();
    EXPECT_EQ(o.sourceId, 0);
    EXPECT_EQ(o.values[7], 0.0);
    EXPECT_EQ(o.objectType, 0);
}

TEST(DetectedObjectTest, StreamRoundTripAndBadVersion)
{
    const DetectedObject original = sampleObject();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    // Version, three 32-bit integers, seventeen doubles (two times, quality, six coordinates,
    // eight values) and the object type: 4 + 12 + 136 + 4 = 156 bytes.
    EXPECT_EQ(bytes.size(), 4 + 3 * 4 + 17 * 8 + 4);
    DetectedObject copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    EXPECT_EQ(writtenBytes(copy), bytes);
    EXPECT_EQ(copy.values, original.values);

    QByteArray wrongVersion = bytes;
    // The version is stored high byte first, so byte 3 holds its low part and 1 becomes 2.
    wrongVersion[3] = 2;
    DetectedObject unchanged = sampleObject();
    EXPECT_FALSE(readFromBytes(unchanged, wrongVersion));
    EXPECT_EQ(unchanged.sourceId, 6);
}

TEST(DetectedObjectTest, ItemValues)
{
    const DetectedObject o = sampleObject();
    std::vector<ItemId> ids;
    ASSERT_TRUE(o.getItemIds(ids));
    ASSERT_EQ(ids.size(), 8u);
    const struct
    {
        QVariant value;
        qint32 unit;
    } expected[] = { { QVariant(10.5), 50 }, { QVariant(20.5), 50 }, { QVariant(-30.5), 50 },
        { QVariant(11.5), 50 }, { QVariant(21.5), 50 }, { QVariant(-31.5), 50 },
        { QVariant(0.8), 0 }, { QVariant(4), 0 } };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids come in type order, so index 6 is type 756, the quality, and index 7 is type 757,
        // the object type.
        EXPECT_EQ(ids[i].itemType, qint32(750 + i));
        EXPECT_EQ(ids[i].firstId, 6);
        EXPECT_EQ(ids[i].dataKind, 103);
        ItemValue value;
        ASSERT_TRUE(o.getItemValue(ids[i], value));
        EXPECT_EQ(value.value, expected[i].value) << i;
        // QVariant can compare an int equal to a double, so the stored type is checked as well.
        EXPECT_EQ(value.value.userType(), expected[i].value.userType()) << i;
        EXPECT_EQ(value.unitCode, expected[i].unit) << i;
    }
    ItemId unknown = ids[0];
    // One past the last type, 757.
    unknown.itemType = 758;
    // Filled beforehand, so an invalid variant afterwards shows that the failed lookup reset it.
    ItemValue value(QByteArray("X1"), 5, 7, 42);
    EXPECT_FALSE(o.getItemValue(unknown, value));
    EXPECT_FALSE(value.value.isValid());
}
