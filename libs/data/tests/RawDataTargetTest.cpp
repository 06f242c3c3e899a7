#include "data/raw/RawDataTarget.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/RawDataFactory.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::Data;
using Tvl::Data::Testing::hexBytes;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

const char *const defaultItemHex = "00000001 00000000 00000000 00000000 00000000 00000000";

const char *const fullItemHex
    = "00000001 00000003 00000004 00000001" // version, source, slot, target source
      "00000001" // one position report:
      "41d954fc40000000 0c972f07 01 00000001 00000000 00000003" // time, id, flag, B, nav, code
      "4021000000000000 404a400000000000" // lon 8.5, lat 52.5
      "41280000 42b40000 42b60000 7f7fffff" // sog, cog, heading, value4
      "00000001" // one static report:
      "41d954fc40400000 0c972f07 00 00000002 00000009" // time, id, flag, code, number
      "00000004 00410042 ffffffff 00000046 ffffffff" // "AB", null, type 70, null
      "40b00000 42c80000 41a00000 c0000000 41f00000" // draught, length, width, antenna
      "0000000000000000"; // time2

RawDataTarget fullItem()
{
    RawDataTarget item(3, 4);
    item.setTargetSource(1);
    TargetPosition position;
    position.time = 1700000000.0;
    position.targetId = 211234567;
    position.flag = true;
    position.classB = 1;
    position.navStatus = 0;
    position.code = 3;
    position.longitude = 8.5;
    position.latitude = 52.5;
    position.extraValue = 4.0;
    position.extraIndex = 2;
    position.speedOverGround = 10.5f;
    position.courseOverGround = 90.0f;
    position.heading = 91.0f;
    item.positionReports().push_back(position);

    TargetStatic vessel;
    vessel.time = 1700000001.0;
    vessel.targetId = 211234567;
    vessel.code = 2;
    vessel.number = 9;
    vessel.name = QStringLiteral("AB");
    vessel.shipType = 70;
    vessel.draught = 5.5f;
    vessel.length = 100.0f;
    vessel.width = 20.0f;
    vessel.antennaAcross = -2.0f;
    vessel.antennaAlong = 30.0f;
    item.staticReports().push_back(vessel);
    return item;
}

} // namespace

TEST(RawDataTargetTest, DefaultItemStreamForm)
{
    const auto created = createRawData(10);
    ASSERT_NE(dynamic_cast<RawDataTarget *>(created.get()), nullptr);
    bool ok = false;
    EXPECT_EQ(writtenBytes(*created, &ok).toHex(), hexBytes(defaultItemHex).toHex());
    EXPECT_TRUE(ok);
    EXPECT_EQ(created->getKind(), 10);
    EXPECT_FALSE(created->isValid());
    EXPECT_EQ(created->getTime(), 0.0);
}

TEST(RawDataTargetTest, NewPositionReportMarksValuesNotAvailable)
{
    const TargetPosition report;
    EXPECT_EQ(report.navStatus, 15);
    EXPECT_EQ(report.latitude, std::numeric_limits<double>::max());
    EXPECT_EQ(report.value4, std::numeric_limits<float>::max());
    EXPECT_EQ(report.extraIndex, -1);
}

TEST(RawDataTargetTest, StreamRoundTripByFieldTable)
{
    const QByteArray expected = hexBytes(fullItemHex);
    ASSERT_EQ(expected.size(), 24 + 57 + 69);
    EXPECT_EQ(writtenBytes(fullItem()).toHex(), expected.toHex());

    RawDataTarget read;
    ASSERT_TRUE(readFromBytes(read, expected));
    EXPECT_EQ(read.getSource(), std::make_pair(3, 4));
    EXPECT_EQ(read.targetSource(), 1);
    ASSERT_EQ(read.positionReports().size(), 1u);
    const TargetPosition &position = read.positionReports().front();
    EXPECT_EQ(position.targetId, 211234567);
    EXPECT_TRUE(position.flag);
    EXPECT_EQ(position.classB, 1);
    EXPECT_EQ(position.navStatus, 0);
    EXPECT_EQ(position.latitude, 52.5);
    EXPECT_EQ(position.heading, 91.0f);
    EXPECT_EQ(position.value4, std::numeric_limits<float>::max());
    // Not streamed: back to their initial values.
    EXPECT_EQ(position.extraValue, 0.0);
    EXPECT_EQ(position.extraIndex, -1);
    ASSERT_EQ(read.staticReports().size(), 1u);
    const TargetStatic &vessel = read.staticReports().front();
    EXPECT_EQ(vessel.name, QStringLiteral("AB"));
    EXPECT_TRUE(vessel.text2.isEmpty());
    EXPECT_EQ(vessel.shipType, 70);
    EXPECT_EQ(vessel.antennaAcross, -2.0f);
    EXPECT_EQ(read.getTime(), 1700000000.0);
}

