/*
 * Pins the byte layout of two fixed-size result records, the 128-byte fix record and the 110-byte
 * vehicle position record, and the rules for reading them back. Each test encodes a sample into a
 * QByteArray and then checks fields at their byte offsets or hands the bytes to the matching
 * decode function. The layout tests use literal offsets, so an encoder and a decoder that drift
 * together still fail. A decoder answers with the number of bytes to step over, or 0 for a
 * refusal.
 */
#include "decode/files/TvlResultRecords.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

namespace {

// Each value is different, so two swapped fields cannot cancel out. The fractions are halves and
// quarters, which a double holds exactly, so the tests can compare with EXPECT_EQ.
TvlFixRecord sampleFix()
{
    TvlFixRecord fix;
    fix.fixFlags = 0x6;
    fix.timeTag = 1700000000.5;
    fix.time = 1700000000.25;
    fix.actualInterval = 10.0;
    fix.timeToNext = 2.5;
    fix.fixValue = -4;
    fix.fixNumber = 12;
    fix.easting = 500000.0;
    fix.northing = 5800000.0;
    fix.height = -3.5;
    fix.fixValue2 = 99;
    return fix;
}

TvlVehiclePosRecord samplePosition()
{
    TvlVehiclePosRecord position;
    position.vehicleId = 1;
    position.computationId = 2;
    position.time = 1700000001.0;
    // Half a second later than time, so that the read-back test can tell which of the two was
    // stored.
    position.computeTime = 1700000001.5;
    // 0.9996 has no exact binary form, so the layout test compares it with the float 0.9996f. The
    // other values stored as floats are sums of powers of two and survive the narrowing unchanged.
    position.scaleFactor = 0.9996;
    position.scaleFactorX = 0.5;
    position.scaleFactorY = 0.25;
    position.gridConvergence = 1.25;
    position.status = 5;
    position.courseOverGround = 90.5;
    position.speedOverGround = 2.25;
    position.gpsTide = 0.5;
    position.pitch = 1.5;
    position.roll = -2.5;
    position.gridHeading = 180.25;
    position.heave = 0.125;
    position.hasReference = true;
    position.referenceId = 7;
    position.referenceEasting = 400000.125;
    position.referenceNorthing = 5700000.5;
    position.referenceHeight = 12.75;
    position.referenceHeightWL = 3.5;
    return position;
}

} // namespace

TEST(TvlResultRecordsTest, FixRecordLayout)
{
    QByteArray bytes;
    encodeFixRecord(bytes, sampleFix());
    ASSERT_EQ(128, bytes.size());
    // Little-endian header: the length 128 (0x80) in 32 bits, type 8, version 1, then the length
    // again in 16 bits.
    EXPECT_EQ(QByteArray::fromHex("80000000"
                                  "08"
                                  "01"
                                  "8000"),
        bytes.left(8));
    EXPECT_EQ(1700000000.5, TestBytes::f64(bytes, 8));
    EXPECT_EQ(1700000000.25, TestBytes::f64(bytes, 16));
    // The flags follow the two times and take 4 bytes, so the doubles after them start at 28 and
    // 36, which are not multiples of 8. The record is packed, without alignment padding.
    EXPECT_EQ(6, TestBytes::i32(bytes, 24));
    EXPECT_EQ(10.0, TestBytes::f64(bytes, 28));
    EXPECT_EQ(2.5, TestBytes::f64(bytes, 36));
    EXPECT_EQ(-4, TestBytes::i32(bytes, 44));
    EXPECT_EQ(12, TestBytes::i32(bytes, 48));
    EXPECT_EQ(500000.0, TestBytes::f64(bytes, 52));
    EXPECT_EQ(5800000.0, TestBytes::f64(bytes, 60));
    EXPECT_EQ(-3.5, TestBytes::f64(bytes, 68));
    EXPECT_EQ(99, TestBytes::i32(bytes, 76));
    // The fields end at byte 80; the remaining 48 bytes are zero filler up to the fixed size.
    EXPECT_EQ(QByteArray(48, '\0'), bytes.mid(80));
}

TEST(TvlResultRecordsTest, FixRecordRoundTripAndRefusals)
{
    QByteArray bytes;
    encodeFixRecord(bytes, sampleFix());
    TvlFixRecord back;
    ASSERT_EQ(128, decodeFixRecord(back, bytes.constData(), bytes.size()));
    const TvlFixRecord fix = sampleFix();
    EXPECT_EQ(fix.fixFlags, back.fixFlags);
    EXPECT_EQ(fix.timeTag, back.timeTag);
    EXPECT_EQ(fix.time, back.time);
    EXPECT_EQ(fix.actualInterval, back.actualInterval);
    EXPECT_EQ(fix.timeToNext, back.timeToNext);
    EXPECT_EQ(fix.fixValue, back.fixValue);
    EXPECT_EQ(fix.fixNumber, back.fixNumber);
    EXPECT_EQ(fix.height, back.height);
    EXPECT_EQ(fix.fixValue2, back.fixValue2);

    // One byte less than the full record is refused. The target is cleared even then, so a caller
    // cannot go on using the values of an earlier record after a 0.
    EXPECT_EQ(0, decodeFixRecord(back, bytes.constData(), 127));
    EXPECT_EQ(0, back.fixNumber); // reset first
    QByteArray otherType = bytes;
    // Byte 4 is the record type, and 9 is the position record's. The length is still right, so the
    // type alone causes the refusal.
    otherType[4] = 9;
    EXPECT_EQ(0, decodeFixRecord(back, otherType.constData(), otherType.size()));
}

