/*
 * Exercises an anchor container through its change times, binary stream, item values and INI file.
 * Most tests start from a shared sample of two anchors whose coordinates give round distances. The
 * tests for damaged input alter valid bytes or write a file by hand, then check both what the load
 * returns and which anchors the container holds afterwards.
 */
#include "data/results/AnchorStatusContainer.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include "testing/FullDisk.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

// The three times differ by one second each, with the fairlead's the latest at changeTime + 1. The
// anchor lies 300 in X and 400 in Y from the fairlead, a 3-4-5 triangle that the range and bearing
// checks rely on.
AnchorStatus makeAnchor(qint32 id, const QString &name, qint32 state, double changeTime)
{
    AnchorStatus a;
    a.name = name;
    a.anchorId = id;
    a.valueA = 1;
    a.valueB = 2;
    a.valueC = 3;
    a.pickerName = QStringLiteral("Tug ") + QString::number(id);
    a.stateChangeTime = changeTime;
    a.state = state;
    a.fairleadPosChangeTime = changeTime + 1.0;
    a.fairleadX = 1000.0;
    a.fairleadY = 2000.0;
    a.fairleadZ = -1.0;
    a.anchorPosChangeTime = changeTime - 1.0;
    a.anchorX = 1300.0;
    a.anchorY = 2400.0;
    a.anchorZ = -20.0;
    a.values = { 4.0, 5.0, 6.0 };
    return a;
}

AnchorStatusContainer sampleContainer()
{
    AnchorStatusContainer c;
    c.time = 1700000005.0;
    c.anchors = { makeAnchor(7, QStringLiteral("PS Fwd"), 100, 1700000000.0),
        makeAnchor(8, QStringLiteral("SB Aft"), 3, 1700000010.0) };
    c.updateLatestChangeTime();
    return c;
}

// The expectation sits in here, so a refused lookup is reported with its item type even though the
// caller sees only the value.
ItemValue valueOf(const AnchorStatusContainer &c, qint32 anchorId, qint32 itemType)
{
    ItemId id;
    id.firstId = anchorId;
    id.dataKind = 109;
    id.itemType = itemType;
    ItemValue value;
    EXPECT_TRUE(c.getItemValue(id, value)) << itemType;
    return value;
}

} // namespace

TEST(AnchorStatusContainerTest, SlotsAndLatestChangeTime)
{
    AnchorStatusContainer c = sampleContainer();
    EXPECT_EQ(c.getKind(), 109);
    // The latest time is the fairlead time of anchor 8, 1700000010 + 1. It differs from the
    // container's own time, 1700000005, so the checks below can tell which of the two each getter
    // returns.
    EXPECT_EQ(c.latestChangeTime, 1700000011.0);
    EXPECT_EQ(c.getTime(), 1700000011.0);
    EXPECT_EQ(c.getDecodedTime(), 1700000011.0);
    EXPECT_EQ(c.getTimeTag(), 1700000005.0);
    ASSERT_NE(c.findAnchor(8), nullptr);
    EXPECT_EQ(c.findAnchor(8)->name, QStringLiteral("SB Aft"));
    EXPECT_EQ(c.findAnchor(9), nullptr);
    c.anchors.clear();
    c.updateLatestChangeTime();
    // Without anchors the latest time falls back to 0 instead of keeping the old maximum.
    EXPECT_EQ(c.latestChangeTime, 0.0);
    c.clear();
    EXPECT_EQ(c.time, 0.0);
}

TEST(AnchorStatusContainerTest, StreamRoundTripAndBadVersion)
{
    const AnchorStatusContainer original = sampleContainer();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    AnchorStatusContainer copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    // Writing the copy again and comparing bytes covers every streamed field at once; the checks
    // below name a few of them.
    EXPECT_EQ(writtenBytes(copy), bytes);
    ASSERT_EQ(copy.anchors.size(), 2u);
    EXPECT_EQ(copy.anchors[1].pickerName, QStringLiteral("Tug 8"));
    EXPECT_EQ(copy.anchors[1].values, original.anchors[1].values);
    EXPECT_EQ(copy.anchors[0].valueC, 3);

    QByteArray wrongVersion = bytes;
    // In QDataStream's default big-endian order, byte 3 is the low byte of a leading 32-bit
    // version.
    wrongVersion[3] = 2;
    EXPECT_FALSE(readFromBytes(copy, wrongVersion));
    // The copy still held two anchors from the good read, so this shows that a refused read also
    // empties the container.
    EXPECT_TRUE(copy.anchors.empty());

    QByteArray hugeCount = writtenBytes(AnchorStatusContainer());
    // An empty container's stream ends in its 4-byte anchor count, which becomes 2147483647 here
    // with no anchor data behind it.
    hugeCount.replace(hugeCount.size() - 4, 4, hexBytes("7fffffff"));
    EXPECT_FALSE(readFromBytes(copy, hugeCount));
    EXPECT_TRUE(copy.anchors.empty());
}

