/*
 * Checks the laser item from its packet bytes up to routing. The expected bytes are written out as
 * hex, so a change to the layout shows even when writing and reading still agree with each other.
 * An item is streamed as a big-endian version and packet length followed by a little-endian
 * packet, which toByteArray() and fromByteArray() also handle alone. The remaining tests read
 * values through item ids, look up points by reference, filter them by range and derive times,
 * with a, b and c read differently in polar and cartesian items.
 */
#include "data/raw/RawDataLaser.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/RawDataFactory.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Data;
using Tvl::Data::Testing::hexBytes;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

// The length 0x2f is 47, the size of a packet without points: 10 bytes up to the slot line's end,
// 16 of times, 13 from flags to n, and 8 more. The polar byte is 1 in a new item.
const char *const defaultItemHex = "00000001 0000002f" // version, packet length
                                   "01 00000000 00000000 00" // packet version, source, slot
                                   "0000000000000000 0000000000000000" // times
                                   "00000000 01 00000000 00000000" // flags, polar, ping, n
                                   "0000000000000000";

// One point takes 30 bytes: seven fields of 4 and the 2 bytes of flags. The 01 that ends the first
// row is the time tag switch, set by onePointItem().
const char *const onePointPacketHex = "01 09000000 02000000 01"
                                      "0000000000000000" // no time tag
                                      "00001040fc54d941" // decoded time 1700000000.25
                                      "05000000 01 4d000000 01000000 0000000000000000"
                                      "0000003f 07000000 0000c03f" // delay, beam, intensity
                                      "000000c0 00003442 00004841" // a, b, c
                                      "0000403f 0180"; // quality, flags

// Matches onePointPacketHex field by field. The fractions are exact in binary, so tests can
// compare them with EXPECT_EQ even after delay has passed through a float.
RawDataLaser onePointItem()
{
    RawDataLaser item(9, 2);
    item.setUseTimeTag(true);
    item.setDecodedTime(1700000000.25);
    item.setLaserFlags(5);
    item.setPingNumber(77);
    LaserPoint point;
    point.delay = 0.5;
    point.beamNumber = 7;
    point.intensity = 1.5f;
    point.a = -2.0f;
    point.b = 45.0f;
    point.c = 12.5f;
    point.quality = 0.75f;
    point.flags = 0x8001;
    item.points().push_back(point);
    return item;
}

LaserPoint pointAt(float a, float b, float c)
{
    LaserPoint point;
    point.a = a;
    point.b = b;
    point.c = c;
    return point;
}

// secondId -1 asks for the middle point. firstId 4 need not match the item: the value tests query
// items whose own slot is 0.
ItemId laserId(qint32 itemType)
{
    ItemId id;
    id.dataKind = 9;
    id.firstId = 4;
    id.secondId = -1;
    id.itemType = itemType;
    return id;
}

// A refused id is recorded as a failure but does not stop the test, which goes on with the value
// of an untouched ItemValue.
double valueOf(const RawDataLaser &item, qint32 itemType, qint32 *unit = nullptr)
{
    ItemValue value;
    EXPECT_TRUE(item.getItemValue(laserId(itemType), value)) << itemType;
    if (unit)
        *unit = value.unitCode;
    return value.value.toDouble();
}

} // namespace

TEST(RawDataLaserTest, DefaultItemStreamsVersionAndEmptyPacket)
{
    const auto created = createRawData(9);
    ASSERT_NE(dynamic_cast<RawDataLaser *>(created.get()), nullptr);
    const RawDataLaser &item = static_cast<const RawDataLaser &>(*created);
    bool ok = false;
    EXPECT_EQ(writtenBytes(item, &ok).toHex(), hexBytes(defaultItemHex).toHex());
    EXPECT_TRUE(ok);
    EXPECT_EQ(item.getKind(), 9);
    // A new item has no time yet and is invalid, unlike one whose times were read as 0 from a
    // packet.
    EXPECT_FALSE(item.isValid());
}

