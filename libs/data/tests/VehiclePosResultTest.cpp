/*
 * Tests how VehiclePosResult is filled, looked up by item id and streamed to and from bytes. Two
 * builders feed the tests: sampleResult() gives a populated result with two offset entries, and
 * versionOneBytes() lays out the earlier stream format by hand, since the class itself writes
 * version 2. Round trips go through writtenBytes() and readFromBytes(), while the item tests ask
 * getItemIds() and getItemValue() for numbered values. Many expected numbers come from the sample,
 * so a changed sample value needs the matching expectations changed too.
 */
#include "data/results/VehiclePosResult.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

// No two floating-point values within the result, or within one entry, are equal, so fields
// swapped in the stream or in an item lookup show up as a mismatch.
VehiclePosResult sampleResult()
{
    VehiclePosResult result;
    result.vehicleId = 3;
    result.computationId = 17;
    result.time = 1700000000.25;
    result.computeTime = 1700000001.5;
    result.scaleFactor = 0.9996;
    result.scaleFactorX = 0.9995;
    result.scaleFactorY = 0.9997;
    result.gridConvergence = -1.25;
    // The status is a sum of bits: 5 is 1 for XY plus 4 for QI, which the item test expects as
    // "Invalid - QIXY ERROR".
    result.status = 5;
    result.courseOverGround = 45.5;
    result.speedOverGround = 2.75;
    result.gpsTide = 0.42;
    result.gpsTideWindow = 60.0;
    result.pitch = 1.5;
    result.roll = -2.5;
    result.gridHeading = 359.0;
    result.heave = 0.125;
    VehicleOffsetPosition reference;
    reference.offsetId = 1;
    reference.isReference = true;
    reference.easting = 500000.5;
    reference.northing = 6000000.25;
    reference.height = -3.5;
    reference.longitude = 9.5;
    reference.latitude = 54.25;
    reference.ellipsoidHeight = 40.5;
    reference.heightWL = 1.25;
    reference.cogThu = 0.5f;
    reference.cogTvu = 0.75f;
    // The copy differs in id, flag and easting only. Id 4 in a list of two keeps a lookup by list
    // index from passing for one by id.
    VehicleOffsetPosition other = reference;
    other.offsetId = 4;
    other.isReference = false;
    other.easting = 500010.0;
    result.offsetPositions = { reference, other };
    return result;
}

// Exact comparison suits the floats too, because widening a float to double and back loses
// nothing.
void expectEntriesEqual(const VehicleOffsetPosition &a, const VehicleOffsetPosition &b)
{
    EXPECT_EQ(a.offsetId, b.offsetId);
    EXPECT_EQ(a.isReference, b.isReference);
    EXPECT_EQ(a.easting, b.easting);
    EXPECT_EQ(a.northing, b.northing);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.longitude, b.longitude);
    EXPECT_EQ(a.latitude, b.latitude);
    EXPECT_EQ(a.ellipsoidHeight, b.ellipsoidHeight);
    EXPECT_EQ(a.heightWL, b.heightWL);
    EXPECT_EQ(a.cogThu, b.cogThu);
    EXPECT_EQ(a.cogTvu, b.cogTvu);
}

// Writes version 1, the ids 8 and 9, six doubles from 1 to 6, status 2, eight doubles from 10 to
// 17, then the count and the entries. The doubles tell their place: heave read as 17.0 must be the
// last of the eight. A count of zero or less adds no entries, which leaves the count as the last
// four bytes.
QByteArray versionOneBytes(qint32 count)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream << qint32(1) << qint32(8) << qint32(9);
    for (int i = 0; i < 6; ++i)
        stream << double(i + 1);
    stream << qint32(2);
    for (int i = 0; i < 8; ++i)
        stream << double(10 + i);
    stream << count;
    for (qint32 i = 0; i < count; ++i) {
        // The operand types set the widths, so a changed literal type would shift all that
        // follows. An entry takes 1 + 8 + 4 bytes here and 48 for the six doubles, 61 in all.
        stream << true << 1.5 << qint32(20 + i);
        for (int j = 0; j < 6; ++j)
            stream << double(100 + j);
    }
    return bytes;
}

} // namespace

