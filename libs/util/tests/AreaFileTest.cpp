#include "util/areas/AreaFile.h"
#include "util/areas/CadObjectCollection.h"
#include "util/IProgress.h"
#include "util/areas/TvlGeometryCollection.h"

#include "ScopedTimeZone.h"
#include "TestFileBytes.h"
#include "testing/TestLines.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Tvl::Util;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Testing::lineOf;

namespace {

GeometryEntry sample(int32_t id, const QString &name, bool selected, QColor color, qint64 msecs,
    std::initializer_list<Point3D> points)
{
    GeometryEntry e;
    e.id = id;
    e.name = name;
    e.selected = selected;
    e.color = color;
    e.time = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    e.line = lineOf(points);
    return e;
}

TvlGeometryCollection twoEntries()
{
    TvlGeometryCollection collection;
    collection.append(sample(3, QStringLiteral("Gr\u00fcn \u00e9t\u00e9"), true,
        QColor(10, 20, 30, 128), 1766000000123, { { 1.5, -2.25, 3.0 }, { 4, 5, 6 } }));
    collection.append(sample(7, QString(), false, QColor(Qt::red), 1000, {}));
    return collection;
}

// Runs a Python program with the arguments; its standard output, or fails the test.
QString runPython(const QString &program, const QStringList &arguments)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3 is not installed";
        return QString();
    }
    QProcess process;
    process.start(python, QStringList { QStringLiteral("-c"), program } + arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// An independent reader of the layout: one line for the header, one per entry.
const char *pythonReader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
magic, version, hsize, zero, psize, rsize, count = struct.unpack_from('<8sBiiiii', data, 0)
assert data[29:65] == bytes(36)
print(magic.hex(), version, hsize, zero, psize, rsize, count)
pos = 65
for _ in range(count):
    ident, sel, secs, npts, argb, nlen, pad = struct.unpack_from('<iBdiIi20s', data, pos)
    assert pad == bytes(20)
    pos += 45
    name = data[pos:pos + nlen].decode('utf-8'); pos += nlen
    pts = [struct.unpack_from('<ddd', data, pos + 24 * i) for i in range(npts)]
    pos += 24 * npts
    print(ident, sel, repr(secs), npts, '%08x' % argb, nlen, repr(name), pts)
print('end', pos == len(data))
)";

// A version 1 file written by Python: a 313-byte record with a 256-byte name field.
const char *pythonVersion1Writer = R"(
import struct, sys
out = open(sys.argv[1], 'wb')
out.write(struct.pack('<8sBiiiii36s', b'TVLPOLY\0', 1, 65, 0, 24, 45, 2, bytes(36)))
for ident, name, sel, secs, pts in ((4, 'first', 1, 100.5, [(1, 2, 3)]),
                                    (9, 'second', 0, 200.0, [(4, 5, 6), (7, 8, 9)])):
    out.write(struct.pack('<i256sBdi40s', ident, name.encode(), sel, secs, len(pts), bytes(40)))
    for p in pts:
        out.write(struct.pack('<ddd', *p))
)";

class StopAfter : public IProgress
{
public:
    explicit StopAfter(int calls)
        : m_calls(calls)
    { }
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return static_cast<int>(values.size()) >= m_calls;
    }
    bool isCancelled() override { return false; }
    std::vector<int> values;

private:
    int m_calls;
};

// Accepts a fixed number of bytes, then refuses every write.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 count) override
    {
        if (count > m_room)
            return -1;
        m_room -= count;
        return count;
    }

private:
    qint64 m_room;
};

class AreaFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

QByteArray header(quint8 version, qint32 count)
{
    QByteArray bytes("TVLPOLY\0", 8);
    bytes.append(char(version));
    for (qint32 value : { 65, 0, 24, 45, count })
        bytes.append(reinterpret_cast<const char *>(&value), 4); // little-endian host
    bytes.append(QByteArray(36, '\0'));
    return bytes;
}