TEST(RawDataLaserTest, PacketLayoutIsLittleEndianAndPacked)
{
    QByteArray packet;
    ASSERT_TRUE(onePointItem().toByteArray(packet));
    EXPECT_EQ(packet.toHex(), hexBytes(onePointPacketHex).toHex());

    RawDataLaser read;
    ASSERT_TRUE(read.fromByteArray(packet));
    EXPECT_EQ(read.getSource(), std::make_pair(9, 2));
    EXPECT_TRUE(read.useTimeTag());
    EXPECT_EQ(read.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(read.laserFlags(), 5);
    // 5 is binary 101, so the lowest bit is set.
    EXPECT_TRUE(read.laserFlag0());
    EXPECT_EQ(read.pingNumber(), 77);
    ASSERT_EQ(read.points().size(), 1u);
    const LaserPoint &point = read.points().front();
    EXPECT_EQ(point.delay, 0.5);
    EXPECT_EQ(point.beamNumber, 7);
    EXPECT_EQ(point.c, 12.5f);
    EXPECT_EQ(point.flags, 0x8001);
    EXPECT_EQ(point.quality, 0.75f);
}

TEST(RawDataLaserTest, StreamRoundTripKeepsPacket)
{
    const RawDataLaser item = onePointItem();
    const QByteArray bytes = writtenBytes(item);
    // 0x4d is 77: 47 bytes of header and one point of 30.
    EXPECT_EQ(bytes.toHex(), (hexBytes("00000001 0000004d") + hexBytes(onePointPacketHex)).toHex());
    RawDataLaser read;
    ASSERT_TRUE(readFromBytes(read, bytes));
    EXPECT_EQ(read.points().size(), 1u);
    EXPECT_EQ(read.getDecodedTime(), 1700000000.25);
}

TEST(RawDataLaserTest, PacketTimesOfZeroReadBackAsValid)
{
    RawDataLaser read;
    // Version byte 1 followed by 46 zeros: the smallest packet accepted, with a point count of 0.
    ASSERT_TRUE(read.fromByteArray(QByteArray(47, '\0').replace(0, 1, "\x01", 1)));
    EXPECT_TRUE(read.isValid());
    EXPECT_TRUE(read.points().empty());
}

TEST(RawDataLaserTest, PacketSizesAndShortPacketsRefused)
{
    RawDataLaser item;
    item.points().resize(3);
    QByteArray packet;
    ASSERT_TRUE(item.toByteArray(packet));
    // 47 + 3 * 30 = 137.
    EXPECT_EQ(packet.size(), 137);

    RawDataLaser read;
    // One byte short of the 47 that precede the points.
    EXPECT_FALSE(read.fromByteArray(packet.left(46)));

    // Two points claimed, only 60 bytes held: the header stays, the points do not.
    QByteArray twoPoints;
    item.points().resize(2);
    item.setPingNumber(12);
    ASSERT_TRUE(item.toByteArray(twoPoints));
    // Two points need 47 + 60 = 107 bytes. The header fields are stored before this is noticed, so
    // after a false return the item may already be changed.
    EXPECT_FALSE(read.fromByteArray(twoPoints.left(60)));
    EXPECT_EQ(read.pingNumber(), 12);
    EXPECT_TRUE(read.points().empty());

    // A negative count is refused rather than taken as fitting.
    QByteArray negative = twoPoints.left(47);
    // The count starts at byte 35, after 10 bytes of version, source and switch, 16 of times, 4 of
    // flags, 1 of polar and 4 of ping number.
    negative.replace(35, 4, hexBytes("ffffffff"));
    EXPECT_FALSE(read.fromByteArray(negative));
}

TEST(RawDataLaserTest, ReadingBackNarrowsDelayToFloat)
{
    RawDataLaser item;
    item.points().push_back(LaserPoint());
    item.points().front().delay = 0.1;
    QByteArray packet;
    ASSERT_TRUE(item.toByteArray(packet));
    RawDataLaser read;
    ASSERT_TRUE(read.fromByteArray(packet));
    // The point holds a double but the packet a 4-byte float, so 0.1 comes back as the nearest
    // float. Further round trips change nothing more.
    EXPECT_EQ(read.points().front().delay, 0.10000000149011612);
}

TEST(RawDataLaserTest, StreamVersionZeroAndOversizedPacketRefused)
{
    // Starts from a filled item, so the checks below show that a refused stream version still
    // wipes the old points and source.
    RawDataLaser read = onePointItem();
    EXPECT_FALSE(readFromBytes(read, hexBytes("00000000 0000002f")));
    EXPECT_TRUE(read.points().empty());
    EXPECT_EQ(read.getSource(), std::make_pair(0, 0));

    QByteArray oversized = hexBytes(defaultItemHex);
    // Bytes 4 to 7 hold the packet length; it now claims 2147483647 bytes where 47 follow.
    oversized.replace(4, 4, hexBytes("7fffffff"));
    EXPECT_FALSE(readFromBytes(read, oversized));
}

TEST(RawDataLaserTest, CartesianMiddlePointValues)
{
    RawDataLaser item;
    item.setPolar(0);
    item.points() = { pointAt(1, 1, 1), pointAt(3, 4, 12), pointAt(9, 9, 9) };
    qint32 unit = -1;
    // Cartesian length of the middle point: sqrt(9 + 16 + 144) = 13. The two angle items below are
    // 0 because nothing is measured as an angle here.
    EXPECT_DOUBLE_EQ(valueOf(item, 571, &unit), 13.0);
    EXPECT_EQ(unit, 100);
    EXPECT_EQ(valueOf(item, 573), 0.0);
    EXPECT_EQ(valueOf(item, 574), 0.0);
    EXPECT_EQ(valueOf(item, 576), 3.0);
    EXPECT_EQ(valueOf(item, 577), 4.0);
    EXPECT_EQ(valueOf(item, 578), 12.0);
    EXPECT_EQ(valueOf(item, 551), 3.0);
}

TEST(RawDataLaserTest, PolarMiddlePointValues)
{
    RawDataLaser item;
    LaserPoint point = pointAt(30.0f, -45.0f, 10.0f);
    point.delay = 0.25;
    item.points() = { pointAt(0, 0, 0), point }; // the middle of two is the second
    qint32 unit = -1;
    EXPECT_DOUBLE_EQ(valueOf(item, 576, &unit), 4.999999999999999);
    EXPECT_EQ(unit, 100);
    EXPECT_DOUBLE_EQ(valueOf(item, 577), 7.071067811865475);
    EXPECT_DOUBLE_EQ(valueOf(item, 578), 6.123724356957946);
    // In a polar item the range is c itself, 573 gives b and 574 gives a, so the item numbers run
    // against the field order.
    EXPECT_EQ(valueOf(item, 571), 10.0);
    EXPECT_EQ(valueOf(item, 573, &unit), -45.0);
    EXPECT_EQ(unit, 300);
    EXPECT_EQ(valueOf(item, 574), 30.0);
    EXPECT_EQ(valueOf(item, 575, &unit), 0.25);
    EXPECT_EQ(unit, 400);

    ItemValue value;
    ASSERT_TRUE(item.getItemValue(laserId(571), value));
    EXPECT_EQ(value.subKey, QByteArray("L4,-1"));
    EXPECT_EQ(value.itemType, 571);
    // 553 is not among the ids the item lists, and an item without points has no value even for a
    // listed one.
    EXPECT_FALSE(item.getItemValue(laserId(553), value));
    EXPECT_FALSE(RawDataLaser().getItemValue(laserId(571), value));
}

TEST(RawDataLaserTest, ItemIdsInOrder)
{
    std::vector<ItemId> ids;
    // Ids are given although the item has no points; their firstId is the second constructor
    // argument.
    ASSERT_TRUE(RawDataLaser(3, 4).getItemIds(ids));
    const std::vector<qint32> expected
        = { 550, 551, 552, 570, 571, 572, 573, 574, 576, 577, 578, 575, 579, 580 };
    ASSERT_EQ(ids.size(), expected.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, expected[i]);
        EXPECT_EQ(ids[i].key(), QByteArray("L4,-1"));
        EXPECT_EQ(ids[i].thirdId, 0);
    }
}