TEST(VehiclePosResultTest, DefaultsAndSlots)
{
    VehiclePosResult result;
    EXPECT_EQ(result.getKind(), 101);
    EXPECT_EQ(result.scaleFactor, 1.0);
    EXPECT_EQ(result.scaleFactorX, 1.0);
    EXPECT_EQ(result.scaleFactorY, 1.0);
    EXPECT_EQ(result.statusText(), QStringLiteral("OK"));
    // With both factors at 1.0 this is sqrt(2) / sqrt(2), so the check leaves room for rounding in
    // the last digits.
    EXPECT_DOUBLE_EQ(result.combinedScaleFactor(), 1.0);
    EXPECT_TRUE(result.isValid());

    result = sampleResult();
    EXPECT_EQ(result.getSourceId(), 3);
    EXPECT_EQ(result.getTime(), 1700000000.25);
    EXPECT_EQ(result.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(result.getTimeTag(), 1700000001.5);
    // Clearing has to bring back the defaults, which for the scale factors means 1.0 and not 0.
    result.clear();
    EXPECT_EQ(result.vehicleId, 0);
    EXPECT_EQ(result.scaleFactorY, 1.0);
    EXPECT_TRUE(result.offsetPositions.empty());
}

TEST(VehiclePosResultTest, StatusTexts)
{
    // Bits 1, 2 and 4 stand for XY, Z and QI, and the text puts QI in front: 7 = 4 + 2 + 1 gives
    // "QIXYZ".
    const struct
    {
        int status;
        const char *text;
    } cases[] = {
        { 0, "OK" },
        { 1, "Invalid - XY ERROR" },
        { 2, "Invalid - Z ERROR" },
        { 3, "Invalid - XYZ ERROR" },
        { 4, "Invalid - QI ERROR" },
        { 7, "Invalid - QIXYZ ERROR" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VehiclePosResult::statusTextFor(c.status), QString::fromLatin1(c.text))
            << c.status;
}

TEST(VehiclePosResultTest, CombinedScaleFactor)
{
    VehiclePosResult result;
    result.scaleFactorX = 3.0;
    result.scaleFactorY = 4.0;
    // sqrt(9 + 16) / sqrt(2) = 5 / 1.41421356...
    EXPECT_NEAR(result.combinedScaleFactor(), 3.5355339059327378, 1e-12);
}

TEST(VehiclePosResultTest, OffsetLookups)
{
    VehiclePosResult result = sampleResult();
    // The assertion ends the test on null, before the next line goes through the pointer.
    ASSERT_NE(result.getOffsetPosition(4), nullptr);
    EXPECT_EQ(result.getOffsetPosition(4)->easting, 500010.0);
    EXPECT_EQ(result.getOffsetPosition(2), nullptr);
    ASSERT_NE(result.findFlaggedOffsetPosition(), nullptr);
    EXPECT_EQ(result.findFlaggedOffsetPosition()->offsetId, 1);
    // With no entry flagged the lookup gives null instead of falling back to the first entry.
    result.offsetPositions[0].isReference = false;
    EXPECT_EQ(result.findFlaggedOffsetPosition(), nullptr);
}

TEST(VehiclePosResultTest, StreamRoundTrip)
{
    const VehiclePosResult original = sampleResult();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    VehiclePosResult copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    EXPECT_EQ(copy.vehicleId, 3);
    EXPECT_EQ(copy.computationId, 17);
    EXPECT_EQ(copy.time, original.time);
    EXPECT_EQ(copy.computeTime, original.computeTime);
    EXPECT_EQ(copy.scaleFactor, original.scaleFactor);
    EXPECT_EQ(copy.scaleFactorX, original.scaleFactorX);
    EXPECT_EQ(copy.scaleFactorY, original.scaleFactorY);
    EXPECT_EQ(copy.gridConvergence, original.gridConvergence);
    EXPECT_EQ(copy.status, 5);
    EXPECT_EQ(copy.courseOverGround, original.courseOverGround);
    EXPECT_EQ(copy.speedOverGround, original.speedOverGround);
    EXPECT_EQ(copy.gpsTide, original.gpsTide);
    EXPECT_EQ(copy.gpsTideWindow, original.gpsTideWindow);
    EXPECT_EQ(copy.pitch, original.pitch);
    EXPECT_EQ(copy.roll, original.roll);
    EXPECT_EQ(copy.gridHeading, original.gridHeading);
    EXPECT_EQ(copy.heave, original.heave);
    // Asserted rather than expected, since the index accesses below would run past a shorter list.
    ASSERT_EQ(copy.offsetPositions.size(), 2u);
    expectEntriesEqual(copy.offsetPositions[0], original.offsetPositions[0]);
    expectEntriesEqual(copy.offsetPositions[1], original.offsetPositions[1]);
    // version, 2 ids, 6 doubles, status, 8 doubles, count, 2 x (1 + 8 + 4 + 48 + 2 x 8)
    EXPECT_EQ(bytes.size(), 4 + 8 + 48 + 4 + 64 + 4 + 2 * 77);
    // The version leads the stream as a big-endian integer, so a reader can choose the layout
    // before anything else.
    EXPECT_EQ(bytes.left(4), hexBytes("00000002"));
}

TEST(VehiclePosResultTest, ReadsVersionOneWithoutUncertainties)
{
    // Starting from a filled result shows that old entries are replaced: the sample's cogThu of
    // 0.5 must not survive where the stream has none.
    VehiclePosResult result = sampleResult();
    ASSERT_TRUE(readFromBytes(result, versionOneBytes(2)));
    EXPECT_EQ(result.vehicleId, 8);
    EXPECT_EQ(result.heave, 17.0);
    ASSERT_EQ(result.offsetPositions.size(), 2u);
    EXPECT_EQ(result.offsetPositions[1].offsetId, 21);
    EXPECT_EQ(result.offsetPositions[1].ellipsoidHeight, 105.0);
    EXPECT_EQ(result.offsetPositions[1].cogThu, 0.0f);
    EXPECT_EQ(result.offsetPositions[1].cogTvu, 0.0f);
}

TEST(VehiclePosResultTest, RefusesBadVersionAndBadCounts)
{
    VehiclePosResult result = sampleResult();
    // An unknown version must leave the result cleared, not holding the sample's values.
    EXPECT_FALSE(readFromBytes(result, hexBytes("00000003")));
    EXPECT_EQ(result.vehicleId, 0);
    EXPECT_TRUE(result.offsetPositions.empty());

    // One count is negative and the other far above what the bytes can hold; both must fail and
    // leave no entries.
    for (qint32 count : { -1, 1000000000 }) {
        QByteArray bytes = versionOneBytes(0);
        // Drops the zero count that ends the stream, so that the tail can append another in its
        // place.
        bytes.chop(4);
        QDataStream tail(&bytes, QIODevice::Append);
        tail << count;
        result = sampleResult();
        EXPECT_FALSE(readFromBytes(result, bytes)) << count;
        EXPECT_TRUE(result.offsetPositions.empty());
    }
    // A count larger than the entries present.
    QByteArray truncated = versionOneBytes(2);
    // Takes 20 of the second entry's 61 bytes: the first entry is whole, and the second breaks off
    // inside its fourth double.
    truncated.chop(20);
    EXPECT_FALSE(readFromBytes(result, truncated));
}

TEST(VehiclePosResultTest, ItemIds)
{
    VehiclePosResult result;
    result.vehicleId = 3;
    result.computationId = 17;
    std::vector<ItemId> ids;
    ASSERT_TRUE(result.getItemIds(ids));
    // Without offset entries only the ten vehicle items are listed, with 0 as their third id.
    ASSERT_EQ(ids.size(), 10u);
    // The comparison goes by index, so the order of the ids is tested along with their presence.
    const qint32 vehicleTypes[] = { 708, 711, 710, 706, 707, 709, 704, 705, 716, 712 };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, vehicleTypes[i]);
        EXPECT_EQ(ids[i].firstId, 3);
        EXPECT_EQ(ids[i].secondId, 17);
        EXPECT_EQ(ids[i].thirdId, 0);
        EXPECT_EQ(ids[i].dataKind, 101);
        EXPECT_TRUE(ids[i].name.isEmpty());
    }

    result = sampleResult();
    // Emptied so that the size reflects the second call alone: 10 vehicle ids plus 7 for each of 2
    // offsets make 24.
    ids.clear();
    result.getItemIds(ids);
    ASSERT_EQ(ids.size(), 24u);
    const qint32 offsetTypes[] = { 700, 701, 702, 703, 713, 714, 715 };
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(ids[10 + i].itemType, offsetTypes[i]);
        EXPECT_EQ(ids[10 + i].thirdId, 1);
        EXPECT_EQ(ids[17 + i].itemType, offsetTypes[i]);
        EXPECT_EQ(ids[17 + i].thirdId, 4);
    }
}