TEST(RawDataTargetTest, BadVersionAndOversizedCountsRefused)
{
    RawDataTarget read = fullItem();
    QByteArray bytes = hexBytes(defaultItemHex);
    bytes.replace(0, 4, hexBytes("00000002"));
    EXPECT_FALSE(readFromBytes(read, bytes));
    EXPECT_TRUE(read.positionReports().empty());
    EXPECT_EQ(read.getSource(), std::make_pair(0, 0));

    // A count at offset 16 (positions) and 20 (statics, with no positions) too large.
    for (int offset : { 16, 20 }) {
        QByteArray oversized = hexBytes(defaultItemHex);
        oversized.replace(offset, 4, hexBytes("00100000"));
        read = fullItem();
        EXPECT_FALSE(readFromBytes(read, oversized)) << offset;
        EXPECT_TRUE(read.staticReports().empty());
        EXPECT_TRUE(read.positionReports().empty());
    }
    EXPECT_FALSE(readFromBytes(read, hexBytes(fullItemHex).left(100)));
}

TEST(RawDataTargetTest, TimesAndIdsFollowLastReport)
{
    RawDataTarget item;
    EXPECT_EQ(item.lastTargetId(), 0);
    item.staticReports().resize(1);
    item.staticReports()[0].time = 5.0;
    item.staticReports()[0].targetId = 44;
    EXPECT_EQ(item.getTime(), 5.0);
    EXPECT_EQ(item.lastTargetId(), 44);

    item.positionReports().resize(2);
    item.positionReports()[1].time = 7.0;
    item.positionReports()[1].targetId = 55;
    EXPECT_EQ(item.getTime(), 7.0);
    EXPECT_EQ(item.getTimeTag(), 7.0);
    EXPECT_EQ(item.getDecodedTime(), 7.0);
    EXPECT_EQ(item.lastTargetId(), 55);

    item.setTimeTag(9.5);
    EXPECT_EQ(item.positionReports()[0].time, 9.5);
    EXPECT_EQ(item.positionReports()[1].time, 9.5);
    EXPECT_EQ(item.staticReports()[0].time, 9.5);

    item.setDecodedTime(1.0);
    item.clearDecodedTime();
    EXPECT_EQ(item.getTime(), 9.5);
    EXPECT_FALSE(item.isValid());

    std::vector<ItemId> ids;
    ASSERT_TRUE(item.getItemIds(ids));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].itemType, 1207);
    ItemValue value;
    ASSERT_TRUE(item.getItemValue(ids[0], value));
    EXPECT_EQ(value.value.toUInt(), 55u);
    EXPECT_EQ(value.subKey, QByteArray("O0"));
}

TEST(RawDataTargetTest, TextLines)
{
    RawDataTarget item(2, 0);
    QStringList lines = item.toStringList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Type:10 System ID:2, Obs ID:0"));
    EXPECT_EQ(lines[1], QStringLiteral("TARGET ID:0"));

    item.positionReports().resize(1);
    item.positionReports()[0].targetId = 211234567;
    item.positionReports()[0].latitude = 52.5;
    item.positionReports()[0].longitude = -3.25;
    lines = item.toStringList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("TARGET ID:211234567 lat:52.500000 lon:-3.250000"));
}

TEST(RawDataTargetTest, AssignSystemLooksUpSlotZero)
{
    RawDataRouting routing;
    SystemRouteEntry entry;
    entry.systemId = 6;
    entry.enabled = false;
    entry.observations[{ 0, 1207 }] = 12;
    routing.systems[6] = entry;
    routing.routes[{ 21, 10, 0 }] = 6;

    RawDataTarget item(21, 0);
    EXPECT_EQ(item.assignSystem(routing), -1);
    EXPECT_EQ(item.getSource(), std::make_pair(6, 12));
}
