/*
 * Exercises a result record that combines an offset's position and motion with its place on a
 * survey line. One filled sample feeds all the tests: it is assigned over a default record and
 * cleared, streamed out and back, cut short or given another version, and asked for single values
 * by item id. Nearly all its fields hold different numbers, so a getter or stream step that picks
 * the wrong field gives a visibly wrong result. The stream helpers carry records to and from byte
 * arrays, and the item tests build on the ids that the record itself lists.
 */
#include "data/results/LineOffsetResult.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

// The fractional values climb by one from field to field, 1.5, 2.5, 3.5 and so on, so a swapped
// pair of neighbours shows. A new field needs a value of its own to keep that property.
LineOffsetResult sampleResult()
{
    LineOffsetResult r;
    r.vehicleId = 2;
    r.offsetId = 5;
    r.offsetName = QStringLiteral("Transducer");
    // The opposite of the default, which is true, so a lost flag is noticed after a round trip.
    r.offsetFlag = false;
    r.offsetEasting = 1.5;
    r.offsetNorthing = 2.5;
    r.offsetHeight = 3.5;
    r.offsetValue1 = 4.5;
    r.offsetValue2 = 5.5;
    r.offsetValue3 = 6.5;
    r.offsetGridHeading = 7.5;
    r.offsetSog = 8.5;
    r.offsetCmg = 9.5;
    r.offsetValue4 = 10.5;
    r.offsetScale1 = 11.5;
    r.offsetScale2 = 12.5;
    r.offsetScale3 = 13.5;
    r.time = 1700000000.5;
    r.lineId = 14;
    r.sectionIndex = 15;
    r.lineName = QStringLiteral("Line 16");
    r.sectionBearing = 17.5;
    r.sectionLength = 18.5;
    r.nextWaypointX = 19.5;
    r.nextWaypointY = 20.5;
    r.lineReversed = 3;
    r.offsetMp = 22.5;
    r.distanceAlongLine = 23.5;
    r.distanceToStart = 24.5;
    r.bearingToStart = 25.5;
    r.lineValue1 = 26.5;
    r.distanceToEnd = 27.5;
    r.distanceToGo = 28.5;
    r.distanceAcrossLine = 29.5;
    r.timeToEnd = 30.5;
    r.timeToEndOfSection = 31.5;
    r.lineFlag = true;
    r.lineValueInt = 33;
    r.lineValues = { 34.5, 35.5, 36.5, 37.5, 38.5, 39.5 };
    return r;
}

} // namespace

TEST(LineOffsetResultTest, DefaultsAndSlots)
{
    LineOffsetResult r;
    EXPECT_EQ(r.getKind(), 104);
    EXPECT_EQ(r.vehicleId, 1);
    EXPECT_EQ(r.sectionIndex, -1);
    EXPECT_TRUE(r.offsetFlag);
    EXPECT_EQ(r.offsetScale1, 1.0);
    EXPECT_EQ(r.offsetScale2, 1.0);
    EXPECT_EQ(r.offsetScale3, 1.0);
    EXPECT_EQ(r.getSourceId(), 0);

    // Assigning the sample replaces the defaults, so the later checks after clear() cannot pass on
    // values that were simply left alone.
    r = sampleResult();
    EXPECT_EQ(r.getTime(), 1700000000.5);
    EXPECT_EQ(r.getTimeTag(), 1700000000.5);
    EXPECT_EQ(r.getDecodedTime(), 1700000000.5);
    const Tvl::Math::Point3D position = r.activeOffsetPosition();
    EXPECT_EQ(position.x, 1.5);
    EXPECT_EQ(position.y, 2.5);
    EXPECT_EQ(position.z, 3.5);
    // Clearing has to bring back the defaults that are not zero, vehicle 1 and section -1, and not
    // just blank the record.
    r.clear();
    EXPECT_EQ(r.vehicleId, 1);
    EXPECT_EQ(r.sectionIndex, -1);
    EXPECT_TRUE(r.lineName.isEmpty());
}

TEST(LineOffsetResultTest, StreamRoundTrip)
{
    const LineOffsetResult original = sampleResult();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    // The stream opens with its version, 3, as a 32-bit number with the high byte first.
    EXPECT_EQ(bytes.left(4), hexBytes("00000003"));
    LineOffsetResult copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    // Writing the copy again must give the same bytes: every field made the trip.
    EXPECT_EQ(writtenBytes(copy), bytes);
    EXPECT_EQ(copy.offsetName, original.offsetName);
    EXPECT_EQ(copy.lineName, original.lineName);
    EXPECT_FALSE(copy.offsetFlag);
    EXPECT_TRUE(copy.lineFlag);
    EXPECT_EQ(copy.lineValues, original.lineValues);
    // A 3 must come back as 3; a field narrowed to true or false on the way would give 1.
    EXPECT_EQ(copy.lineReversed, 3);
    EXPECT_EQ(copy.timeToEndOfSection, 31.5);
}

