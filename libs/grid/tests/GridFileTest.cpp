/*
 * Pins the binary grid format byte by byte and the behaviour of GridFile on whole, damaged and
 * unwritable files. Most tests write a grid to memory with written, patch single fields at known
 * offsets with the put helpers, and load the bytes through readInto. A file is a fixed header of
 * 294 bytes plus 100 layer entries of 133 bytes, followed by one record per partition: 92 bytes,
 * then 16384 cells of 32 bytes where the partition has storage. The last tests work on real paths,
 * where an existing file must survive a write that fails or is given up.
 */
#include "grid/GridFile.h"
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "util/ByteWriter.h"
#include "util/IProgress.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "testing/FullDisk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// A failed write is recorded but doesn't stop the test, so the caller may get incomplete bytes.
QByteArray written(Grid &grid)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    GridFile file(grid);
    EXPECT_TRUE(file.write(buffer)) << file.errorString().toStdString();
    return buffer.data();
}

// QBuffer wants an array it may modify, hence the copy; the caller's bytes stay as they are for
// further use.
bool readInto(Grid &grid, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    GridFile file(grid);
    return file.read(buffer);
}

// Gives two lower-case digits per byte, so 16 zero bytes compare with 32 zeros. A range past the
// end comes back shorter and fails the comparison instead of reading outside the array.
QByteArray hexAt(const QByteArray &bytes, int offset, int size)
{
    return bytes.mid(offset, size).toHex();
}

// The writer works on the caller's array, which therefore has to outlive it.
Tvl::Util::ByteWriter writerAt(QByteArray &bytes, int offset)
{
    Tvl::Util::ByteWriter writer(bytes);
    writer.seek(offset);
    return writer;
}

void putU16(QByteArray &bytes, int offset, quint16 value)
{
    writerAt(bytes, offset).u16(value);
}

void putI32(QByteArray &bytes, int offset, qint32 value)
{
    writerAt(bytes, offset).i32(value);
}

void putF64(QByteArray &bytes, int offset, double value)
{
    writerAt(bytes, offset).f64(value);
}

// Soundings in two partitions of the first layer and one of the intensity layer.
void fillSample(Grid &grid)
{
    // With 1 m cells the partitions start at x = 960, so 1000.3 and 1000.4 share one cell and
    // 900.0 falls in the partition to the west. With the intensity sounding that makes three
    // partitions in all.
    grid.layer(0)->addValue(sounding(1000.3, 2000.7, -5.0));
    grid.layer(0)->addValue(sounding(1000.4, 2000.6, -6.0));
    grid.layer(0)->addValue(sounding(900.0, 2000.0, -7.5));
    grid.layer(3)->addValue(sounding(1000.3, 2000.7, 42.0));
}

// Lets the given number of progress reports pass and cancels on the next. With 1 the first report
// brings the counter to 0 and goes on, the second brings it to -1 and cancels.
class CancelAfter : public Tvl::Util::IProgress
{
public:
    explicit CancelAfter(int calls)
        : m_calls(calls)
    { }
    bool setProgress(int) override { return --m_calls < 0; }
    bool isCancelled() override { return m_calls < 0; }

private:
    // Reports still let through; below zero means cancelled, and isCancelled only looks at it
    // without counting.
    int m_calls;
};

} // namespace

