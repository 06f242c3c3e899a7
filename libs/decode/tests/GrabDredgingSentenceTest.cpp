/*
 * Pins the text form of a grab dredging record from both sides. Records are written to a
 * comma-separated sentence and read back, and hand-made sentences show which input is refused and
 * what a refusal leaves in the record. The value map is checked against the same key list as the
 * written sentence, so text and map must agree on names and order.
 */
#include "decode/parsers/GrabDredgingSentence.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

namespace {

// Must stay in ascending order, because a QMap iterates its keys sorted. A new key also changes
// the count of 21 expected below.
const char *const keyOrder[] = { "ActHoistWire", "ActiveBucketIndex", "BoomAngle",
    "BucketOrientation", "BucketState", "GrabAngle", "LSBZ", "ShellPivotBwX", "ShellPivotFwX",
    "ShellTipBwX", "ShellTipBwZ", "ShellTipFwX", "ShellTipFwZ", "TopWireRefX", "USBZ", "UpdateTime",
    "WireDiffUSB", "WireLengthBack", "WireLengthCorrecionBack", "WireLengthCorrecionFront",
    "WireLengthFront" };

} // namespace

TEST(GrabDredgingSentenceTest, DefaultRecordSentence)
{
    QString expected = "$ZEDAVIZ,Version=1,ActHoistWire=1.000";
    // Starts at 1 because ActHoistWire, the one non-zero default, is already in the literal.
    for (std::size_t i = 1; i < std::size(keyOrder); ++i)
        expected += QString(",%1=0.000").arg(keyOrder[i]);
    expected += "\r\n";
    EXPECT_EQ(writeGrabDredgingSentence(GrabDredgingRecord()), expected);
}

TEST(GrabDredgingSentenceTest, ReadsBackToThreeDecimals)
{
    GrabDredgingRecord record;
    record.WireLengthFront = 12.34567;
    // Rounds to zero at three decimals; the comparison below accepts either sign of zero.
    record.WireLengthCorrecionBack = -0.0004;
    record.GrabAngle = -7.25;
    record.UpdateTime = 1700000000.1236;
    record.BucketState = 2;
    record.ActHoistWire = 3;
    record.BucketOrientation = 90;
    const QString text = writeGrabDredgingSentence(record);
    // Integer fields are written with three decimals too, yet must read back as whole numbers.
    EXPECT_TRUE(text.contains(",BucketState=2.000,"));

    GrabDredgingRecord read;
    ASSERT_TRUE(readGrabDredgingSentence(read, text));
    EXPECT_DOUBLE_EQ(read.WireLengthFront, 12.346);
    EXPECT_DOUBLE_EQ(read.WireLengthCorrecionBack, 0.0);
    EXPECT_DOUBLE_EQ(read.GrabAngle, -7.25);
    EXPECT_DOUBLE_EQ(read.UpdateTime, 1700000000.124);
    EXPECT_EQ(read.BucketState, 2);
    EXPECT_EQ(read.ActHoistWire, 3);
    EXPECT_EQ(read.BucketOrientation, 90);
}

TEST(GrabDredgingSentenceTest, OtherHeadersLeaveTheRecordUntouched)
{
    for (const char *text : { "$ZEDAVIZ,Version=2,WireLengthFront=1.000\r\n",
             "$zedaviz,Version=1,WireLengthFront=1.000\r\n",
             "$ZEDAVIZ,Version=1 ,WireLengthFront=1.000\r\n", "$ZEDAVIZ", "" }) {
        GrabDredgingRecord record;
        record.BoomAngle = 33.0;
        EXPECT_FALSE(readGrabDredgingSentence(record, text)) << text;
        EXPECT_DOUBLE_EQ(record.BoomAngle, 33.0) << text;
    }
}

TEST(GrabDredgingSentenceTest, WireLengthFrontIsRequired)
{
    GrabDredgingRecord record;
    record.GrabAngle = 4.0;
    EXPECT_FALSE(readGrabDredgingSentence(record, "$ZEDAVIZ,Version=1,BoomAngle=5.000\r\n"));
    // Unlike a wrong header, a missing WireLengthFront resets the record: GrabAngle loses its 4.0
    // and the parsed BoomAngle is not kept.
    EXPECT_DOUBLE_EQ(record.GrabAngle, 0.0);
    EXPECT_DOUBLE_EQ(record.BoomAngle, 0.0);
    EXPECT_EQ(record.ActHoistWire, 1);
}

TEST(GrabDredgingSentenceTest, OddPartsAreSkippedAndMissingKeysGiveZero)
{
    GrabDredgingRecord record;
    ASSERT_TRUE(readGrabDredgingSentence(record,
        "$ZEDAVIZ,Version=1,WireLengthFront=12.5,junk,A=B=C,BoomAngle=abc,grabangle=3\r\n"));
    EXPECT_DOUBLE_EQ(record.WireLengthFront, 12.5);
    EXPECT_DOUBLE_EQ(record.BoomAngle, 0.0);
    EXPECT_DOUBLE_EQ(record.GrabAngle, 0.0);
    // A key absent from an accepted sentence gives 0, not the default of 1.
    EXPECT_EQ(record.ActHoistWire, 0);
}

TEST(GrabDredgingSentenceTest, ValueMapHoldsEveryKeyInOrder)
{
    const QMap<QString, QVariant> values = GrabDredgingRecord().toValueMap();
    // Stops the test on a wrong size, which keeps the index into keyOrder within bounds.
    ASSERT_EQ(values.size(), 21);
    int i = 0;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it, ++i)
        EXPECT_EQ(it.key(), keyOrder[i]);
    EXPECT_EQ(values.value("ActHoistWire").toInt(), 1);
    EXPECT_EQ(GrabDredgingRecord(values).ActHoistWire, 1);
}