TEST(LineOffsetResultTest, RefusesBadVersionAndTruncation)
{
    LineOffsetResult r = sampleResult();
    QByteArray bytes = writtenBytes(r);
    QByteArray wrongVersion = bytes;
    // Byte 3 is the low byte of the version, so this turns 3 into 2 and leaves the rest of the
    // stream intact.
    wrongVersion[3] = 2;
    EXPECT_FALSE(readFromBytes(r, wrongVersion));
    // The sample had vehicle 2, so a 1 here shows that the refused read reset the record instead
    // of keeping old values.
    EXPECT_EQ(r.vehicleId, 1);
    EXPECT_TRUE(r.offsetName.isEmpty());

    EXPECT_FALSE(readFromBytes(r, bytes.left(bytes.size() - 4)));
}

TEST(LineOffsetResultTest, ItemIdsAndValues)
{
    const LineOffsetResult r = sampleResult();
    std::vector<ItemId> ids;
    ASSERT_TRUE(r.getItemIds(ids));
    // The listing order is part of the contract and is not numeric: 1121 follows 1108, and 1122
    // and 1123 stand between 1111 and 1112.
    const qint32 order[] = { 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1121, 1109, 1110,
        1111, 1122, 1123, 1112, 1113, 1119, 1114, 1120, 1115, 1116, 1117, 1118 };
    ASSERT_EQ(ids.size(), std::size(order));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, order[i]);
        EXPECT_EQ(ids[i].firstId, 2);
        EXPECT_EQ(ids[i].dataKind, 104);
    }

    // Item 1121 is expected as the integer 1 although no integer field of the sample holds 1, so
    // that value is converted and not copied.
    const struct
    {
        qint32 itemType;
        QVariant value;
        qint32 unit;
    } cases[] = {
        { 1100, QVariant(QStringLiteral("Transducer")), 0 },
        { 1101, QVariant(1.5), 50 },
        { 1102, QVariant(2.5), 50 },
        { 1103, QVariant(3.5), 50 },
        { 1104, QVariant(7.5), 300 },
        { 1105, QVariant(9.5), 300 },
        { 1106, QVariant(8.5), 206 },
        { 1107, QVariant(14), 0 },
        { 1108, QVariant(QStringLiteral("Line 16")), 0 },
        { 1109, QVariant(15), 0 },
        { 1110, QVariant(17.5), 300 },
        { 1111, QVariant(18.5), 50 },
        { 1112, QVariant(23.5), 50 },
        { 1113, QVariant(29.5), 50 },
        { 1114, QVariant(24.5), 50 },
        { 1115, QVariant(27.5), 50 },
        { 1116, QVariant(28.5), 50 },
        { 1117, QVariant(30.5), 0 },
        { 1118, QVariant(31.5), 0 },
        { 1119, QVariant(22.5), 50 },
        { 1120, QVariant(25.5), 300 },
        { 1121, QVariant(1), 0 },
        { 1122, QVariant(19.5), 50 },
        { 1123, QVariant(20.5), 50 },
    };
    for (const auto &c : cases) {
        // Copying a listed id keeps its kind and vehicle, and just the item type changes from case
        // to case.
        ItemId id = ids[0];
        id.itemType = c.itemType;
        ItemValue value;
        ASSERT_TRUE(r.getItemValue(id, value));
        EXPECT_EQ(value.value, c.value) << c.itemType;
        // QVariant treats equal numbers of different types as equal, 14 and 14.0 for instance, so
        // the type is compared separately.
        EXPECT_EQ(value.value.userType(), c.value.userType()) << c.itemType;
        EXPECT_EQ(value.unitCode, c.unit) << c.itemType;
        EXPECT_EQ(value.key, id.typedKey());
    }

    ItemId other = ids[0];
    other.itemType = 1124;
    // 1124 is one past the highest listed item. The call still returns true but leaves the value
    // as it was, so a caller cannot tell from the return value that nothing was filled in.
    ItemValue untouched(QByteArray("X1"), 5, 7, 42);
    EXPECT_TRUE(r.getItemValue(other, untouched));
    EXPECT_EQ(untouched.value, QVariant(42));
    EXPECT_EQ(untouched.itemType, 5);
}