QByteArray recordV2(qint32 id, qint32 points, qint32 nameLength)
{
    char bytes[45] = {};
    memcpy(bytes, &id, 4);
    memcpy(bytes + 13, &points, 4);
    memcpy(bytes + 21, &nameLength, 4);
    return QByteArray(bytes, sizeof bytes);
}

} // namespace

TEST_F(AreaFileTest, RoundTripKeepsEveryField)
{
    const TvlGeometryCollection written = twoEntries();
    ASSERT_TRUE(writeAreaFile(path("a.bin"), written));
    TvlGeometryCollection read;
    read.append(GeometryEntry()); // replaced, not added to
    ASSERT_TRUE(readAreaFile(path("a.bin"), read));
    ASSERT_EQ(read.count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const GeometryEntry &a = written.entries()[i];
        const GeometryEntry &b = read.entries()[i];
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.selected, a.selected);
        EXPECT_EQ(b.color.rgba(), a.color.rgba());
        EXPECT_EQ(b.time.toMSecsSinceEpoch(), a.time.toMSecsSinceEpoch());
        EXPECT_TRUE(b.line.fuzzyEquals(a.line, 0.0));
    }
}

TEST_F(AreaFileTest, RecordsHaveTheLittleEndianLayout)
{
    ASSERT_TRUE(writeAreaFile(path("a.bin"), twoEntries()));
    const QStringList lines = runPython(QString::fromLatin1(pythonReader), { path("a.bin") })
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "54564c504f4c5900 2 65 0 24 45 2");
    EXPECT_EQ(lines[1],
        QStringLiteral("3 1 1766000000.1230001 2 800a141e 11 'Gr\u00fcn \u00e9t\u00e9' "
                       "[(1.5, -2.25, 3.0), (4.0, 5.0, 6.0)]"));
    EXPECT_EQ(lines[2], "7 0 1.0 0 ffff0000 0 '' []");
    EXPECT_EQ(lines[3], "end True");
}

// A line saved without a time (a line's hull or track) holds the same bytes in every time zone.
TEST_F(AreaFileTest, AnEntryWithoutATimeIsWrittenAsTimeZeroInEveryZone)
{
    for (const char *zone : { "UTC", "Europe/Oslo", "America/St_Johns" }) {
        const Testing::ScopedTimeZone inZone(zone);
        TvlGeometryCollection collection;
        GeometryEntry entry;
        entry.line.addPoint(Tvl::Math::Point3D(1.0, 2.0, 3.0));
        collection.append(entry);
        ASSERT_TRUE(writeAreaFile(path("a.bin"), collection));
        const QStringList lines = runPython(QString::fromLatin1(pythonReader), { path("a.bin") })
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << zone;
        EXPECT_EQ(lines[1], "0 0 0.0 1 ffffffff 0 '' [(1.0, 2.0, 3.0)]") << zone;
    }
}

TEST_F(AreaFileTest, LoadDropsTheClosingVertexOfClosedRings)
{
    TvlGeometryCollection collection;
    collection.append(sample(1, QStringLiteral("square"), false, Qt::red, 0,
        { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 0 } }));
    collection.append(sample(
        2, QStringLiteral("open"), false, Qt::red, 0, { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 } }));
    ASSERT_TRUE(collection.saveToFile(path("a.bin")));
    TvlGeometryCollection loaded;
    ASSERT_TRUE(loaded.loadFromFile(path("a.bin")));
    EXPECT_EQ(loaded.entries()[0].line.count(), 4u);
    EXPECT_EQ(loaded.entries()[1].line.count(), 3u);
    EXPECT_EQ(loaded.entries()[1].id, 2);
}