TEST(VehiclePosResultTest, ItemValues)
{
    // Offset items carry the offset's id as third id, vehicle items 0. Item 711 is derived from
    // two fields: 359.0 + (-1.25) = 357.75.
    const VehiclePosResult result = sampleResult();
    const struct
    {
        qint32 itemType;
        qint32 thirdId;
        QVariant value;
        qint32 unit;
    } cases[] = {
        { 700, 4, QVariant(500010.0), 50 },
        { 701, 1, QVariant(6000000.25), 50 },
        { 702, 1, QVariant(-3.5), 50 },
        { 703, 1, QVariant(1.25), 50 },
        { 704, 0, QVariant(45.5), 300 },
        { 705, 0, QVariant(2.75), 206 },
        { 706, 0, QVariant(1.5), 300 },
        { 707, 0, QVariant(-2.5), 300 },
        { 708, 0, QVariant(359.0), 300 },
        { 709, 0, QVariant(0.125), 50 },
        { 710, 0, QVariant(-1.25), 300 },
        { 711, 0, QVariant(357.75), 300 },
        { 712, 0, QVariant(QStringLiteral("Invalid - QIXY ERROR")), 0 },
        { 713, 1, QVariant(54.25), 300 },
        { 714, 1, QVariant(9.5), 300 },
        { 715, 1, QVariant(40.5), 50 },
        { 716, 0, QVariant(0.42), 50 },
        { 717, 1, QVariant(0.5f), 50 },
        { 718, 1, QVariant(0.75f), 50 },
    };
    for (const auto &c : cases) {
        ItemId id;
        id.firstId = 3;
        id.secondId = 17;
        id.thirdId = c.thirdId;
        id.dataKind = 101;
        id.itemType = c.itemType;
        ItemValue value;
        ASSERT_TRUE(result.getItemValue(id, value)) << c.itemType;
        EXPECT_EQ(value.value, c.value) << c.itemType;
        // QVariant compares numbers across types, so a double 0.5 would equal the float 0.5f; only
        // the type check tells them apart.
        EXPECT_EQ(value.value.userType(), c.value.userType()) << c.itemType;
        EXPECT_EQ(value.unitCode, c.unit) << c.itemType;
        EXPECT_EQ(value.itemType, c.itemType);
        EXPECT_EQ(value.key, id.typedKey()) << c.itemType;
    }
}

TEST(VehiclePosResultTest, MissingEntryAndUnknownType)
{
    const VehiclePosResult result = sampleResult();
    ItemId id;
    id.firstId = 3;
    id.thirdId = 99;
    id.dataKind = 101;
    id.itemType = 700;
    // The value starts with recognisable contents. A known item type without an entry for offset
    // 99 still returns true, but must leave those contents untouched.
    ItemValue value(QByteArray("X1"), 5, 7, 42);
    EXPECT_TRUE(result.getItemValue(id, value));
    EXPECT_EQ(value.value, QVariant(42));
    EXPECT_EQ(value.itemType, 5);
    EXPECT_EQ(value.unitCode, 7);

    // An unknown type gives false, unlike the missing entry above.
    id.itemType = 719;
    EXPECT_FALSE(result.getItemValue(id, value));
}