TEST(RawDataLaserTest, FindPointReferences)
{
    RawDataLaser item;
    EXPECT_EQ(item.findPoint(-1), nullptr);
    EXPECT_EQ(item.findPoint(-2), nullptr);
    EXPECT_EQ(item.findPoint(1), nullptr);

    item.points() = { pointAt(0, -2, 0), pointAt(0, 0, 0), pointAt(0, 1, 0), pointAt(0, 2, 0) };
    // Positive references count from 1, so 4 is the last point and 5 is past the end. -1 is the
    // middle, 4 / 2 = 2, and -2 finds the point where b is 0. 0 and -3 mean nothing.
    const std::vector<std::pair<qint32, int>> table
        = { { 1, 0 }, { 4, 3 }, { 5, -1 }, { 0, -1 }, { -3, -1 }, { -1, 2 }, { -2, 1 } };
    for (const auto &[ref, index] : table) {
        // The result points into the item's own vector, so it does not survive the assignments and
        // resizes of points() below.
        const LaserPoint *found = item.findPoint(ref);
        if (index < 0)
            EXPECT_EQ(found, nullptr) << ref;
        else
            EXPECT_EQ(found, &item.points()[std::size_t(index)]) << ref;
    }

    item.points() = { pointAt(0, 1, 0), pointAt(0, 2, 0) };
    // With b at 1 and 2 the answer is the second point, so -2 does not simply take the b closest
    // to 0.
    EXPECT_EQ(item.findPoint(-2), &item.points().back());
    item.points().resize(1);
    EXPECT_EQ(item.findPoint(-2), &item.points().front());
}

