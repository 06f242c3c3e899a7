/*
 * Checks the motion item, which keeps pitch, roll, heading and heave as value records and appends
 * error records on demand. An unfilled record holds an invalid variant, and its getter reads 0.0,
 * so the valid mask is what separates a missing value from a measured zero. The tests follow that
 * distinction through setters, errors, streaming and clearing.
 */
#include "data/raw/RawDataMotion.h"

#include "StreamTestUtil.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

TEST(RawDataMotionTest, FreshItemHasFourUnfilledRecords)
{
    const RawDataMotion item;
    EXPECT_EQ(item.getKind(), 2);
    const qint32 types[] = { 1, 2, 3, 4 };
    const qint32 units[] = { 300, 300, 300, 100 };
    ASSERT_EQ(item.values().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item.values()[i].itemType, types[i]);
        EXPECT_EQ(item.values()[i].unitCode, units[i]);
        EXPECT_FALSE(item.values()[i].value.isValid());
        EXPECT_EQ(item.values()[i].subKey, QByteArray("O0"));
    }
    EXPECT_EQ(item.validMask(), 0);
    EXPECT_EQ(item.getHeading(), 0.0);
}

// Takes a fresh item for each case, so the mask must equal a single bit: 1, 2, 4 and 8 in the
// order pitch, roll, heading, heave.
TEST(RawDataMotionTest, EachSetterFillsItsBitOfTheMask)
{
    struct Case
    {
        void (RawDataMotion::*set)(double);
        double (RawDataMotion::*get)() const;
        qint32 bit;
    };
    const Case cases[] = {
        { &RawDataMotion::setPitch, &RawDataMotion::getPitch, 1 },
        { &RawDataMotion::setRoll, &RawDataMotion::getRoll, 2 },
        { &RawDataMotion::setHeading, &RawDataMotion::getHeading, 4 },
        { &RawDataMotion::setHeave, &RawDataMotion::getHeave, 8 },
    };
    for (const Case &c : cases) {
        RawDataMotion item;
        (item.*c.set)(-1.25);
        EXPECT_EQ(item.validMask(), c.bit);
        EXPECT_EQ((item.*c.get)(), -1.25);
    }
}

TEST(RawDataMotionTest, ErrorsSetOnlyTheMaskedValues)
{
    RawDataMotion item;
    EXPECT_EQ(item.getRollError(), 0.0);
    // All four error records are created, but the mask lets only the roll error, 0.2, be filled;
    // the others stay without a value.
    item.setErrors(0.1, 0.2, 0.3, 0.05, RawDataMotion::RollErrorBit);
    ASSERT_EQ(item.values().size(), 8u);
    EXPECT_TRUE(item.hasErrors());
    EXPECT_FALSE(item.hasPitchError());
    EXPECT_TRUE(item.hasRollError());
    EXPECT_FALSE(item.hasHeadingError());
    EXPECT_FALSE(item.hasHeaveError());
    EXPECT_EQ(item.getRollError(), 0.2);

    // Heading error before heave error, unlike their type numbers.
    EXPECT_EQ(item.values()[6].itemType, 30);
    EXPECT_EQ(item.values()[7].itemType, 29);
    EXPECT_EQ(item.values()[7].unitCode, 100);

    // The records exist by now, so they are filled in place and the count stays at 8.
    item.setErrors(0.1, 0.2, 0.3, 0.05, RawDataMotion::AllErrorBits);
    EXPECT_EQ(item.values().size(), 8u);
    EXPECT_EQ(item.getPitchError(), 0.1);
    EXPECT_EQ(item.getHeadingError(), 0.3);
    EXPECT_EQ(item.getHeaveError(), 0.05);
}

// Only heading is set, so the mask must come back as 4. Writing unfilled records as 0.0 would make
// it 15.
TEST(RawDataMotionTest, StreamRoundTripKeepsUnfilledValuesUnfilled)
{
    RawDataMotion item;
    item.setHeading(274.07);
    RawDataMotion back;
    ASSERT_TRUE(Testing::readFromBytes(back, Testing::writtenBytes(item)));
    EXPECT_EQ(back.validMask(), 4);
    EXPECT_EQ(back.getHeading(), 274.07);
}

TEST(RawDataMotionTest, ClearForgetsValuesAndErrors)
{
    RawDataMotion item;
    item.setPitch(1.0);
    item.setErrors(1, 1, 1, 1, RawDataMotion::AllErrorBits);
    item.clear();
    // Back to four records: the error records are removed, not just emptied.
    EXPECT_EQ(item.values().size(), 4u);
    EXPECT_EQ(item.validMask(), 0);
}