TEST(GridFileTest, HeaderOfAGridWithoutOrigin)
{
    Grid grid;
    const QByteArray bytes = written(grid);
    // 294 + 100 x 133: the header has room for 100 layers however many the grid uses.
    ASSERT_EQ(bytes.size(), 13594);
    EXPECT_EQ(bytes.left(7), QByteArray("TVLGRID"));
    // Numbers are stored low byte first: version 1 here, and 1a350000 below is 0x351a = 13594, the
    // header's own size.
    EXPECT_EQ(hexAt(bytes, 7, 2), QByteArray("0100"));
    EXPECT_EQ(hexAt(bytes, 9, 4), QByteArray("1a350000"));
    EXPECT_EQ(hexAt(bytes, 13, 4), QByteArray("00000000"));
    EXPECT_EQ(bytes.at(17), '\0');
    // Without an origin the flag at 17 is 0 and both coordinates are written as zero, not as the
    // value the grid holds in memory.
    EXPECT_EQ(hexAt(bytes, 18, 16), QByteArray(32, '0'));
    EXPECT_EQ(hexAt(bytes, 34, 8), QByteArray("000000000000f03f"));
    EXPECT_EQ(hexAt(bytes, 42, 8), QByteArray("8000000080000000"));
    EXPECT_EQ(hexAt(bytes, 50, 8), QByteArray("0100000000000000"));
    EXPECT_EQ(hexAt(bytes, 58, 232), QByteArray(464, '0'));
    EXPECT_EQ(hexAt(bytes, 290, 4), QByteArray("04000000"));
    // Entry 0 at 294, entry 3 at 294 + 3 x 133.
    EXPECT_EQ(hexAt(bytes, 294, 5), QByteArray("0285000000"));
    EXPECT_EQ(bytes.mid(299, 8), QByteArray("Default\0", 8));
    // From 103 on an entry holds, after one more byte, the layer kind at 104, the layer number at
    // 105, counted from 1, and the cell kind at 109.
    EXPECT_EQ(hexAt(bytes, 294 + 103, 30),
        QByteArray("0000"
                   "01000000"
                   "01000000"
                   "00000000"
                   "00000000000000000000000000000000"));
    EXPECT_EQ(bytes.mid(294 + 3 * 133 + 5, 10), QByteArray("Intensity\0", 10));
    EXPECT_EQ(hexAt(bytes, 294 + 3 * 133 + 103, 10), QByteArray("00030400000002000000"));
    // Unused entries keep their defaults: version 2, size 133, layer kind 4.
    for (int i : { 4, 99 }) {
        const int at = 294 + 133 * i;
        EXPECT_EQ(hexAt(bytes, at, 5), QByteArray("0285000000")) << i;
        EXPECT_EQ(hexAt(bytes, at + 5, 99), QByteArray(198, '0')) << i;
        EXPECT_EQ(bytes.at(at + 104), '\x04') << i;
        EXPECT_EQ(hexAt(bytes, at + 105, 28), QByteArray(56, '0')) << i;
    }

    // The target starts with another cell size, an origin and a sounding, so each check below
    // fails if the read leaves old state behind.
    Grid back(0.25);
    back.layer(0)->addValue(sounding(1.0, 1.0, 1.0));
    ASSERT_TRUE(readInto(back, bytes));
    EXPECT_FALSE(back.hasOrigin());
    EXPECT_EQ(back.cellSize(), 1.0);
    EXPECT_EQ(back.partitionCount(), 0);
}

TEST(GridFileTest, OneSoundingFileAndRecord)
{
    Grid grid;
    grid.layer(0)->addValue(sounding(1000.3, 2000.7, 10.0));
    const QByteArray bytes = written(grid);
    // 13594 + 92 + 16384 x 32: header, one record header and the cells of one partition, filled or
    // not.
    ASSERT_EQ(bytes.size(), 537974);
    EXPECT_EQ(bytes.at(17), '\x01');
    EXPECT_EQ(hexAt(bytes, 18, 16), QByteArray("0000000000009040000000000000a040")); // 1024, 2048
    EXPECT_EQ(hexAt(bytes, 294 + 113, 4), QByteArray("01000000"));
    const int at = 13594;
    // After version and header size come 524288 bytes of cells, 16384 cells, 32 bytes per cell,
    // column 0, row 0 and layer number 1.
    EXPECT_EQ(hexAt(bytes, at, 28),
        QByteArray("01"
                   "5c000000"
                   "00000800"
                   "00400000"
                   "20000000"
                   "00000000"
                   "00000000"
                   "0100"
                   "00"));
    EXPECT_EQ(hexAt(bytes, at + 28, 24),
        QByteArray("0000000000009040"
                   "000000000000a040"
                   "000000000000f03f"));
    EXPECT_EQ(hexAt(bytes, at + 52, 40), QByteArray(80, '0'));
    // Cell (40, 16) at position 40 + 128 x 16.
    const int cellAt = at + 92 + 32 * (40 + 128 * 16);
    // Count 1, rejected 0, then 10 and its square 100 as doubles, and minimum and maximum as
    // floats.
    EXPECT_EQ(hexAt(bytes, cellAt, 32),
        QByteArray("01000000"
                   "00000000"
                   "0000000000002440"
                   "0000000000005940"
                   "00002041"
                   "00002041"));
}

