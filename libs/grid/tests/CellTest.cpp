/*
 * Checks the five kinds of cell that createCell makes, through the common Cell interface. A cell
 * keeps its statistics in a record of raw bytes that it is attached to, so most tests attach one
 * to a zeroed buffer, add values with a mode such as Merge or Overwrite, and read the statistics
 * back. Kinds differ in what their record can hold, and many loops over kinds check that a
 * statistic without storage gets a defined answer. Zeroed bytes stand for an empty cell
 * throughout.
 */
#include "grid/cells/Cell.h"
#include "grid/cells/CellBasic.h"
#include "grid/cells/CellExtended.h"
#include "grid/cells/CellFull.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tvl::Grid;

namespace {

// A zeroed record of the kind with a cell attached to it.
struct Attached
{
    // The cell works directly on the buffer of bytes, so the vector must not be resized
    // afterwards. Copying an Attached would share the cell but duplicate the buffer, and hex() of
    // the copy would no longer follow the cell.
    explicit Attached(int32_t kind)
        : cell(createCell(kind))
        , bytes(static_cast<size_t>(cellByteSize(kind)), 0)
    {
        cell->attach(bytes.data());
    }
    // Gives two digits per byte in memory order, so an untouched record of n bytes reads as 2n
    // zeros.
    QByteArray hex() const
    {
        return QByteArray(bytes.data(), static_cast<int>(bytes.size())).toHex();
    }

    std::shared_ptr<Cell> cell;
    std::vector<char> bytes;
};

} // namespace

TEST(CellTest, KindsSizesAndMasks)
{
    struct Row
    {
        int32_t kind;
        int32_t size;
        int32_t mask;
    };
    for (const Row &row : { Row { 1, 32, 63 }, Row { 2, 8, 17 }, Row { 3, 24, 25 },
             Row { 4, 40, 255 }, Row { 5, 12, 22 } }) {
        auto cell = createCell(row.kind);
        ASSERT_TRUE(cell) << row.kind;
        EXPECT_EQ(cell->byteSize(), row.size) << row.kind;
        EXPECT_EQ(cellByteSize(row.kind), row.size) << row.kind;
        EXPECT_EQ(cell->attributeMask(), row.mask) << row.kind;
    }
    // Valid kinds run from 1 to 5. Outside them createCell gives null and the size is 0, so a
    // caller has to check before attaching.
    EXPECT_FALSE(createCell(0));
    EXPECT_FALSE(createCell(6));
    EXPECT_EQ(cellByteSize(6), 0);
}

TEST(CellTest, FullStatisticsOfThreeValues)
{
    for (int32_t kind : { 1, 4 }) {
        Attached a(kind);
        // Sum 33 and sum of squares 100 + 144 + 121 = 365 give the mean 11 and the deviation
        // below.
        for (double v : { 10.0, 12.0, 11.0 })
            a.cell->add(v, true, 0.0, Merge);
        EXPECT_EQ(a.cell->count(), 3u);
        EXPECT_DOUBLE_EQ(a.cell->mean(), 11.0);
        EXPECT_EQ(a.cell->minimum(), 10.0f);
        EXPECT_EQ(a.cell->maximum(), 12.0f);
        // sqrt(365 / 3 - 121) = sqrt(2 / 3)
        EXPECT_NEAR(a.cell->standardDeviation(), 0.816496580927726, 1e-12);
        EXPECT_NEAR(1.96 * a.cell->standardDeviation(), 1.6003, 5e-5);
    }
}

