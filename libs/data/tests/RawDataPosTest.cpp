/*
 * Checks the position item, whose records hold two coordinates, height, mode and differential age
 * at fixed indexes, with three error records appended when first set. The unit code of the
 * coordinates tells geographic from grid positions, so the setters write units along with values.
 * Further tests cover streaming, clearing and a record list that is shorter than usual.
 */
#include "data/raw/RawDataPos.h"

#include "StreamTestUtil.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

// Unlike a motion item, a new position has every record filled. Mode starts at -1, so that 0
// remains a mode of its own.
TEST(RawDataPosTest, FreshItemHoldsTheFiveInitialRecords)
{
    const RawDataPos item;
    EXPECT_EQ(item.getKind(), 1);
    const struct
    {
        qint32 itemType;
        qint32 unitCode;
        QVariant value;
    } expected[] = {
        { 13, 300, 0.0 },
        { 14, 300, 0.0 },
        { 15, 100, 0.0 },
        { 16, 0, -1 },
        { 66, 400, 0.0 },
    };
    ASSERT_EQ(item.values().size(), 5u);
    for (std::size_t i = 0; i < item.values().size(); ++i) {
        const ItemValue &record = item.values()[i];
        EXPECT_EQ(record.itemType, expected[i].itemType) << i;
        EXPECT_EQ(record.unitCode, expected[i].unitCode) << i;
        EXPECT_EQ(record.value, expected[i].value) << i;
        EXPECT_EQ(record.subKey, QByteArray("O0")) << i;
        EXPECT_EQ(record.key, "T" + QByteArray::number(expected[i].itemType) + "O0") << i;
    }
    // The comparison in the loop would accept -1.0 as equal to -1, so the integer type is checked
    // separately.
    EXPECT_EQ(item.values()[3].value.type(), QVariant::Int);
    EXPECT_TRUE(item.isGeographic());
    EXPECT_FALSE(item.hasErrors());
}

// The arguments are latitude, longitude, height, but the records hold longitude first, in the
// place of x. Swapping them at either end would exchange the two getters.
TEST(RawDataPosTest, GeographicPositionStoresLongitudeFirst)
{
    RawDataPos item;
    item.setGeographicPosition(52.1, 4.3, 10.0);
    EXPECT_EQ(item.values()[0].value.toDouble(), 4.3);
    EXPECT_EQ(item.values()[1].value.toDouble(), 52.1);
    EXPECT_EQ(item.getLongitude(), 4.3);
    EXPECT_EQ(item.getLatitude(), 52.1);
    EXPECT_EQ(item.getZ(), 10.0);
    // Height keeps the unit code 100 while the angles use 300.
    EXPECT_EQ(item.values()[2].unitCode, 100);
    EXPECT_TRUE(item.isGeographic());
}

// One code covers x, y and z here, and because it is not 300 the position stops being geographic.
TEST(RawDataPosTest, GridPositionGivesAllThreeTheUnitCode)
{
    RawDataPos item;
    item.setPosition(Tvl::Math::Point3D(500000.0, 5800000.0, -3.5), 100);
    EXPECT_FALSE(item.isGeographic());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(item.values()[i].unitCode, 100) << i;
    const Tvl::Math::Point3D point = item.getPosition();
    EXPECT_EQ(point.x, 500000.0);
    EXPECT_EQ(point.y, 5800000.0);
    EXPECT_EQ(point.z, -3.5);
}

TEST(RawDataPosTest, ModeAndDifferentialAge)
{
    RawDataPos item;
    item.setPositionMode(4);
    item.setDiffAge(2.5);
    EXPECT_EQ(item.getPositionMode(), 4);
    // The setter must keep the variant an integer, as in a new item.
    EXPECT_EQ(item.values()[3].value.type(), QVariant::Int);
    EXPECT_EQ(item.getDiffAge(), 2.5);
}

// The first call appends records 5 to 7; a second one must find and overwrite them, units
// included, or the list would grow to 11.
TEST(RawDataPosTest, ErrorsAreAddedOnceAndThenOverwritten)
{
    RawDataPos item;
    EXPECT_EQ(item.getErrorX(), 0.0);
    item.setErrors(0.5, 0.7, 1.1, 100);
    ASSERT_EQ(item.values().size(), 8u);
    EXPECT_TRUE(item.hasErrors());
    EXPECT_EQ(item.getErrorX(), 0.5);
    EXPECT_EQ(item.getErrorY(), 0.7);
    EXPECT_EQ(item.getErrorZ(), 1.1);
    const qint32 types[] = { 17, 18, 19 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(item.values()[5 + i].itemType, types[i]);
        EXPECT_EQ(item.values()[5 + i].unitCode, 100);
    }

    item.setErrors(2.0, 3.0, 4.0, 101);
    EXPECT_EQ(item.values().size(), 8u);
    EXPECT_EQ(item.getErrorZ(), 4.0);
    EXPECT_EQ(item.values()[7].unitCode, 101);
}

TEST(RawDataPosTest, ClearRestoresTheInitialRecords)
{
    RawDataPos item;
    item.getSource() = { 3, 1 };
    // Switches the unit code to 100, so that isGeographic() below shows the units being restored
    // as well as the values.
    item.setPosition(1.0, 2.0, 3.0, 100);
    item.setErrors(1.0, 1.0, 1.0, 100);
    item.clear();
    EXPECT_EQ(item.values().size(), 5u);
    EXPECT_TRUE(item.isGeographic());
    EXPECT_EQ(item.getX(), 0.0);
    EXPECT_EQ(item.getSource(), IRawData::Source(0, 0));
}

TEST(RawDataPosTest, StreamRoundTripKeepsValuesAndErrors)
{
    // Leaves the differential age unset and adds the errors, so the stream carries all eight
    // records and not only the usual five.
    RawDataPos item;
    item.getSource() = { 7, 2 };
    item.setDecodedTime(1434737501.0);
    item.setGeographicPosition(48.1173, 11.516666667, 592.3);
    item.setPositionMode(2);
    item.setErrors(0.49, 0.7, 1.1, 100);

    RawDataPos back;
    ASSERT_TRUE(Testing::readFromBytes(back, Testing::writtenBytes(item)));
    EXPECT_EQ(back.getSource(), item.getSource());
    EXPECT_EQ(back.getDecodedTime(), 1434737501.0);
    EXPECT_EQ(back.getLatitude(), 48.1173);
    EXPECT_EQ(back.getLongitude(), 11.516666667);
    EXPECT_EQ(back.getZ(), 592.3);
    EXPECT_EQ(back.getPositionMode(), 2);
    EXPECT_EQ(back.getErrorY(), 0.7);
}

// A stream may hold fewer records than the kind makes; the accessors must not step past them.
TEST(RawDataPosTest, ShortRecordListReadsZeroAndIsRestoredBySetters)
{
    RawDataPos item;
    // Leaves just the first record. The mode then reads 0, the result for a missing record, and
    // not the initial -1.
    item.resizeValues(1);
    EXPECT_EQ(item.getZ(), 0.0);
    EXPECT_EQ(item.getPositionMode(), 0);
    EXPECT_EQ(item.getDiffAge(), 0.0);
    EXPECT_FALSE(item.hasErrors());

    // The age belongs at index 4, so the setter first has to bring the list back to five records,
    // each with its type number.
    item.setDiffAge(1.5);
    ASSERT_EQ(item.values().size(), 5u);
    EXPECT_EQ(item.values()[4].itemType, 66);
    EXPECT_EQ(item.getDiffAge(), 1.5);
}