TEST(GridFileTest, RoundTripKeepsCellsAndLayers)
{
    Grid grid(0.5);
    grid.setLayerCount(6);
    grid.layer(5)->setName(QStringLiteral("Sixth"));
    grid.layer(5)->setCellKind(CellKindExtended);
    grid.layer(5)->setVisible(false);
    // Longer than the file keeps: 60 letters go out and 49 come back.
    grid.layer(4)->setName(QString(60, QLatin1Char('n')));
    fillSample(grid);
    grid.layer(5)->addValue(sounding(990.0, 1990.0, 3.0));
    // Creates a partition that gets a flag but no cells, to see that the flag doesn't depend on
    // storage.
    grid.layer(4)->partitionAtIndex(3, -2)->setFlag(7);
    const QByteArray bytes = written(grid);

    Grid back;
    ASSERT_TRUE(readInto(back, bytes));
    ASSERT_EQ(back.layerCount(), 6);
    EXPECT_EQ(back.cellSize(), 0.5);
    EXPECT_EQ(back.centre().x, grid.centre().x);
    EXPECT_EQ(back.centre().y, grid.centre().y);
    EXPECT_EQ(back.layerName(4), QString(49, QLatin1Char('n')));
    EXPECT_EQ(back.layerName(5), QStringLiteral("Sixth"));
    EXPECT_FALSE(back.layer(5)->isVisible());
    EXPECT_EQ(back.layer(5)->layerKind(), LayerUserDefined);
    EXPECT_EQ(back.layer(5)->cellKind(), CellKindExtended);
    EXPECT_EQ(back.layer(2)->cellKind(), CellKindLight);
    for (int32_t i = 0; i < 6; ++i) {
        const auto &mine = grid.layer(i)->partitions();
        const auto &theirs = back.layer(i)->partitions();
        // Both maps are walked with one end test, so equal sizes have to be certain first.
        ASSERT_EQ(mine.size(), theirs.size()) << i;
        for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b) {
            EXPECT_TRUE(a->first == b->first);
            EXPECT_EQ(a->second->storage(), b->second->storage());
            EXPECT_EQ(a->second->flag(), b->second->flag());
            EXPECT_EQ(a->second->extent(), b->second->extent());
        }
    }
    // The partition never touched went out without storage and came back so.
    const Partition *bare = back.layer(4)->findPartition(3, -2);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->hasStorage());
    EXPECT_EQ(bare->flag(), 7);
    // Writing what was read must give the same bytes, which also covers fields not compared one by
    // one above.
    EXPECT_EQ(written(back), bytes);
}

// A wrong version or a wrong signature is refused before the grid is touched, so its three
// partitions stay. Damage further on in the header resets the grid instead.
TEST(GridFileTest, NewerVersionLeavesTheGrid)
{
    Grid source;
    QByteArray bytes = written(source);
    bytes[7] = 2;
    Grid grid;
    fillSample(grid);
    GridFile file(grid);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(file.read(buffer));
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_TRUE(grid.hasOrigin());
    EXPECT_EQ(grid.partitionCount(), 3);
    bytes[7] = 1;
    bytes[0] = 'X';
    EXPECT_FALSE(readInto(grid, bytes));
    EXPECT_EQ(grid.partitionCount(), 3);
}