TEST(CellTest, LightDeviationAndBasicMean)
{
    Attached light(3);
    Attached basic(2);
    for (double v : { 10.0, 12.0, 11.0 }) {
        light.cell->add(v, true, 0.0, Merge);
        basic.cell->add(v, true, 0.0, Merge);
    }
    EXPECT_NEAR(light.cell->standardDeviation(), 0.816496580927726, 1e-12);
    // Kind 3 keeps no extremes and answers with the mean, 11, although 10 was added.
    EXPECT_EQ(light.cell->minimum(), 11.0f);
    EXPECT_EQ(basic.cell->count(), 3u);
    EXPECT_DOUBLE_EQ(basic.cell->mean(), 11.0);
    // The basic kind cannot tell the spread, and gives 0 even for differing values.
    EXPECT_EQ(basic.cell->standardDeviation(), 0.0);
}

TEST(CellTest, OneFullValueRecordBytes)
{
    Attached a(1);
    a.cell->add(10.0, true, 0.0, Merge);
    // Pins the record byte by byte, so a change in field order, width or byte order fails here
    // even if the getters still agree with each other. The pieces join to 64 digits for the 32
    // bytes of kind 1.
    EXPECT_EQ(a.hex(),
        QByteArray("01000000"
                   "00000000"
                   "0000000000002440"
                   "0000000000005940"
                   "00002041"
                   "00002041"));
    EXPECT_EQ(a.cell->standardDeviation(), 0.0);
}

TEST(CellTest, RejectedValues)
{
    Attached full(1);
    full.cell->add(5.0, false, 0.0, Merge);
    EXPECT_EQ(full.cell->rejectedCount(), 1u);
    EXPECT_EQ(full.cell->count(), 0u);
    for (int32_t kind : { 2, 3, 5 }) {
        Attached a(kind);
        a.cell->add(5.0, false, 0.0, Merge);
        // These kinds have no place for a rejected count, so a rejected value must leave the
        // record as it was, all zeros.
        EXPECT_EQ(a.hex(), QByteArray(2 * cellByteSize(kind), '0')) << kind;
    }
}

TEST(CellTest, FillWhenDeeper)
{
    for (int32_t kind : { 1, 2, 3, 4 }) {
        Attached empty(kind);
        // This mode only deepens cells that already have data; an empty one stays empty.
        empty.cell->add(-6.0, true, 0.0, FillWhenDeeper);
        EXPECT_EQ(empty.cell->count(), 0u) << kind;

        Attached a(kind);
        a.cell->add(-5.0, true, 0.0, Merge);
        // Deeper means a smaller value: -4 lies above the mean -5 and is dropped without being
        // counted.
        a.cell->add(-4.0, true, 0.0, FillWhenDeeper);
        EXPECT_EQ(a.cell->count(), 1u) << kind;
        EXPECT_DOUBLE_EQ(a.cell->mean(), -5.0) << kind;
        // An accepted fill adds one to the count and moves the whole cell to the new value.
        // Merging would have given a mean of -5.5 and left the maximum at -5.
        a.cell->add(-6.0, true, 0.0, FillWhenDeeper);
        EXPECT_EQ(a.cell->count(), 2u) << kind;
        EXPECT_DOUBLE_EQ(a.cell->mean(), -6.0) << kind;
        EXPECT_EQ(a.cell->minimum(), -6.0f) << kind;
        EXPECT_EQ(a.cell->maximum(), -6.0f) << kind;
    }
}

TEST(CellTest, FillWhenDeeperLeavesNoSpread)
{
    // 5 and 5 filled with 4: the sum of squares follows the new sum, so the spread is 0.
    for (int32_t kind : { 1, 3, 4 }) {
        Attached a(kind);
        a.cell->add(5.0, true, 0.0, Merge);
        a.cell->add(5.0, true, 0.0, Merge);
        // Count 3 and mean 4 make the sum 12, and the squares must become 3 x 16 = 48, so that 48
        // / 3 - 16 = 0. Adding 16 to the old 50 would give 66 / 3 - 16 = 6, a spread that is not
        // there.
        a.cell->add(4.0, true, 0.0, FillWhenDeeper);
        EXPECT_EQ(a.cell->count(), 3u) << kind;
        EXPECT_DOUBLE_EQ(a.cell->mean(), 4.0) << kind;
        EXPECT_EQ(a.cell->standardDeviation(), 0.0) << kind;
    }
}

