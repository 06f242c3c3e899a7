/*
 * Checks a dredging result that compares a tool profile with levels at two picked profile points,
 * the deepest and the closest. The tests cover the status flags, the stream form with the fields
 * it leaves out, and the item values worked out from the profile. Each picked point refers to the
 * profile by index, so the item values depend on both. Where an index or a survey level is
 * missing, the value is still delivered, as zero.
 */
#include "data/results/DredgeResult.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;
using Tvl::Math::Point3D;

namespace {

DredgeResult sampleResult()
{
    DredgeResult r;
    r.toolId = 9;
    r.dredgeType = 3;
    r.statusText = QStringLiteral("Dredging");
    r.values = { 1, 2, 3, 4, 5, 6, 7 };
    r.status = 2;
    r.name = QStringLiteral("Cutter");
    r.profile.points() = { Point3D(100.0, 200.0, -10.0), Point3D(101.0, 201.0, -12.5),
        Point3D(102.0, 202.0, -11.0) };
    r.secondLine.points() = { Point3D(1.0, 2.0, 3.0) };
    // Index 1 picks the profile point with height -12.5; the last number is the survey level.
    r.deepest = { 1, 5, -12.0, -13.0, -12.25 };
    r.closest = { 2, 6, -10.0, -10.5, -11.5 };
    r.actualVolume = 250.5;
    r.sourceId = 4;
    r.time = 1700000000.5;
    r.valueC = 3.0;
    return r;
}

// Builds the id by hand, so types that getItemIds does not list can be asked for too. The lookup
// itself must succeed, which tells a delivered 0.0 from a missing value.
double itemValue(const DredgeResult &r, qint32 itemType)
{
    ItemId id;
    id.firstId = r.toolId;
    id.dataKind = 106;
    id.itemType = itemType;
    ItemValue value;
    EXPECT_TRUE(r.getItemValue(id, value)) << itemType;
    return value.value.toDouble();
}

} // namespace

TEST(DredgeResultTest, SlotsAndStates)
{
    DredgeResult r = sampleResult();
    EXPECT_EQ(r.getKind(), 106);
    EXPECT_EQ(r.getSourceId(), 4);
    EXPECT_EQ(r.getTime(), 1700000000.5);
    EXPECT_EQ(r.getTimeTag(), 1700000000.5);
    const struct
    {
        qint32 status;
        bool active;
        bool three;
    } cases[] = { { 0, false, false }, { 1, true, false }, { 2, true, false }, { 3, false, true } };
    for (const auto &c : cases) {
        r.status = c.status;
        EXPECT_EQ(r.isActive(), c.active) << c.status;
        EXPECT_EQ(r.isStatusThree(), c.three) << c.status;
    }
    r.clear();
    // Zero would name the first profile point, so -1 stands for no point.
    EXPECT_EQ(r.deepest.index, -1);
    EXPECT_TRUE(r.profile.isEmpty());
}

TEST(DredgeResultTest, StreamRoundTripSkipsLocalFields)
{
    const DredgeResult original = sampleResult();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes.left(4), hexBytes("00000002"));
    DredgeResult copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    // Equal bytes cover every streamed field at once, but say nothing of fields that are not
    // streamed; those are checked one by one below.
    EXPECT_EQ(writtenBytes(copy), bytes);
    EXPECT_EQ(copy.statusText, original.statusText);
    EXPECT_EQ(copy.deepest.index, 1);
    EXPECT_EQ(copy.deepest.aux, 5);
    EXPECT_EQ(copy.closest.surveyLevel, -11.5);
    ASSERT_EQ(copy.profile.count(), 3u);
    EXPECT_EQ(copy.profile[1].z, -12.5);
    ASSERT_EQ(copy.secondLine.count(), 1u);
    EXPECT_TRUE(copy.name.isEmpty());
    EXPECT_EQ(copy.valueC, 0.0);
    // The dredge type stays on the bus: the stream keeps its version 2 form.
    EXPECT_EQ(copy.dredgeType, 0);

    // Version 1 is read the same way.
    QByteArray versionOne = bytes;
    versionOne[3] = 1;
    ASSERT_TRUE(readFromBytes(copy, versionOne));
    EXPECT_EQ(copy.actualVolume, 250.5);

    QByteArray wrongVersion = bytes;
    wrongVersion[3] = 3;
    EXPECT_FALSE(readFromBytes(copy, wrongVersion));
    // The version 1 read had filled this profile, so the refused read must have emptied it.
    EXPECT_TRUE(copy.profile.isEmpty());
}