TEST(GridFileTest, CutFileKeepsEarlierPartitions)
{
    Grid grid;
    fillSample(grid);
    const QByteArray bytes = written(grid);
    const int record = 92 + 16384 * 32;
    // The first cut falls inside the second record's header, the second inside its cells. In both
    // cases only the complete first partition may remain, with its cells intact.
    for (int cut : { 13594 + record + 50, 13594 + record + 92 + 1000 }) {
        Grid back;
        EXPECT_FALSE(readInto(back, bytes.left(cut))) << cut;
        EXPECT_EQ(back.partitionCount(), 1) << cut;
        EXPECT_EQ(back.layer(0)->partitions().begin()->second->storage(),
            grid.layer(0)->partitions().begin()->second->storage());
    }
    Grid back;
    // Shorter than the header, so not even the layer entries are complete.
    EXPECT_FALSE(readInto(back, bytes.left(13000)));
}

// Spoils one header field at a time in otherwise good bytes. A refused header must leave a grid
// without origin and partitions and with the four default layers.
TEST(GridFileTest, UnsoundHeadersAreRefusedAndResetTheGrid)
{
    Grid source;
    source.layer(0)->addValue(sounding(10.0, 10.0, 1.0));
    const QByteArray good = written(source);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *what;
        // A std::function can hold both the plain lambdas and those that capture nan or inf.
        std::function<void(QByteArray &)> spoil;
    };
    // Values sit just outside what is accepted: 101 layers for 100 entries, layer number 5 in a
    // grid of four, cell kinds 0 and 6 around 1 to 5. The last case fills the whole 98-byte name
    // field and so leaves no terminating zero.
    const Case cases[] = {
        { "101 layers", [](QByteArray &b) { putI32(b, 290, 101); } },
        { "negative layer count", [](QByteArray &b) { putI32(b, 290, -1); } },
        { "layer number 0", [](QByteArray &b) { putI32(b, 294 + 105, 0); } },
        { "layer number 5", [](QByteArray &b) { putI32(b, 294 + 133 + 105, 5); } },
        { "cell kind 0", [](QByteArray &b) { putI32(b, 294 + 109, 0); } },
        { "cell kind 6", [](QByteArray &b) { putI32(b, 294 + 133 + 109, 6); } },
        { "layer kind 9", [](QByteArray &b) { b[294 + 104] = 9; } },
        { "cell size 0", [](QByteArray &b) { putF64(b, 34, 0.0); } },
        { "cell size -1", [](QByteArray &b) { putF64(b, 34, -1.0); } },
        { "cell size NaN", [nan](QByteArray &b) { putF64(b, 34, nan); } },
        { "cell size inf", [inf](QByteArray &b) { putF64(b, 34, inf); } },
        { "origin NaN", [nan](QByteArray &b) { putF64(b, 18, nan); } },
        { "name without zero", [](QByteArray &b) { std::memset(b.data() + 299, 'a', 98); } },
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.spoil(bytes);
        // Cell size, layer count and contents all differ from a new grid's, so the reset to four
        // layers can be told from an untouched target.
        Grid grid(2.0);
        grid.setLayerCount(6);
        fillSample(grid);
        EXPECT_FALSE(readInto(grid, bytes)) << c.what;
        EXPECT_FALSE(grid.hasOrigin()) << c.what;
        EXPECT_EQ(grid.partitionCount(), 0) << c.what;
        EXPECT_EQ(grid.layerCount(), 4) << c.what;
    }
}