TEST_F(AreaFileTest, LoadKeepsTheNewestUnselectedEntries)
{
    const int count = TvlGeometryCollection::maxUnselected + 2;
    TvlGeometryCollection collection;
    collection.reserve(count);
    // Written newest first, so the order of the file is not the age order.
    for (int i = 0; i < count; ++i)
        collection.append(sample(i + 1, QString(), false, Qt::red, (count - i) * 1000, {}));
    ASSERT_TRUE(collection.saveToFile(path("a.bin")));
    TvlGeometryCollection loaded;
    ASSERT_TRUE(loaded.loadFromFile(path("a.bin")));
    EXPECT_EQ(loaded.count(), std::size_t(TvlGeometryCollection::maxUnselected));
    EXPECT_EQ(loaded.findById(count), nullptr);
    EXPECT_EQ(loaded.findById(count - 1), nullptr);
    EXPECT_NE(loaded.findById(count - 2), nullptr);
    EXPECT_NE(loaded.findById(1), nullptr);
}

TEST_F(AreaFileTest, Version1ReadsYellowAndIsWrittenBackAsVersion2)
{
    runPython(QString::fromLatin1(pythonVersion1Writer), { path("v1.bin") });
    TvlGeometryCollection collection;
    ASSERT_TRUE(readAreaFile(path("v1.bin"), collection));
    ASSERT_EQ(collection.count(), 2u);
    const GeometryEntry &first = collection.entries()[0];
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.name, "first");
    EXPECT_TRUE(first.selected);
    EXPECT_EQ(first.time.toMSecsSinceEpoch(), 100500);
    EXPECT_EQ(first.color, QColor(Qt::yellow));
    EXPECT_EQ(collection.entries()[1].color, QColor(Qt::yellow));
    ASSERT_EQ(collection.entries()[1].line.count(), 2u);
    EXPECT_EQ(collection.entries()[1].line.at(1).z, 9.0);

    ASSERT_TRUE(writeAreaFile(path("v2.bin"), collection));
    const QByteArray bytes = Testing::readBytes(path("v2.bin"));
    ASSERT_GT(bytes.size(), 8);
    EXPECT_EQ(bytes.at(8), 2);
    TvlGeometryCollection again;
    ASSERT_TRUE(readAreaFile(path("v2.bin"), again));
    EXPECT_EQ(again.entries()[1].name, "second");
}

TEST_F(AreaFileTest, FilesWithoutMagicOrHeader)
{
    TvlGeometryCollection collection;
    EXPECT_FALSE(readAreaFile(path("missing.bin"), collection));

    Testing::writeBytes(path("short.bin"), header(2, 0).left(64));
    EXPECT_FALSE(readAreaFile(path("short.bin"), collection));

    QByteArray noMagic = header(2, 0);
    noMagic[0] = 'X';
    Testing::writeBytes(path("zero.bin"), noMagic);
    EXPECT_TRUE(readAreaFile(path("zero.bin"), collection));
    QByteArray counted = header(2, 1) + recordV2(1, 0, 0);
    counted[0] = 'X';
    Testing::writeBytes(path("one.bin"), counted);
    EXPECT_FALSE(readAreaFile(path("one.bin"), collection));
    EXPECT_TRUE(collection.isEmpty());
}

TEST_F(AreaFileTest, SizesThatDoNotFitTheFileAreRefused)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        std::size_t kept;
    } cases[] = {
        { "count beyond the records", header(2, 0x7fffffff) + recordV2(1, 0, 0), 1 },
        { "negative entry count", header(2, -3), 0 },
        { "record cut short", header(2, 1) + recordV2(1, 0, 0).left(44), 0 },
        { "entries missing after a cut point block",
            header(2, 3) + recordV2(1, 0, 0) + recordV2(2, 2, 0) + QByteArray(24, '\0'), 1 },
        { "last point block cut short",
            header(2, 2) + recordV2(1, 1, 0) + QByteArray(24, '\0') + recordV2(2, 2, 4) + "last"
                + QByteArray(24, '\0'),
            1 },
        { "point count beyond the file", header(2, 1) + recordV2(1, 0x7fffffff, 0) + QByteArray(24, '\0'),
            0 },
        { "name beyond the file", header(2, 1) + recordV2(1, 0, 1000) + "abc", 0 },
    };
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TvlGeometryCollection collection;
        EXPECT_FALSE(readAreaFile(buffer, collection, nullptr)) << c.what;
        EXPECT_EQ(collection.count(), c.kept) << c.what;
    }
}