TEST(AnchorStatusContainerTest, ItemValues)
{
    AnchorStatusContainer c = sampleContainer();
    std::vector<ItemId> ids;
    ASSERT_TRUE(c.getItemIds(ids));
    // Two anchors with seven item types each, listed anchor by anchor, so index 7 is the first
    // item of the second anchor.
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids[0].itemType, 1600);
    EXPECT_EQ(ids[6].itemType, 1606);
    EXPECT_EQ(ids[7].firstId, 8);
    EXPECT_EQ(ids[7].itemType, 1600);

    EXPECT_EQ(valueOf(c, 7, 1600).value, QVariant(100));
    EXPECT_EQ(valueOf(c, 7, 1601).value, QVariant(QStringLiteral("Dropped")));
    // The text for state 3 includes the anchor's own pickerName, unlike the fixed texts for states
    // 100 and 0.
    EXPECT_EQ(valueOf(c, 8, 1601).value, QVariant(QStringLiteral("Picked By Tug 8")));
    c.anchors[0].state = 0;
    EXPECT_EQ(valueOf(c, 7, 1601).value, QVariant(QStringLiteral("Racked")));
    // Fairlead to anchor is (300, 400): 500 m at atan2(300, 400) = 36.8698976 degrees.
    const ItemValue range = valueOf(c, 7, 1602);
    EXPECT_NEAR(range.value.toDouble(), 500.0, 1e-9);
    EXPECT_EQ(range.unitCode, 50);
    const ItemValue bearing = valueOf(c, 7, 1603);
    EXPECT_NEAR(bearing.value.toDouble(), 36.86989764584402, 1e-9);
    EXPECT_EQ(bearing.unitCode, 300);
    c.anchors[0].anchorX = 700.0;
    c.anchors[0].anchorY = 1600.0;
    // The anchor is now at (-300, -400) from the fairlead, the opposite direction: 36.87 + 180 =
    // 216.87 degrees. An arctangent of the plain ratio could not tell the two apart.
    EXPECT_NEAR(valueOf(c, 7, 1603).value.toDouble(), 216.86989764584402, 1e-9);
    EXPECT_EQ(valueOf(c, 7, 1604).value, QVariant(700.0));
    EXPECT_EQ(valueOf(c, 7, 1605).value, QVariant(1600.0));
    EXPECT_EQ(valueOf(c, 7, 1606).value, QVariant(-20.0));

    // Starts out filled, so the check for an invalid value proves that the call emptied it.
    ItemValue untouched(QByteArray("X1"), 5, 7, 42);
    ItemId unknown = ids[0];
    unknown.itemType = 1607;
    // A known anchor with an unknown item type succeeds with an empty value, whereas an unknown
    // anchor fails.
    EXPECT_TRUE(c.getItemValue(unknown, untouched));
    EXPECT_FALSE(untouched.value.isValid());
    unknown.firstId = 99;
    EXPECT_FALSE(c.getItemValue(unknown, untouched));
    EXPECT_FALSE(AnchorStatusContainer().getItemValue(ids[0], untouched));
}