// Here the header is good, so the origin it set stays, while the damaged record must add no
// partition.
TEST(GridFileTest, UnsoundRecordsAreRefused)
{
    Grid source;
    source.layer(0)->addValue(sounding(10.0, 10.0, 1.0));
    const QByteArray good = written(source);
    const int at = 13594;
    // The farthest patch is the two-byte layer number at 25 and 26, so 27 bytes of the record have
    // to exist.
    ASSERT_GE(good.size(), at + 27);
    struct Case
    {
        const char *what;
        int offset;
        qint32 value;
    };
    // Sizes must match the layer's cells exactly. With 1 << 28 bytes per cell, 16384 cells come to
    // 2^42 bytes, which wraps to 0 in a 32-bit product and could slip past a check on the product
    // alone.
    const Case cases[] = {
        { "cell count 100", at + 9, 100 },
        { "cell count 32768", at + 9, 32768 },
        { "bytes per cell 8", at + 13, 8 },
        { "bytes per cell 1 << 28", at + 13, 1 << 28 },
        { "column far out", at + 17, 1 << 30 },
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        putI32(bytes, c.offset, c.value);
        Grid grid;
        EXPECT_FALSE(readInto(grid, bytes)) << c.what;
        EXPECT_EQ(grid.partitionCount(), 0) << c.what;
        EXPECT_TRUE(grid.hasOrigin()) << c.what;
    }
    // Layer numbers count from 1, so with four layers 0 and 5 are the nearest values outside.
    for (quint16 number : { 0, 5 }) {
        QByteArray bytes = good;
        putU16(bytes, at + 25, number);
        Grid grid;
        EXPECT_FALSE(readInto(grid, bytes)) << number;
        EXPECT_EQ(grid.partitionCount(), 0) << number;
    }
}

TEST(GridFileTest, OldEntriesGetFourLayersAndKindsByPosition)
{
    Grid source;
    source.setLayerCount(3);
    source.layer(0)->setName(QStringLiteral("A"));
    source.layer(1)->setName(QStringLiteral("B"));
    source.layer(2)->setName(QStringLiteral("C"));
    QByteArray bytes = written(source);
    // Turns the three entries into version 1 ones whose kind byte is 4 throughout. The reader then
    // has to take kinds from the position, giving 0, 1, 2, and add the Intensity layer as the
    // fourth.
    for (int i = 0; i < 3; ++i) {
        bytes[294 + 133 * i] = 1;
        bytes[294 + 133 * i + 104] = 4;
    }
    Grid grid;
    ASSERT_TRUE(readInto(grid, bytes));
    ASSERT_EQ(grid.layerCount(), 4);
    EXPECT_EQ(grid.layerName(2), QStringLiteral("C"));
    EXPECT_EQ(grid.layerName(3), QStringLiteral("Intensity"));
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(grid.layer(i)->layerKind(), i);
    // An old third entry that is visible and empty is hidden.
    EXPECT_FALSE(grid.layer(2)->isVisible());
    EXPECT_TRUE(grid.layer(1)->isVisible());
}

TEST(GridFileTest, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("online.grd"));
    Grid grid;
    fillSample(grid);
    GridFile file(grid);
    ASSERT_TRUE(file.write(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    // A refused or cancelled write leaves the last good file.
    Grid big;
    // One layer more than the header has entries for.
    big.setLayerCount(101);
    GridFile bigFile(big);
    EXPECT_FALSE(bigFile.write(path));
    Grid other;
    other.layer(0)->addValue(sounding(0.0, 0.0, 1.0));
    // The second progress report cancels, when the write is already under way.
    CancelAfter cancel(1);
    EXPECT_FALSE(GridFile(other).write(path, &cancel));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), good);
    f.close();
    // Neither failed write may leave a temporary file beside the good one.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("online.grd") });

    Grid back;
    GridFile reader(back);
    ASSERT_TRUE(reader.readHeaderOnly(path));
    EXPECT_TRUE(back.hasOrigin());
    EXPECT_EQ(back.partitionCount(), 0);
    // The same reader can go on from the header alone to a full read of the same path.
    ASSERT_TRUE(reader.read(path));
    EXPECT_EQ(back.partitionCount(), 3);

    EXPECT_FALSE(reader.read(dir.filePath(QStringLiteral("missing.grd"))));
    EXPECT_FALSE(reader.readHeaderOnly(dir.filePath(QStringLiteral("missing.grd"))));
    // After the failed reads the grid is reset, not left with the three partitions loaded before.
    EXPECT_FALSE(back.hasOrigin());
    EXPECT_EQ(back.layerCount(), 4);
    EXPECT_FALSE(GridFile(grid).write(dir.filePath(QStringLiteral("no/such/folder/x.grd"))));
}