// A whole record with no points to read (a negative count or name length) keeps its entry with
// an empty line, and the read succeeds while the count still matches.
TEST_F(AreaFileTest, EntryWithNoPointsToReadKeepsAnEmptyLine)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        std::size_t entries;
    } cases[] = {
        { "negative point count", header(2, 2) + recordV2(1, 0, 0) + recordV2(2, -1, 0), 2 },
        { "negative name length", header(2, 1) + recordV2(1, 0, -5), 1 },
    };
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TvlGeometryCollection collection;
        EXPECT_TRUE(readAreaFile(buffer, collection, nullptr)) << c.what;
        ASSERT_EQ(collection.count(), c.entries) << c.what;
        EXPECT_TRUE(collection.entries().back().line.isEmpty()) << c.what;
        EXPECT_TRUE(collection.entries().back().name.isEmpty()) << c.what;
    }
}

// A file that ends inside its last area's name or points (a copy or save cut short) is no whole
// file: the read fails and says it is cut, and only the areas before the cut are kept.
TEST_F(AreaFileTest, AFileCutInsideItsLastAreaIsRefusedAsCut)
{
    TvlGeometryCollection written;
    written.append(sample(1, QStringLiteral("first"), false, QColor(Qt::red), 1000,
        { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } }));
    written.append(sample(2, QStringLiteral("last"), true, QColor(Qt::blue), 2000,
        { { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 }, { 11, 21, 31 } }));
    const QString whole = path("whole.bin");
    ASSERT_TRUE(writeAreaFile(whole, written));
    const QByteArray bytes = Testing::readBytes(whole);
    // Header, the first record, its name and three points, the last record; then its name and
    // four points.
    const qint64 lastBody = 65 + 45 + 5 + 3 * 24 + 45;
    ASSERT_EQ(bytes.size(), lastBody + 4 + 4 * 24);
    const QString cut = path("cut.bin");
    for (qint64 size = lastBody; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        Testing::writeBytes(cut, bytes.left(int(size)));
        TvlGeometryCollection read;
        QString error;
        EXPECT_FALSE(read.loadFromFile(cut, &error));
        EXPECT_EQ(error.toStdString(),
            QStringLiteral("it is cut short or damaged: area 2 of the 2 it counts needs %1 bytes "
                           "more than the file holds")
                .arg(bytes.size() - size)
                .toStdString());
        ASSERT_EQ(read.count(), 1u);
        EXPECT_EQ(read.entries().front().name, QStringLiteral("first"));
        EXPECT_EQ(read.entries().front().line.count(), 3u);
        // The readers of a drawing and of a single line refuse it too, their targets untouched.
        CadObjectCollection drawing;
        drawing.objects.resize(1);
        EXPECT_FALSE(readCadObjectsFromAreaFile(cut, drawing));
        EXPECT_EQ(drawing.objects.size(), 1u);
        PolyLine3D line;
        EXPECT_FALSE(loadPolyLineFromAreaFile(cut, line));
        EXPECT_TRUE(line.isEmpty());
    }
    TvlGeometryCollection read;
    EXPECT_TRUE(read.loadFromFile(whole));
    EXPECT_EQ(read.count(), 2u);
}

TEST_F(AreaFileTest, EmptyLineAndEmptyFileAreValid)
{
    QBuffer buffer;
    buffer.setData(header(2, 1) + recordV2(5, 0, 0));
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TvlGeometryCollection collection;
    EXPECT_TRUE(readAreaFile(buffer, collection, nullptr));
    ASSERT_EQ(collection.count(), 1u);
    EXPECT_EQ(collection.entries()[0].id, 5);
    EXPECT_TRUE(collection.entries()[0].line.isEmpty());
}