TEST(TvlResultRecordsTest, VehiclePosRecordLayout)
{
    QByteArray bytes;
    encodeVehiclePosRecord(bytes, samplePosition());
    ASSERT_EQ(110, bytes.size());
    // The same header shape as the fix record: 110 is 0x6e, and the type is 9.
    EXPECT_EQ(QByteArray::fromHex("6e000000"
                                  "09"
                                  "01"
                                  "6e00"),
        bytes.left(8));
    EXPECT_EQ(1, TestBytes::u16(bytes, 8));
    EXPECT_EQ(2, TestBytes::u16(bytes, 10));
    EXPECT_EQ(5, TestBytes::u16(bytes, 12));
    EXPECT_EQ(7, TestBytes::u16(bytes, 16));
    EXPECT_EQ(1700000001.0, TestBytes::f64(bytes, 18));
    EXPECT_EQ(400000.125, TestBytes::f64(bytes, 26));
    EXPECT_EQ(5700000.5, TestBytes::f64(bytes, 34));
    // The reference height is a 4-byte float, while easting and northing keep 8 bytes: near
    // 5700000 a float moves in steps of 0.5, too coarse for a position.
    EXPECT_EQ(12.75f, TestBytes::f32(bytes, 42));
    EXPECT_EQ(QByteArray(12, '\0'), bytes.mid(46, 12));
    EXPECT_EQ(1.5f, TestBytes::f32(bytes, 58));
    EXPECT_EQ(-2.5f, TestBytes::f32(bytes, 62));
    EXPECT_EQ(180.25f, TestBytes::f32(bytes, 66));
    EXPECT_EQ(0.125f, TestBytes::f32(bytes, 70));
    EXPECT_EQ(3.5f, TestBytes::f32(bytes, 74));
    EXPECT_EQ(1.25f, TestBytes::f32(bytes, 78));
    EXPECT_EQ(90.5f, TestBytes::f32(bytes, 82));
    EXPECT_EQ(2.25f, TestBytes::f32(bytes, 86));
    EXPECT_EQ(0.5f, TestBytes::f32(bytes, 90));
    EXPECT_EQ(0.25f, TestBytes::f32(bytes, 94));
    EXPECT_EQ(0.9996f, TestBytes::f32(bytes, 98));
    EXPECT_EQ(QByteArray(8, '\0'), bytes.mid(102));
}

TEST(TvlResultRecordsTest, VehiclePosRecordReadsBackWhatItKeeps)
{
    QByteArray bytes;
    encodeVehiclePosRecord(bytes, samplePosition());
    TvlVehiclePosRecord back;
    ASSERT_EQ(110, decodeVehiclePosRecord(back, bytes.constData(), bytes.size()));
    EXPECT_EQ(1, back.vehicleId);
    EXPECT_EQ(2, back.computationId);
    EXPECT_EQ(5, back.status);
    EXPECT_EQ(1700000001.0, back.time);
    EXPECT_EQ(1700000001.0, back.computeTime); // both times from the one stored
    EXPECT_EQ(1.5, back.pitch);
    EXPECT_EQ(-2.5, back.roll);
    EXPECT_EQ(180.25, back.gridHeading);
    EXPECT_EQ(0.125, back.heave);
    EXPECT_EQ(1.25, back.gridConvergence);
    EXPECT_EQ(90.5, back.courseOverGround);
    EXPECT_EQ(2.25, back.speedOverGround);
    // These three come back as 1.0, 1.0 and 0.0 in place of the sample's 0.9996, 0.5 and 0.5.
    // Decoding a record and encoding it again therefore does not reproduce its bytes.
    EXPECT_EQ(1.0, back.scaleFactor); // written, not read back
    EXPECT_EQ(1.0, back.scaleFactorX);
    EXPECT_EQ(0.0, back.gpsTide);
    EXPECT_TRUE(back.hasReference);
    EXPECT_EQ(7, back.referenceId);
    EXPECT_EQ(400000.125, back.referenceEasting);
    EXPECT_EQ(12.75, back.referenceHeight);
    EXPECT_EQ(3.5, back.referenceHeightWL);
}

TEST(TvlResultRecordsTest, VehiclePosRecordEdgeCases)
{
    TvlVehiclePosRecord noReference = samplePosition();
    // The sample still carries id 7 and easting 400000.125. With the flag off the encoder writes
    // zeros in their place, and the decoder then reports no reference.
    noReference.hasReference = false;
    QByteArray bytes;
    encodeVehiclePosRecord(bytes, noReference);
    EXPECT_EQ(0, TestBytes::u16(bytes, 16));
    EXPECT_EQ(0.0, TestBytes::f64(bytes, 26));
    TvlVehiclePosRecord back;
    ASSERT_EQ(110, decodeVehiclePosRecord(back, bytes.constData(), bytes.size()));
    EXPECT_FALSE(back.hasReference);

    QByteArray version2 = bytes;
    version2[5] = 2;
    // The answer is the 32-bit length at byte 0, here 200, although the buffer holds 110 bytes and
    // the 16-bit length at byte 6 still says 110. That lets a caller step over a version whose
    // content it does not know.
    TestBytes::putU32(version2, 0, 200);
    EXPECT_EQ(200, decodeVehiclePosRecord(back, version2.constData(), version2.size()));
    EXPECT_EQ(0, back.vehicleId); // stepped over without content

    EXPECT_EQ(0, decodeVehiclePosRecord(back, bytes.constData(), 109));
    QByteArray otherType = bytes;
    // 8 is the fix record's type; each decoder refuses the other's records.
    otherType[4] = 8;
    EXPECT_EQ(0, decodeVehiclePosRecord(back, otherType.constData(), otherType.size()));
}