TEST(AnchorStatusContainerTest, IniFileRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("anchors.ini"));
    const AnchorStatusContainer original = sampleContainer();
    original.saveAnchorStatus(path);

    AnchorStatusContainer loaded;
    ASSERT_TRUE(loaded.loadAnchorStatus(path));
    ASSERT_EQ(loaded.anchors.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const AnchorStatus &a = loaded.anchors[i];
        const AnchorStatus &b = original.anchors[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.state, b.state);
        EXPECT_EQ(a.pickerName, b.pickerName);
        EXPECT_EQ(a.stateChangeTime, b.stateChangeTime);
        EXPECT_EQ(a.fairleadPosChangeTime, b.fairleadPosChangeTime);
        EXPECT_EQ(a.anchorPosChangeTime, b.anchorPosChangeTime);
        EXPECT_EQ(a.fairleadX, b.fairleadX);
        EXPECT_EQ(a.fairleadY, b.fairleadY);
        EXPECT_EQ(a.fairleadZ, b.fairleadZ);
        EXPECT_EQ(a.anchorX, b.anchorX);
        EXPECT_EQ(a.anchorY, b.anchorY);
        EXPECT_EQ(a.anchorZ, b.anchorZ);
        // The ids and the extra values do not come back from the INI file: the sample had 7 and 8
        // as ids, 1 as valueA and 6.0 as the third value, and the loaded anchors show defaults.
        EXPECT_EQ(a.anchorId, 0);
        EXPECT_EQ(a.valueA, 0);
        EXPECT_EQ(a.values[2], 0.0);
    }

    EXPECT_FALSE(loaded.loadAnchorStatus(dir.filePath(QStringLiteral("missing.ini"))));
    // A failed load drops the two anchors loaded before it.
    EXPECT_TRUE(loaded.anchors.empty());
}

TEST(AnchorStatusContainerTest, ASaveOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    AnchorStatusContainer c;
    // Twenty anchors make the file longer than one DiskPage, which is checked on the saved bytes
    // below.
    for (int i = 1; i <= 20; ++i)
        c.anchors.push_back(makeAnchor(i, QStringLiteral("Anchor %1").arg(i), 3, 1700000000.0 + i));
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) { return c.saveAnchorStatus(path, reason); },
        QStringLiteral("TvlAnchorStatus.ini"));
    EXPECT_GT(saved.size(), Tvl::Testing::DiskPage);
    EXPECT_TRUE(saved.contains("[Overall]\nAnchorCount=20\n"));
}

// A damaged anchor count is walked only as far as the file holds anchors: the load returns at
// once with the anchors there.
TEST(AnchorStatusContainerTest, AHugeAnchorCountReadsTheAnchorsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("anchors.ini"));
    sampleContainer().saveAnchorStatus(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Guards the replacement: if the text were absent, replace would change nothing and the test
    // would pass on an undamaged file.
    ASSERT_TRUE(bytes.contains("AnchorCount=2\n"));
    bytes.replace("AnchorCount=2\n", "AnchorCount=2147483647\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    AnchorStatusContainer loaded;
    ASSERT_TRUE(loaded.loadAnchorStatus(path));
    // Two anchors, not a list padded with defaults up to the damaged count.
    ASSERT_EQ(loaded.anchors.size(), 2u);
    EXPECT_EQ(loaded.anchors[1].name, sampleContainer().anchors[1].name);
}

// Anchor groups are read into the places of their numbers: a missing group leaves a default
// anchor in its place, and a group of a huge number (with a huge count) is not walked to.
TEST(AnchorStatusContainerTest, AnchorGroupsAreReadByTheirNumbersUpToTheSetUpsPlaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("anchors.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Group 2 is absent and group 3 present, so reading by number must leave a gap between Bow and
    // Stern.
    file.write("[Overall]\nAnchorCount=2147483647\n\n[Anchor1]\nName=Bow\nState=1\n\n"
               "[Anchor3]\nName=Stern\nState=2\n\n[Anchor2000000000]\nName=Far\nState=3\n");
    file.close();
    // With 4 places the list ends at group 3, the last one found within them, and place 4 is not
    // padded. With 2 places Stern is out of reach and the empty second place is not kept either.
    // With 0 the result equals that for 4, so 0 does not mean that no anchors are read.
    const struct
    {
        std::size_t positions;
        QStringList names;
    } cases[] = {
        { 4, { QStringLiteral("Bow"), QString(), QStringLiteral("Stern") } },
        { 2, { QStringLiteral("Bow") } },
        { 0, { QStringLiteral("Bow"), QString(), QStringLiteral("Stern") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.positions);
        AnchorStatusContainer loaded;
        ASSERT_TRUE(loaded.loadAnchorStatus(path, c.positions));
        QStringList names;
        for (const AnchorStatus &a : loaded.anchors)
            names << a.name;
        // Comparing whole lists checks the number of anchors along with their order, and the empty
        // string stands for the default anchor in place 2.
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(loaded.anchors.front().state, 1);
    }
}