TEST_F(AreaFileTest, ReadingReportsProgressAndStops)
{
    TvlGeometryCollection written;
    for (int i = 1; i <= 4; ++i)
        written.append(sample(i, QString(), false, Qt::red, 0, {}));
    ASSERT_TRUE(writeAreaFile(path("a.bin"), written));

    StopAfter never(100);
    TvlGeometryCollection read;
    EXPECT_TRUE(readAreaFile(path("a.bin"), read, &never));
    EXPECT_EQ(never.values, (std::vector<int> { 0, 25, 50, 75 }));

    StopAfter second(2);
    EXPECT_FALSE(readAreaFile(path("a.bin"), read, &second));
    EXPECT_EQ(read.count(), 2u);
}

TEST_F(AreaFileTest, StoppedSaveKeepsTheOldFile)
{
    const TvlGeometryCollection first = twoEntries();
    ASSERT_TRUE(writeAreaFile(path("a.bin"), first));
    const QByteArray before = Testing::readBytes(path("a.bin"));

    TvlGeometryCollection more;
    for (int i = 1; i <= 5; ++i)
        more.append(sample(i, QStringLiteral("x"), false, Qt::red, 0, { { 1, 2, 3 } }));
    StopAfter stop(2);
    EXPECT_FALSE(writeAreaFile(path("a.bin"), more, &stop));
    EXPECT_EQ(stop.values, (std::vector<int> { 0, 20 }));
    EXPECT_EQ(Testing::readBytes(path("a.bin")), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { "a.bin" });

    StopAfter never(100);
    EXPECT_TRUE(writeAreaFile(path("a.bin"), more, &never));
    EXPECT_EQ(never.values, (std::vector<int> { 0, 20, 40, 60, 80 }));
    TvlGeometryCollection read;
    EXPECT_TRUE(readAreaFile(path("a.bin"), read));
    EXPECT_EQ(read.count(), 5u);
}

TEST_F(AreaFileTest, WriteErrorsAreReported)
{
    const TvlGeometryCollection collection = twoEntries();
    EXPECT_FALSE(writeAreaFile(path("no/such/folder/a.bin"), collection));
    EXPECT_FALSE(writeAreaFile(m_dir.path(), collection));

    for (qint64 room : { 0, 64, 65, 65 + 45, 65 + 45 + 11 + 47 }) {
        FullDevice device(room);
        EXPECT_FALSE(writeAreaFile(device, collection, nullptr)) << room;
    }
    FullDevice roomy(65 + 45 + 11 + 48 + 45);
    EXPECT_TRUE(writeAreaFile(roomy, collection, nullptr));
}

TEST_F(AreaFileTest, SingleLineExchange)
{
    const PolyLine3D square = lineOf({ { 0, 0, 1 }, { 2, 0, 1 }, { 2, 2, 1 } });
    ASSERT_TRUE(savePolyLineToAreaFile(path("line.bin"), square));
    TvlGeometryCollection collection;
    ASSERT_TRUE(readAreaFile(path("line.bin"), collection));
    ASSERT_EQ(collection.count(), 1u);
    EXPECT_EQ(collection.entries()[0].id, 1);
    EXPECT_FALSE(collection.entries()[0].name.isEmpty());
    EXPECT_TRUE(collection.entries()[0].time.isValid());

    PolyLine3D loaded = lineOf({ { 9, 9, 9 } });
    ASSERT_TRUE(loadPolyLineFromAreaFile(path("line.bin"), loaded));
    EXPECT_TRUE(loaded.fuzzyEquals(square, 0.0));

    ASSERT_TRUE(writeAreaFile(path("empty.bin"), TvlGeometryCollection()));
    EXPECT_FALSE(loadPolyLineFromAreaFile(path("empty.bin"), loaded));
    EXPECT_TRUE(loaded.fuzzyEquals(square, 0.0));
}
