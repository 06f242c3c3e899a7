/*
 * Checks the status of an online grid: its getters, its stream form and the seven item values
 * under types 900 to 906. One sample serves all tests. Most values are passed on as stored, but
 * the current size is held in bytes and delivered in MiB. A refused stream version leaves the
 * status empty.
 */
#include "data/results/GridStatus.h"
#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using namespace Tvl::Data::Testing;

namespace {

GridStatus sampleStatus()
{
    GridStatus s;
    s.time = 1700000000.5;
    s.gridFileName = QStringLiteral("online.grd");
    s.cellSize = 0.5;
    s.currentSize = 3145728;
    s.recording = true;
    s.multibeamOverlap = 35.5;
    s.meanHeightDiff = 0.05;
    s.meanHitCount = 8;
    s.coverageSpeed = 12.25;
    return s;
}

} // namespace

TEST(GridStatusTest, Slots)
{
    GridStatus s = sampleStatus();
    EXPECT_EQ(s.getKind(), 105);
    EXPECT_EQ(s.getSourceId(), 0);
    EXPECT_EQ(s.getTime(), 1700000000.5);
    // No separate time tag is set in the sample; the getter answers with the time.
    EXPECT_EQ(s.getTimeTag(), 1700000000.5);
    s.clear();
    EXPECT_EQ(s.currentSize, 0u);
    EXPECT_TRUE(s.gridFileName.isEmpty());
}

TEST(GridStatusTest, StreamRoundTrip)
{
    const GridStatus original = sampleStatus();
    bool ok = false;
    const QByteArray bytes = writtenBytes(original, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(bytes.left(4), hexBytes("00000001"));
    GridStatus copy;
    ASSERT_TRUE(readFromBytes(copy, bytes));
    // Writing the copy again and comparing bytes covers all streamed fields, including those not
    // checked by name below.
    EXPECT_EQ(writtenBytes(copy), bytes);
    EXPECT_EQ(copy.gridFileName, original.gridFileName);
    EXPECT_EQ(copy.currentSize, original.currentSize);
    EXPECT_TRUE(copy.recording);
    EXPECT_EQ(copy.meanHitCount, 8);

    QByteArray wrongVersion = bytes;
    // Byte 3 is the low byte of the version, so this turns version 1 into 2.
    wrongVersion[3] = 2;
    EXPECT_FALSE(readFromBytes(copy, wrongVersion));
    // The copy held the file name from the good read, so the refused one must have cleared it.
    EXPECT_TRUE(copy.gridFileName.isEmpty());
}

TEST(GridStatusTest, ItemValues)
{
    const GridStatus s = sampleStatus();
    std::vector<ItemId> ids;
    ASSERT_TRUE(s.getItemIds(ids));
    ASSERT_EQ(ids.size(), 7u);
    // Listed in type order from 900. The size is 3145728 / (1024 * 1024) = 3.0, a double, while
    // the mean hit count stays an int. The recording flag is not among the items.
    const struct
    {
        QVariant value;
        qint32 unit;
    } expected[] = { { QVariant(0.5), 50 }, { QVariant(QStringLiteral("online.grd")), 0 },
        // 3 145 728 bytes are 3 MiB.
        { QVariant(3.0), 0 }, { QVariant(35.5), 0 }, { QVariant(0.05), 50 }, { QVariant(8), 0 },
        { QVariant(12.25), 0 } };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].itemType, qint32(900 + i));
        EXPECT_EQ(ids[i].dataKind, 105);
        ItemValue value;
        ASSERT_TRUE(s.getItemValue(ids[i], value));
        EXPECT_EQ(value.value, expected[i].value) << i;
        // QVariant may treat 8 and 8.0 as equal, so the type is compared too.
        EXPECT_EQ(value.value.userType(), expected[i].value.userType()) << i;
        EXPECT_EQ(value.unitCode, expected[i].unit) << i;
    }
    ItemId unknown = ids[0];
    // The first type after the last valid one, 906.
    unknown.itemType = 907;
    ItemValue value(QByteArray("X1"), 5, 7, 42);
    EXPECT_FALSE(s.getItemValue(unknown, value));
    EXPECT_FALSE(value.value.isValid());
}