TEST(CellTest, AddToMeanAndOverwrite)
{
    Attached a(1);
    a.cell->add(2.0, true, 0.0, Merge);
    a.cell->add(4.0, true, 0.0, Merge);
    a.cell->add(1.0, false, 0.0, Merge);
    // The mean of 2 and 4 is 3, and 3 + 0.5 = 3.5 replaces the content as a single value. The
    // rejected count starts again from 0 as well.
    a.cell->add(0.5, true, 0.0, AddToMean);
    EXPECT_EQ(a.cell->count(), 1u);
    EXPECT_EQ(a.cell->rejectedCount(), 0u);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 3.5);
    a.cell->add(-7.0, true, 0.0, Overwrite);
    EXPECT_DOUBLE_EQ(a.cell->mean(), -7.0);
    EXPECT_EQ(a.cell->minimum(), -7.0f);
    // An unknown mode changes nothing: the 9 is dropped.
    a.cell->add(9.0, true, 0.0, 7);
    EXPECT_DOUBLE_EQ(a.cell->mean(), -7.0);
}

TEST(CellTest, ExtendedTimes)
{
    Attached a(4);
    a.cell->add(1.0, true, 1000.0, Overwrite);
    EXPECT_EQ(a.cell->newestTime(), 1000.0);
    // Only a strictly newer time overwrites, so an equal one keeps the old value. OverwriteIfOlder
    // below is strict in the same way.
    a.cell->add(2.0, true, 1000.0, OverwriteIfNewer);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 1.0);
    // Times are whole seconds: 1000.5 is the same second as 1000.
    a.cell->add(2.0, true, 1000.5, OverwriteIfNewer);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 1.0);
    a.cell->add(3.0, true, 1001.0, OverwriteIfNewer);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 3.0);
    // Overwriting resets both ends of the time range, so the oldest time moves forward from 1000
    // to 1001.
    EXPECT_EQ(a.cell->oldestTime(), 1001.0);

    a.cell->add(4.0, true, 1001.0, OverwriteIfOlder);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 3.0);
    a.cell->add(4.0, true, 999.0, OverwriteIfOlder);
    EXPECT_DOUBLE_EQ(a.cell->mean(), 4.0);

    // Merging widens the range at either end: 999 to 999 becomes 900 to 1200.
    a.cell->add(5.0, true, 1200.0, Merge);
    a.cell->add(6.0, true, 900.0, Merge);
    EXPECT_EQ(a.cell->oldestTime(), 900.0);
    EXPECT_EQ(a.cell->newestTime(), 1200.0);

    Attached full(1);
    full.cell->add(1.0, true, 1000.0, Overwrite);
    // Kind 1 stores no times, so the condition cannot hold the value back: time 5 overwrites
    // although 1000 came before it.
    full.cell->add(2.0, true, 5.0, OverwriteIfNewer);
    EXPECT_DOUBLE_EQ(full.cell->mean(), 2.0);
    EXPECT_EQ(full.cell->newestTime(), 0.0);
}