TEST(GridFileTest, OpenAndCloseTheBoundFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("online.grd"));
    // Gives an empty array when the file can't be opened, which then differs from the good
    // contents.
    const auto contents = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    Grid grid;
    fillSample(grid);
    ASSERT_TRUE(GridFile(grid).write(path));
    const QByteArray good = contents();

    // Reading: the header only, the file left at the first partition record.
    Grid back;
    GridFile reader(back, path);
    ASSERT_TRUE(reader.open(true));
    EXPECT_TRUE(reader.isOpen());
    EXPECT_TRUE(back.hasOrigin());
    EXPECT_EQ(back.layerCount(), grid.layerCount());
    EXPECT_EQ(back.partitionCount(), 0);
    // Records can be read from here on without seeking.
    EXPECT_EQ(reader.device()->pos(), GridFile::HeaderSize);
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.device(), nullptr);

    // Writing: the bound file changes only when the open file is closed.
    Grid other;
    other.layer(0)->addValue(sounding(0.0, 0.0, 1.0));
    GridFile writer(other, path);
    ASSERT_TRUE(writer.open(false));
    ASSERT_TRUE(writer.write(*writer.device()));
    // The argument true discards what was written. Closing still succeeds, and the old contents
    // stay.
    EXPECT_TRUE(writer.close(true));
    EXPECT_EQ(contents(), good);
    ASSERT_TRUE(writer.open(false));
    ASSERT_TRUE(writer.write(*writer.device()));
    // Even a complete write stays invisible at the path until close without discarding.
    EXPECT_EQ(contents(), good);
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(contents().size(), GridFile::HeaderSize + GridFile::RecordHeaderSize + 16384 * 32);
    {
        // Leaving the scope without close must drop the partial output too, so the size below is
        // still that of the last full write.
        GridFile abandoned(grid, path);
        ASSERT_TRUE(abandoned.open(false));
        abandoned.device()->write("partial");
    }
    EXPECT_EQ(contents().size(), GridFile::HeaderSize + GridFile::RecordHeaderSize + 16384 * 32);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("online.grd") });

    // Refused headers and missing files open nothing.
    QByteArray newer = good;
    newer[7] = 2;
    const QString newerPath = dir.filePath(QStringLiteral("newer.grd"));
    QFile f(newerPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(newer);
    f.close();
    GridFile refused(back, newerPath);
    EXPECT_FALSE(refused.open(true));
    EXPECT_FALSE(refused.isOpen());
    GridFile missing(back, dir.filePath(QStringLiteral("missing.grd")));
    EXPECT_FALSE(missing.open(true));
    EXPECT_FALSE(missing.isOpen());
    Grid big;
    big.setLayerCount(101);
    GridFile bigFile(big, path);
    // The layer count is refused on opening, before there is a device to write to.
    EXPECT_FALSE(bigFile.open(false));
    EXPECT_FALSE(bigFile.isOpen());
}

// A grid without soundings is its header alone, which a write buffer holds whole until the end.
TEST(GridFileTest, AFullDiskKeepsTheOldFileOrWritesTheNewOneWhole)
{
    Grid empty;
    Grid filled;
    fillSample(filled);
    for (Grid *grid : { &empty, &filled }) {
        GridFile file(*grid);
        Tvl::Testing::saveOverOnFullDisks(
            [&](const QString &path, QString *reason) {
                // The callback may run more than once with one GridFile, so the reason is taken
                // right after the write it belongs to.
                const bool written = file.write(path);
                *reason = file.errorString();
                return written;
            },
            QStringLiteral("online.grd"));
    }
}
