/*
 * Checks a fix result: its getters, the label made from its flags and number, its binary layout,
 * and the six item values under types 800 to 805. A round trip compares field by field, so a
 * failure names the field that was lost. A stream of another version must not touch the item,
 * while a stream that ends early must be reported as failed.
 */
#include "data/results/FixResult.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

FixResult sampleFix()
{
    FixResult fix;
    // More than one bit is set, so the round trip shows that the flags are kept whole, including
    // bits the labels do not use.
    fix.fixFlags = 0x12;
    fix.timeTag = 1700000002.5;
    fix.time = 1700000001.25;
    fix.actualInterval = 10.5;
    fix.timeToNext = 4.5;
    fix.fixValue = -7;
    fix.fixNumber = 12;
    fix.easting = 412345.5;
    fix.northing = 5812345.25;
    fix.height = -12.75;
    fix.fixValue2 = 99;
    return fix;
}

} // namespace

TEST(FixResultTest, Slots)
{
    FixResult fix = sampleFix();
    EXPECT_EQ(fix.getKind(), 102);
    EXPECT_EQ(fix.getSourceId(), 0);
    EXPECT_EQ(fix.getTime(), 1700000001.25);
    EXPECT_EQ(fix.getDecodedTime(), 1700000001.25);
    EXPECT_EQ(fix.getTimeTag(), 1700000002.5);
    EXPECT_TRUE(fix.isValid());
    fix.clear();
    EXPECT_EQ(fix.fixNumber, 0);
    EXPECT_EQ(fix.time, 0.0);
    EXPECT_EQ(fix.fixValue2, 0);
}

TEST(FixResultTest, Labels)
{
    // Bit 0x2 gives SOL and bit 0x4 gives EOL. With both set, as in 0x6, SOL wins; with neither,
    // the label falls back to FIX, and bit 0x1 makes no difference.
    const struct
    {
        qint32 flags;
        const char *label;
    } cases[] = { { 0x6, "SOL 12" }, { 0x2, "SOL 12" }, { 0x4, "EOL 12" }, { 0, "FIX 12" },
        { 0x1, "FIX 12" } };
    FixResult fix;
    fix.fixNumber = 12;
    for (const auto &c : cases) {
        fix.fixFlags = c.flags;
        EXPECT_EQ(fix.fixLabel(), QString::fromLatin1(c.label)) << c.flags;
    }
}

TEST(FixResultTest, StreamRoundTripAndLayout)
{
    const FixResult original = sampleFix();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    // Version, flags, four doubles for times and intervals, two integers, three coordinates and
    // the last integer: 76 bytes in all.
    EXPECT_EQ(bytes.size(), 4 + 4 + 4 * 8 + 4 + 4 + 3 * 8 + 4);
    // Integers are written high byte first: version 1, then the flags 0x12.
    EXPECT_EQ(bytes.left(8), hexBytes("00000001 00000012"));
    FixResult copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    EXPECT_EQ(copy.fixFlags, original.fixFlags);
    EXPECT_EQ(copy.timeTag, original.timeTag);
    EXPECT_EQ(copy.time, original.time);
    EXPECT_EQ(copy.actualInterval, original.actualInterval);
    EXPECT_EQ(copy.timeToNext, original.timeToNext);
    EXPECT_EQ(copy.fixValue, original.fixValue);
    EXPECT_EQ(copy.fixNumber, original.fixNumber);
    EXPECT_EQ(copy.easting, original.easting);
    EXPECT_EQ(copy.northing, original.northing);
    EXPECT_EQ(copy.height, original.height);
    EXPECT_EQ(copy.fixValue2, original.fixValue2);

    FixResult truncated;
    // Two bytes short cuts the last 32-bit field in half, so the read must notice the end of the
    // data and not just check the version.
    EXPECT_FALSE(readFromBytes(truncated, bytes.left(bytes.size() - 2)));
}

TEST(FixResultTest, UnknownVersionLeavesItemUnchanged)
{
    FixResult fix = sampleFix();
    QByteArray bytes = writtenBytes(fix);
    bytes[3] = 2;
    EXPECT_FALSE(readFromBytes(fix, bytes));
    // The version has to be checked before any field is cleared or overwritten, or the sample's
    // values would be gone here.
    EXPECT_EQ(fix.fixNumber, 12);
    EXPECT_EQ(fix.easting, 412345.5);
}

TEST(FixResultTest, ItemValues)
{
    const FixResult fix = sampleFix();
    std::vector<ItemId> ids;
    ASSERT_TRUE(fix.getItemIds(ids));
    ASSERT_EQ(ids.size(), 6u);
    const struct
    {
        QVariant value;
        qint32 unit;
    } expected[] = { { QVariant(12u), 0 }, { QVariant(4.5), 0 }, { QVariant(412345.5), 50 },
        { QVariant(5812345.25), 50 }, { QVariant(-12.75), 50 }, { QVariant(10.5), 50 } };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, qint32(800 + i));
        EXPECT_EQ(ids[i].dataKind, 102);
        EXPECT_EQ(ids[i].firstId, 0);
        ItemValue value;
        ASSERT_TRUE(fix.getItemValue(ids[i], value));
        EXPECT_EQ(value.value, expected[i].value) << i;
        // Comparing variants alone could let 12 pass as a signed int or a double.
        EXPECT_EQ(value.value.userType(), expected[i].value.userType()) << i;
        EXPECT_EQ(value.unitCode, expected[i].unit) << i;
        EXPECT_EQ(value.key, ids[i].typedKey());
    }

    ItemId unknown = ids[0];
    unknown.itemType = 806;
    ItemValue value(QByteArray("X1"), 5, 7, 42);
    EXPECT_FALSE(fix.getItemValue(unknown, value));
    // The value was filled before the call, so these checks show that a failed lookup empties all
    // its fields.
    EXPECT_TRUE(value.key.isEmpty());
    EXPECT_EQ(value.itemType, 0);
    EXPECT_EQ(value.unitCode, 0);
    EXPECT_FALSE(value.value.isValid());
}