TEST(CellTest, MergeCells)
{
    Attached a(5);
    Attached b(5);
    b.cell->add(-3.0, true, 0.0, Merge);
    b.cell->add(-1.0, true, 0.0, Merge);
    // The target is empty and its zeros are not data: taken as a value, they would make the
    // maximum 0 instead of -1.
    a.cell->merge(*b.cell);
    EXPECT_EQ(a.cell->minimum(), -3.0f);
    EXPECT_EQ(a.cell->maximum(), -1.0f);
    EXPECT_EQ(a.cell->count(), 2u);

    Attached x(4);
    Attached y(4);
    x.cell->add(1.0, true, 500.0, Merge);
    y.cell->add(3.0, true, 700.0, Merge);
    y.cell->add(-2.0, true, 400.0, Merge);
    // The rejected value carries time 0, which must not pull the oldest time below 400 after the
    // merge.
    y.cell->add(0.0, false, 0.0, Merge);
    x.cell->merge(*y.cell);
    EXPECT_EQ(x.cell->count(), 3u);
    EXPECT_EQ(x.cell->rejectedCount(), 1u);
    // 1 + 3 - 2 = 2 over three accepted values.
    EXPECT_DOUBLE_EQ(x.cell->mean(), 2.0 / 3.0);
    EXPECT_EQ(x.cell->minimum(), -2.0f);
    EXPECT_EQ(x.cell->maximum(), 3.0f);
    EXPECT_EQ(x.cell->oldestTime(), 400.0);
    EXPECT_EQ(x.cell->newestTime(), 700.0);

    // From an empty cell only the rejected count moves.
    Attached z(1);
    z.cell->add(0.0, false, 0.0, Merge);
    Attached w(1);
    w.cell->add(8.0, true, 0.0, Merge);
    w.cell->merge(*z.cell);
    EXPECT_EQ(w.cell->count(), 1u);
    EXPECT_EQ(w.cell->rejectedCount(), 1u);
}

TEST(CellTest, CloneSharesRecordAndClearEmpties)
{
    Attached a(3);
    // A clone is a second view of the same bytes, not a copy of the data: what one adds or clears,
    // the other sees.
    auto copy = a.cell->clone();
    copy->add(4.0, true, 0.0, Merge);
    EXPECT_EQ(a.cell->count(), 1u);
    a.cell->clear();
    EXPECT_EQ(copy->count(), 0u);
    EXPECT_EQ(copy->mean(), 0.0);
}

TEST(CellTest, VarianceRoundingBelowZeroGivesZero)
{
    Attached a(1);
    // In floating point the mean of the squares can come out a hair below the square of the mean,
    // and the root of a negative number is NaN.
    for (int i = 0; i < 3; ++i)
        a.cell->add(0.1, true, 0.0, Merge);
    EXPECT_GE(a.cell->standardDeviation(), 0.0);
    EXPECT_FALSE(std::isnan(a.cell->standardDeviation()));
}

// addAt updates the record it is given as the kind's add does: times kept by the extended kind
// alone, the statistics of the accepted values only.
TEST(CellTest, AddAtUpdatesTheRecordGiven)
{
    for (const int32_t kind : { 1, 2, 3, 4, 5 }) {
        Attached a(kind);
        std::vector<char> record(static_cast<size_t>(cellByteSize(kind)), 0);
        a.cell->addAt(record.data(), -4.0, true, 1000.0, Merge);
        a.cell->addAt(record.data(), -6.0, true, 1200.0, Merge);
        a.cell->addAt(record.data(), -50.0, false, 900.0, Merge);
        // The cell stays attached to the record passed in, which is why the getters below read it
        // and not a.bytes.
        EXPECT_EQ(a.cell->record(), record.data()) << kind;
        EXPECT_EQ(a.cell->count(), 2u) << kind;
        if (kind != 5) { // no mean in the min-max kind
            EXPECT_DOUBLE_EQ(a.cell->mean(), -5.0) << kind;
        }
        if (kind == 1 || kind == 4 || kind == 5) {
            EXPECT_EQ(a.cell->minimum(), -6.0f) << kind;
            EXPECT_EQ(a.cell->maximum(), -4.0f) << kind;
        }
        // Still 1000 and not 900, because the value at time 900 was rejected. Kinds without times
        // answer 0.
        EXPECT_EQ(a.cell->oldestTime(), kind == 4 ? 1000.0 : 0.0) << kind;
        EXPECT_EQ(a.cell->newestTime(), kind == 4 ? 1200.0 : 0.0) << kind;
        // The record the cell was attached to before is left alone.
        EXPECT_EQ(a.hex(), QByteArray(cellByteSize(kind) * 2, '0')) << kind;
    }
}