TEST(DredgeResultTest, RefusesOversizedPointCount)
{
    QByteArray bytes = writtenBytes(DredgeResult());
    // The empty second line's count is the last field.
    bytes.chop(4);
    QDataStream tail(&bytes, QIODevice::Append);
    // No point data follows the count, so the read has to fail without leaving any points.
    tail << qint32(100000000);
    DredgeResult r;
    EXPECT_FALSE(readFromBytes(r, bytes));
    EXPECT_TRUE(r.secondLine.isEmpty());
}

TEST(DredgeResultTest, ItemValues)
{
    const DredgeResult r = sampleResult();
    std::vector<ItemId> ids;
    ASSERT_TRUE(r.getItemIds(ids));
    // The status text and the volume come first. Type 1203 is not listed, although it is answered
    // when asked for.
    const qint32 order[] = { 1206, 1216, 1200, 1201, 1202, 1204, 1205, 1210, 1211, 1212, 1215 };
    ASSERT_EQ(ids.size(), std::size(order));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, order[i]);
        EXPECT_EQ(ids[i].firstId, 9);
    }
    // Height differences are the point's height minus a level. For the deepest point, 1203 is
    // -12.5 + 12.0 = -0.5, 1204 is -12.5 + 13.0 = 0.5 and 1205 is -12.5 + 12.25 = -0.25. For the
    // closest, 1215 is -11.0 + 11.5 = 0.5.
    const struct
    {
        qint32 itemType;
        double expected;
    } cases[] = { { 1200, 101.0 }, { 1201, 201.0 }, { 1202, -12.5 }, { 1203, -0.5 }, { 1204, 0.5 },
        { 1205, -0.25 }, { 1210, 102.0 }, { 1211, 202.0 }, { 1212, -11.0 }, { 1215, 0.5 },
        { 1216, 250.5 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(itemValue(r, c.itemType), c.expected) << c.itemType;

    // The first listed id is type 1206, the status text, which the numeric helper cannot compare.
    ItemId status = ids[0];
    ItemValue value;
    ASSERT_TRUE(r.getItemValue(status, value));
    EXPECT_EQ(value.value, QVariant(QStringLiteral("Dredging")));
    EXPECT_EQ(value.unitCode, 0);

    status.itemType = 1207;
    EXPECT_FALSE(r.getItemValue(status, value));
    EXPECT_FALSE(value.value.isValid());
}

TEST(DredgeResultTest, MissingTargetsAndLevels)
{
    DredgeResult r = sampleResult();
    r.deepest.index = -1;
    // The profile has three points, so 2 is the last valid index.
    r.closest.index = 3; // past the profile's end
    for (qint32 itemType : { 1200, 1201, 1202, 1210, 1211, 1212 })
        EXPECT_EQ(itemValue(r, itemType), 0.0) << itemType;

    r = sampleResult();
    // The largest double marks a missing survey level. Subtracting it would give a huge number, so
    // the difference is reported as 0.0.
    r.deepest.surveyLevel = std::numeric_limits<double>::max();
    r.closest.surveyLevel = std::numeric_limits<double>::max();
    EXPECT_EQ(itemValue(r, 1205), 0.0);
    EXPECT_EQ(itemValue(r, 1215), 0.0);
    // This difference uses another level of the deepest point, so the missing survey level does
    // not affect it.
    EXPECT_DOUBLE_EQ(itemValue(r, 1204), 0.5);
}