TEST(RawDataLaserTest, RemovePointsOutsideRange)
{
    RawDataLaser item;
    item.points() = { pointAt(0, 0, 0.5f), pointAt(0, 0, 5), pointAt(0, 0, 12) };
    // A new item is polar, so c alone is the range: 0.5 and 12 fall outside.
    item.removePointsOutsideRange(1.0, 10.0);
    ASSERT_EQ(item.points().size(), 1u);
    EXPECT_EQ(item.points().front().c, 5.0f);

    // Cartesian items are judged by length. The third point shows it: its c is 0, but its length 1
    // keeps it.
    item.setPolar(0);
    item.points() = { pointAt(3, 4, 12), pointAt(0, 0, 5), pointAt(1, 0, 0) };
    item.removePointsOutsideRange(1.0, 10.0); // lengths 13, 5 and 1 (bounds included)
    ASSERT_EQ(item.points().size(), 2u);
    EXPECT_EQ(item.points()[0].c, 5.0f);
    EXPECT_EQ(item.points()[1].a, 1.0f);
}

TEST(RawDataLaserTest, TimeRangeOverPointDelays)
{
    RawDataLaser item;
    // Without points the range is (0, 0), and the argument is not applied.
    EXPECT_EQ(item.getTimeRange(1.0), std::make_pair(0.0, 0.0));
    item.setDecodedTime(100.0);
    item.points().resize(3);
    item.points()[0].delay = 0.5;
    item.points()[1].delay = -0.25;
    item.points()[2].delay = 0.75;
    // The argument shifts both ends back rather than widening the range: 100 - 10 - 0.25 = 89.75
    // and 100 - 10 + 0.75 = 90.75. The smallest delay is in the second point, so the points need
    // no order by delay.
    EXPECT_EQ(item.getTimeRange(10.0), std::make_pair(89.75, 90.75));
}

TEST(RawDataLaserTest, LaserFlag0AndTextLines)
{
    RawDataLaser item(5, 6);
    item.setLaserFlags(6);
    // Only the lowest bit changes: 6 becomes 7 and then 6 again.
    item.setLaserFlag0(true);
    EXPECT_EQ(item.laserFlags(), 7);
    item.setLaserFlag0(false);
    EXPECT_EQ(item.laserFlags(), 6);

    item.setPingNumber(42);
    item.points().resize(2);
    const QStringList lines = item.toStringList();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Laser Data System ID : 5, Obs ID : 6"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("PingTime:")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" (Used)")));
    EXPECT_EQ(lines[2], QStringLiteral("BeamCount:2 PingNumber:42"));
}

TEST(RawDataLaserTest, AssignSystemUsesItemSlot)
{
    RawDataRouting routing;
    SystemRouteEntry entry;
    entry.systemId = 20;
    entry.enabled = true;
    entry.observations[{ 3, 38 }] = 77;
    routing.systems[20] = entry;
    // The route key is source, data kind 9 and slot, and leads to system 20. There the slot
    // together with 38 selects observation 77, so both halves of the source are replaced.
    routing.routes[{ 11, 9, 3 }] = 20;

    RawDataLaser item(11, 3);
    EXPECT_EQ(item.assignSystem(routing), 1);
    EXPECT_EQ(item.getSource(), std::make_pair(20, 77));
}
