#include "store/Index.h"
#include "store/SpatialIndexFile.h"
#include "util/ByteWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "testing/FullDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

using namespace Tvl;
using Tvl::Sp::Index;
using Tvl::Sp::SpatialTree;
using Tvl::Sp::SpatialValue;

namespace {

Math::OrientedBox2D squareAt(double x, double y, double half)
{
    return Math::OrientedBox2D(Math::Rect2D(x - half, y + half, x + half, y - half));
}

// One ping per (x, y): a 1 m square footprint, the record at position.
SpatialValue ping(double x, double y, uint32_t system, uint64_t position)
{
    SpatialValue value;
    value.record = Sp::sRecord::fromFootprint(squareAt(x, y, 0.5), value.box);
    value.record.systemId = system;
    value.record.position = position;
    value.record.size = 100;
    return value;
}

Data::ESSystemInfoContainer systemsOf(std::initializer_list<int> ids)
{
    Data::ESSystemInfoContainer systems;
    for (const int id : ids)
        systems.addSystemInfo(id, L"Sonar " + std::to_wstring(id), 3);
    return systems;
}

class IndexEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
    }
    int32_t add(const QString &name, double x = 0.0, double y = 0.0,
        const SpatialTree &pings = SpatialTree(), bool saveSpatial = false)
    {
        const Math::OrientedBox2D box = squareAt(x, y, 10.0);
        return index.addFile(index.folder() + QLatin1Char('/') + name, 1, pings, box.boundingRect(),
            box, 5, 45.0, -2.0, 100.0, 200.0, systemsOf({ 1, 2 }), saveSpatial);
    }
    QTemporaryDir folder;
    Index index;
};

} // namespace

TEST_F(IndexEntriesTest, IdsFollowTheLargest)
{
    EXPECT_EQ(Index().addFile(QStringLiteral("/x/a.tvlres"), 1, SpatialTree(), {}, {}, 0, 0, 0, 0,
                  0, {}, false),
        0);
    EXPECT_EQ(add(QStringLiteral("a.tvlres")), 1);
    EXPECT_EQ(add(QStringLiteral("b.tvlres")), 2);
    EXPECT_EQ(add(QStringLiteral("c.tvlres")), 3);
    EXPECT_EQ(index.removeFiles({ index.folder() + QStringLiteral("/c.tvlres") }),
        std::vector<int32_t> { 3 });
    EXPECT_EQ(add(QStringLiteral("d.tvlres")), 3);
    EXPECT_EQ(index.removeFiles({ index.folder() + QStringLiteral("/a.tvlres") }),
        std::vector<int32_t> { 1 });
    EXPECT_EQ(add(QStringLiteral("e.tvlres")), 4);
    EXPECT_EQ(index.find(4)->second.name, L"e.tvlres");
    EXPECT_EQ(index.totalPointCount(), 15);
    EXPECT_EQ(index.meanTransducerHeight(), -2.0);
}

TEST_F(IndexEntriesTest, EntriesSurviveSaveAndLoad)
{
    add(QStringLiteral("line_1.tvlres"), 100.0, 200.0);
    index.setSystemEnabled(2, L"Sonar 2", false);
    index.setGridReferenceSource(L"<Loaded From Mean>");
    ASSERT_TRUE(index.save());
    Index back;
    ASSERT_TRUE(back.load(index.indexFilePath()));
    EXPECT_EQ(back.toBytes(), index.toBytes());
    const Sp::FileEntry &entry = back.find(1)->second;
    EXPECT_EQ(entry.trackHeading, 45.0f);
    EXPECT_EQ(entry.startTime, 100.0);
    EXPECT_EQ(entry.systems.systems().at(2).flags, 1);
    EXPECT_EQ(back.gridReferenceSource(), L"<Loaded From Mean>");
    EXPECT_EQ(back.fileAtPoint(100.0, 200.0), 1);
    EXPECT_EQ(back.projectExtent(), Math::Rect2D(90.0, 210.0, 110.0, 190.0));
}

// A recorded type is kept in the byte after the enabled flag, which the format reserves: an
// entry begins with its type, id, name (64-bit count of UTF-16 units), enabled flag.
TEST_F(IndexEntriesTest, ARecordedTypeIsKeptInTheReservedByte)
{
    const int32_t recorded = add(QStringLiteral("a.all.tvlres"));
    const int32_t plain = add(QStringLiteral("b.gsf.tvlres"));
    EXPECT_FALSE(index.find(recorded)->second.typeRecorded);
    index.recordFileType(recorded, 5);
    index.recordFileType(99, 4);
    ASSERT_TRUE(index.save());
    const QByteArray bytes = index.toBytes();
    for (const auto &[id, flag] : { std::pair<int32_t, char> { recorded, 1 }, { plain, 0 } }) {
        const QString name = QString::fromStdWString(index.find(id)->second.name);
        QByteArray start;
        Util::ByteWriter w(start);
        w.i32(id == recorded ? 5 : 1);
        w.i32(id);
        w.u64(quint64(name.size()));
        for (const QChar c : name)
            w.u16(c.unicode());
        const int at = bytes.indexOf(start);
        ASSERT_GE(at, 0) << id;
        // Enabled, then the recorded flag.
        EXPECT_EQ(bytes.mid(at + start.size(), 2).toHex(),
            flag ? QByteArray("0101") : QByteArray("0100"))
            << id;
    }
    Index back;
    ASSERT_TRUE(back.load(index.indexFilePath()));
    EXPECT_EQ(back.find(recorded)->second.fileType, 5);
    EXPECT_TRUE(back.find(recorded)->second.typeRecorded);
    EXPECT_FALSE(back.find(plain)->second.typeRecorded);
    EXPECT_EQ(back.fileCount(), 2u);
}

TEST_F(IndexEntriesTest, NamesAndPaths)
{
    add(QStringLiteral("Line_01.tvlres.old"));
    add(QStringLiteral("line_01.tvlres"));
    add(QStringLiteral("Line_02.tvlres"));
    EXPECT_EQ(index.findFileByPath(QStringLiteral("/elsewhere/LINE_01.tvlres"))->first, 2);
    EXPECT_EQ(index.findFileByName(QStringLiteral("line_01.tvlres"))->first, 2);
    EXPECT_EQ(index.getFilePath(index.find(3)), index.folder() + QStringLiteral("/Line_02.tvlres"));
    EXPECT_EQ(
        index.spatialIndexPath(index.find(3)), index.folder() + QStringLiteral("/Line_02.spatial"));
    EXPECT_TRUE(index.getFilePath(index.end()).isEmpty());
}

// A name or path finds only the entry of that very file: never one whose name merely begins
// with it ("line1" is not "line10"). Names compare case-sensitively, a path's file name not.
TEST_F(IndexEntriesTest, NamesAndPathsMatchWholeNames)
{
    add(QStringLiteral("line10.tvlres")); // 1
    add(QStringLiteral("line1.tvlres.old")); // 2
    add(QStringLiteral("line1.tvlres")); // 3
    add(QStringLiteral("Line1.tvlres")); // 4
    const int none = 0;
    const struct
    {
        const char *name;
        int byName;
        int byPath;
    } cases[] = {
        { "line1.tvlres", 3, 3 },
        { "Line1.tvlres", 4, 3 },
        { "LINE1.TVLRES", none, 3 },
        { "line1", none, none },
        { "line", none, none },
        { "line1.tvlres.old", 2, 2 },
        { "line10.tvlres", 1, 1 },
        { "line1.tvlres.o", none, none },
        { "", none, none },
        { "none.tvlres", none, none },
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const auto byName = index.findFileByName(name);
        EXPECT_EQ(byName == index.end() ? none : byName->first, c.byName) << c.name;
        const auto byPath = index.findFileByPath(QStringLiteral("/elsewhere/") + name);
        EXPECT_EQ(byPath == index.end() ? none : byPath->first, c.byPath) << c.name;
    }
    // Removing line1 leaves line10 and line1.tvlres.old.
    EXPECT_EQ(index.removeFiles({ index.folder() + QStringLiteral("/line1.tvlres") }),
        std::vector<int32_t> { 3 });
    EXPECT_EQ(index.removeFiles({ index.folder() + QStringLiteral("/line1.tvlres") }),
        std::vector<int32_t> { 4 });
    EXPECT_TRUE(index.removeFiles({ index.folder() + QStringLiteral("/line1") }).empty());
    EXPECT_EQ(index.fileCount(), 2u);
}

TEST_F(IndexEntriesTest, FileQueries)
{
    add(QStringLiteral("a.tvlres"), 0.0, 0.0);
    add(QStringLiteral("b.tvlres"), 15.0, 0.0);
    add(QStringLiteral("c.tvlres"), 100.0, 100.0);
    std::vector<int32_t> ids = index.filesInRect(Math::Rect2D(4.0, 1.0, 6.0, -1.0));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(index.overlappingFiles(1), std::vector<int32_t> { 2 });
    EXPECT_TRUE(index.overlappingFiles(9).empty());
    // A diamond off the corner of a: the boxes meet, the footprints do not; its lower corner
    // (14, 8.34) lies in b.
    const Math::OrientedBox2D diamond(Math::Point3D(14.0, 14.0), 8.0, 8.0, 45.0);
    EXPECT_EQ(index.filesInArea(diamond), std::vector<int32_t> { 2 });

    index.setFileEnabled(2, false);
    EXPECT_FALSE(index.isFileEnabled(2));
    EXPECT_FALSE(index.isFileEnabled(7));
    EXPECT_EQ(index.enabledFileCount(), 2);
    EXPECT_EQ(index.filesInRect(Math::Rect2D(14.0, 1.0, 16.0, -1.0)).size(), 0u);
    EXPECT_EQ(index.fileAtPoint(20.0, 0.0), 2);
    EXPECT_EQ(index.fileAtPoint(500.0, 500.0), -1);
}

TEST_F(IndexEntriesTest, SystemFlags)
{
    add(QStringLiteral("a.tvlres"));
    add(QStringLiteral("b.tvlres"));
    EXPECT_FALSE(index.setSystemEnabled(5, L"Sonar 5", false));
    EXPECT_TRUE(index.isSystemEnabled(1, L"Sonar 1"));
    EXPECT_FALSE(index.isSystemEnabled(1, L"Other"));
    EXPECT_TRUE(index.setSystemEnabled(1, L"Sonar 1", false));
    EXPECT_FALSE(index.isSystemEnabled(1, L"Sonar 1"));
    EXPECT_FALSE(index.setSystemEnabled(1, L"Sonar 1", false));
    EXPECT_TRUE(index.updateSystemFlags({ { 2, L"Sonar 2" } }));
    EXPECT_TRUE(index.isSystemEnabled(1, L"Sonar 1"));
    EXPECT_FALSE(index.isSystemEnabled(2, L"Sonar 2"));
    EXPECT_TRUE(index.setAllSystemsEnabled(true));
    EXPECT_FALSE(index.setAllSystemsEnabled(true));
    EXPECT_EQ(index.getSystemInfo().systems().size(), 2u);

    // A re-import keeps the exclusion of a system that is still there.
    index.setSystemEnabled(2, L"Sonar 2", false);
    ASSERT_TRUE(index.updateFile(
        1, SpatialTree(), {}, squareAt(0, 0, 1), 9, 0, 0, 0, 0, systemsOf({ 2, 3 })));
    const auto &systems = index.find(1)->second.systems.systems();
    EXPECT_EQ(systems.at(2).flags, 1);
    EXPECT_EQ(systems.at(3).flags, 0);
    EXPECT_EQ(systems.count(1), 0u);
    EXPECT_FALSE(index.updateFile(8, SpatialTree(), {}, {}, 0, 0, 0, 0, 0, {}));
}

TEST(sRecordTest, FootprintRoundTrip)
{
    struct Case
    {
        double axis[2][2];
        bool xInv;
        bool yInv;
    };
    const Case cases[] = {
        { { { 1.0, 0.0 }, { 0.0, 1.0 } }, false, false },
        { { { 0.6, 0.8 }, { -0.8, 0.6 } }, true, false },
        { { { 0.6, 0.8 }, { 0.8, -0.6 } }, false, true },
    };
    for (const Case &c : cases) {
        Math::OrientedBoxCore2D core;
        core.center[0] = 1000.0;
        core.center[1] = 2000.0;
        std::copy(&c.axis[0][0], &c.axis[0][0] + 4, &core.axis[0][0]);
        core.extent[0] = 3.0;
        core.extent[1] = 1.5;
        Math::Bounds2D box {};
        const Sp::sRecord record = Sp::sRecord::fromFootprint(Math::OrientedBox2D(core), box);
        EXPECT_EQ(record.m_Rotation.m_bDir2XInv, c.xInv);
        EXPECT_EQ(record.m_Rotation.m_bDir2YInv, c.yInv);
        const Math::OrientedBoxCore2D back = record.footprint(box).toGteBox();
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(back.center[i], core.center[i], 1e-9);
            EXPECT_NEAR(back.extent[i], core.extent[i], 1e-6);
            for (int j = 0; j < 2; ++j)
                EXPECT_NEAR(back.axis[i][j], core.axis[i][j], 1e-7);
        }
    }
}

TEST_F(IndexEntriesTest, PingQueries)
{
    SpatialTree pings;
    for (int i = 0; i < 120; ++i)
        pings.insert(ping(-5.0 + 0.1 * i, 0.0, i % 2 ? 1 : 2, uint64_t(1000 - i)));
    const int32_t first = add(QStringLiteral("a.tvlres"), 0.0, 0.0, pings, true);
    const int32_t second = add(QStringLiteral("b.tvlres"), 0.0, 0.0, pings, true);
    ASSERT_TRUE(QFile::exists(index.folder() + QStringLiteral("/a.spatial")));

    Index loaded;
    ASSERT_TRUE(index.save());
    ASSERT_TRUE(loaded.load(index.indexFilePath()));
    Sp::FileQueryResults result;
    ASSERT_TRUE(loaded.queryPingsInRect(result, Math::Rect2D(-1.0, 1.0, 1.0, -1.0), first));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].fileId, first);
    EXPECT_EQ(result[0].filePath, index.folder() + QStringLiteral("/a.tvlres"));
    // x from -1.5 to 1.5: pings 35 to 65.
    EXPECT_EQ(result[0].values.size(), 31u);
    EXPECT_TRUE(std::is_sorted(result[0].values.begin(), result[0].values.end(),
        [](const SpatialValue &a, const SpatialValue &b) {
            return a.record.position < b.record.position;
        }));

    ASSERT_TRUE(loaded.queryPingsInRect(result, Math::Rect2D(-1.0, 1.0, 1.0, -1.0), -1));
    EXPECT_EQ(result.size(), 2u);
    loaded.setSystemEnabled(2, L"Sonar 2", false);
    ASSERT_TRUE(loaded.queryPingsInRect(result, Math::Rect2D(-1.0, 1.0, 1.0, -1.0), second));
    EXPECT_TRUE(std::all_of(result[0].values.begin(), result[0].values.end(),
        [](const SpatialValue &v) { return v.record.systemId == 1; }));
    // The odd pings 35 to 65.
    EXPECT_EQ(result[0].values.size(), 16u);
    ASSERT_TRUE(loaded.readPingsOfFile(result, second));
    EXPECT_EQ(result[0].values.size(), 60u);
    loaded.setFileEnabled(second, false);
    EXPECT_FALSE(loaded.queryPingsInRect(result, Math::Rect2D(-1.0, 1.0, 1.0, -1.0), second));
    EXPECT_FALSE(loaded.readPingsOfFile(result, second));
    EXPECT_TRUE(result.empty());
}

namespace {

// Position, system and box of each value, in order.
std::vector<std::tuple<uint64_t, uint32_t, double, double, double, double>> keysOf(
    const std::vector<SpatialValue> &values)
{
    std::vector<std::tuple<uint64_t, uint32_t, double, double, double, double>> keys;
    for (const SpatialValue &v : values)
        keys.emplace_back(
            v.record.position, v.record.systemId, v.box[0], v.box[1], v.box[2], v.box[3]);
    return keys;
}

} // namespace

// A file's pings read before its tree is built are those the tree gives: every ping of the
// enabled systems in order of its place, also where places repeat or a box is not finite.
TEST_F(IndexEntriesTest, AFilesPingsAreTheSameBeforeItsTreeIsBuilt)
{
    struct Case
    {
        const char *name;
        std::vector<uint64_t> positions;
        bool infiniteBox;
    };
    const std::vector<Case> cases { { "distinct", { 700, 30, 500, 10, 90, 20, 600 }, false },
        { "repeated", { 40, 30, 40, 10, 30, 20, 40 }, false },
        { "infinite", { 70, 30, 50, 10, 90, 20, 60 }, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpatialTree pings;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            SpatialValue value = ping(double(i), 0.0, i % 3 == 0 ? 2 : 1, c.positions[i]);
            if (c.infiniteBox && i == 2)
                value.box[2] = std::numeric_limits<double>::infinity();
            pings.insert(value);
        }
        const int32_t id = add(QString::fromLatin1(c.name) + QStringLiteral(".tvlres"), 0.0, 0.0,
            pings, true);
        ASSERT_TRUE(index.save());
        // System 2 left out.
        const auto read = [&](bool treeFirst) {
            Index loaded;
            EXPECT_TRUE(loaded.load(index.indexFilePath()));
            loaded.setSystemEnabled(2, L"Sonar 2", false);
            Sp::FileQueryResults result;
            if (treeFirst)
                loaded.queryPingsInRect(result, Math::Rect2D(-1.0, 1.0, 1.0, -1.0), id);
            EXPECT_TRUE(loaded.readPingsOfFile(result, id));
            return result.empty() ? std::vector<SpatialValue>() : result[0].values;
        };
        const std::vector<SpatialValue> withTree = read(true);
        EXPECT_EQ(keysOf(read(false)), keysOf(withTree));
        std::vector<uint64_t> positions;
        for (const SpatialValue &v : withTree)
            positions.push_back(v.record.position);
        std::vector<uint64_t> expected;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            if (i % 3 != 0)
                expected.push_back(c.positions[i]);
        }
        std::sort(expected.begin(), expected.end());
        if (!c.infiniteBox) {
            EXPECT_EQ(positions, expected);
        }
    }
}

TEST_F(IndexEntriesTest, AMissingSpatialFileIsTriedAgain)
{
    SpatialTree pings;
    pings.insert(ping(0.0, 0.0, 1, 0));
    const int32_t id = add(QStringLiteral("a.tvlres"), 0.0, 0.0, SpatialTree(), false);
    const QString spatial = index.folder() + QStringLiteral("/a.spatial");
    Sp::FileQueryResults result;
    EXPECT_FALSE(index.readPingsOfFile(result, id));
    EXPECT_FALSE(index.loadAllSpatialIndexes());
    ASSERT_TRUE(Sp::saveSpatialIndex(pings, spatial));
    ASSERT_TRUE(index.readPingsOfFile(result, id));
    EXPECT_EQ(result[0].values.size(), 1u);
    EXPECT_TRUE(index.loadAllSpatialIndexes());
    // Removing the file drops its spatial file; the point file is not ours to delete.
    QFile point(index.folder() + QStringLiteral("/a.tvlres"));
    ASSERT_TRUE(point.open(QIODevice::WriteOnly));
    point.close();
    index.removeFiles({ point.fileName() });
    EXPECT_FALSE(QFile::exists(spatial));
    EXPECT_TRUE(QFile::exists(point.fileName()));
}

// Where the last record a file's spatial index knows ends: the largest position plus length,
// whatever the order of the records, of an excluded system or a disabled file too; the same from
// the tree in memory, from the spatial file before a query built the tree and from the tree
// built, and from a spatial file of 32-bit positions. None without a spatial file, from a
// damaged one, or for a file of no ping.
TEST_F(IndexEntriesTest, TheEndOfTheLastRecordKnownOfAFile)
{
    std::vector<SpatialValue> values { ping(0.0, 0.0, 1, 700), ping(1.0, 0.0, 2, 2000),
        ping(2.0, 0.0, 1, 300) };
    values[1].record.size = 48;
    const int32_t a = add(QStringLiteral("a.tvlres"), 0.0, 0.0, SpatialTree::packed(values), true);
    const int32_t none = add(QStringLiteral("b.tvlres"));
    const int32_t empty = add(QStringLiteral("c.tvlres"), 0.0, 0.0, SpatialTree(), true);
    const int32_t damaged
        = add(QStringLiteral("d.tvlres"), 0.0, 0.0, SpatialTree::packed(values), true);
    const int32_t old = add(QStringLiteral("e.tvlres"));
    index.setSystemEnabled(2, L"Sonar 2", false);
    index.setFileEnabled(a, false);
    ASSERT_TRUE(index.save());
    EXPECT_EQ(index.knownRecordsEnd(index.find(a)), 2048);
    EXPECT_EQ(index.knownRecordsEnd(index.end()), -1);

    const QString d = index.spatialIndexPath(index.find(damaged));
    ASSERT_TRUE(QFile::resize(d, QFileInfo(d).size() - 3));
    // One ping at 12345 of 100 bytes, its record of the version before 64-bit positions.
    SpatialTree one;
    one.insert(ping(0.0, 0.0, 1, 12345));
    QByteArray bytes = Sp::spatialIndexBytes(one);
    bytes[154] = 0;
    bytes.remove(166, 4);
    QFile e(index.spatialIndexPath(index.find(old)));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    ASSERT_EQ(e.write(bytes), bytes.size());
    e.close();

    Index loaded;
    ASSERT_TRUE(loaded.load(index.indexFilePath()));
    for (const bool built : { false, true }) {
        SCOPED_TRACE(built ? "tree built" : "spatial file");
        if (built)
            loaded.loadAllSpatialIndexes();
        EXPECT_EQ(loaded.knownRecordsEnd(loaded.find(a)), 2048);
        EXPECT_EQ(loaded.knownRecordsEnd(loaded.find(none)), -1);
        EXPECT_EQ(loaded.knownRecordsEnd(loaded.find(empty)), -1);
        EXPECT_EQ(loaded.knownRecordsEnd(loaded.find(damaged)), -1);
        EXPECT_EQ(loaded.knownRecordsEnd(loaded.find(old)), 12445);
    }
}

TEST(SpatialIndexFileTest, TreesOfManyLevelsRoundTrip)
{
    QTemporaryDir folder;
    for (const int count : { 0, 1, 50, 51, 2600 }) {
        SCOPED_TRACE(count);
        SpatialTree tree;
        for (int i = 0; i < count; ++i)
            tree.insert(ping(i % 97, i / 97, uint32_t(i % 3), uint64_t(i) * 5000000000ull));
        const QString path = folder.filePath(QStringLiteral("t.spatial"));
        ASSERT_TRUE(Sp::saveSpatialIndex(tree, path));
        SpatialTree back;
        ASSERT_TRUE(Sp::loadSpatialIndex(back, path));
        ASSERT_EQ(back.size(), std::size_t(count));
        std::vector<SpatialValue> values = back.values();
        std::sort(values.begin(), values.end(), [](const SpatialValue &a, const SpatialValue &b) {
            return a.record.position < b.record.position;
        });
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(values[std::size_t(i)].record.position, uint64_t(i) * 5000000000ull);
            EXPECT_EQ(values[std::size_t(i)].box[0], (i % 97) - 0.5);
        }
    }
}

TEST(SpatialIndexFileTest, LayoutOfOnePing)
{
    SpatialTree tree;
    tree.insert(ping(10.0, 20.0, 7, 12345));
    const QByteArray bytes = Sp::spatialIndexBytes(tree);
    // Header 40, tree info 5, parameters 32 + 5, count and leaf level 16, the leaf's count 8,
    // the pair, box and point infos 15, four coordinates 32, the record's info 5 and body 34.
    ASSERT_EQ(bytes.size(), 40 + 5 + 37 + 16 + 8 + 15 + 32 + 5 + 34);
    EXPECT_EQ(bytes.mid(40, 5).toHex(), QByteArray("0000000000"));
    EXPECT_EQ(bytes.mid(45, 32).toHex(),
        QByteArray("3200000000000000"
                   "0100000000000000"
                   "0f00000000000000"
                   "2000000000000000"));
    EXPECT_EQ(bytes.mid(82, 16).toHex(),
        QByteArray("0100000000000000"
                   "0000000000000000"));
    EXPECT_EQ(bytes.mid(153, 5).toHex(), QByteArray("0001000000"));
    EXPECT_EQ(bytes.mid(158, 4).toHex(), QByteArray("07000000"));

    // A version-0 record keeps a 32-bit position.
    QByteArray old = bytes;
    old[154] = 0;
    old.remove(162 + 4, 4);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.spatial"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    SpatialTree back;
    ASSERT_TRUE(Sp::loadSpatialIndex(back, path));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.values()[0].record.position, 12345u);
    EXPECT_EQ(back.values()[0].record.size, 100u);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.left(bytes.size() - 3));
    file.close();
    EXPECT_FALSE(Sp::loadSpatialIndex(back, path));
    EXPECT_TRUE(back.empty());
}

// A file's pings read straight from its spatial file, before any query built its tree, are
// those the tree gives: each ping whose box meets the plane (an inverted box, one of NaN, one
// as large as the plane; not one at infinity), in order of their records, a ping of an
// excluded system left out, two pings at one record both kept; and again once a query has
// built the tree. A damaged spatial file gives none.
TEST_F(IndexEntriesTest, PingsOfAFileReadWithoutItsTreeAreThoseOfTheTree)
{
    const double largest = std::numeric_limits<double>::max();
    std::vector<SpatialValue> values;
    for (int i = 0; i < 60; ++i)
        values.push_back(ping(0.1 * i, 0.0, 1, uint64_t(600 - 10 * i)));
    values[3].record.systemId = 2;
    values[4].box[0] = std::nan("");
    values[5].box = { 5.0, 5.0, 3.0, 3.0 };
    values[6].box = { -largest, -largest, largest, largest };
    values[7].box = { std::numeric_limits<double>::infinity(), 0.0, 1.0, 1.0 };
    std::vector<SpatialValue> twoAtOne = values;
    twoAtOne[9].record.position = twoAtOne[8].record.position;
    add(QStringLiteral("a.tvlres"), 0.0, 0.0, SpatialTree::packed(values), true);
    add(QStringLiteral("b.tvlres"), 0.0, 0.0, SpatialTree::packed(twoAtOne), true);
    add(QStringLiteral("c.tvlres"), 0.0, 0.0, SpatialTree::packed(values), true);
    ASSERT_TRUE(index.save());
    QFile damaged(index.folder() + QStringLiteral("/c.spatial"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.resize(damaged.size() - 30));
    damaged.close();

    // Positions 600 down to 10 by tens; 530 lies at infinity.
    std::vector<uint64_t> all;
    for (int i = 59; i >= 0; --i)
        if (i != 7)
            all.push_back(uint64_t(600 - 10 * i));
    std::vector<uint64_t> withoutSystem2 = all;
    withoutSystem2.erase(std::find(withoutSystem2.begin(), withoutSystem2.end(), 570u));
    std::vector<uint64_t> twice = all;
    twice.insert(std::find(twice.begin(), twice.end(), 520u), 520u);
    twice.erase(std::find(twice.begin(), twice.end(), 510u));
    const auto positions = [](Index &in, int32_t id) {
        Sp::FileQueryResults result;
        std::vector<uint64_t> found;
        if (in.readPingsOfFile(result, id))
            for (const SpatialValue &v : result.at(0).values)
                found.push_back(v.record.position);
        return found;
    };
    for (const bool treeBuilt : { false, true }) {
        Index loaded;
        ASSERT_TRUE(loaded.load(index.indexFilePath()));
        if (treeBuilt) {
            Sp::FileQueryResults result;
            for (const int32_t id : { 1, 2 })
                ASSERT_TRUE(loaded.queryPingsInRect(result, Math::Rect2D(0.0, 1.0, 1.0, 0.0), id));
        }
        EXPECT_EQ(positions(loaded, 1), all) << treeBuilt;
        EXPECT_EQ(positions(loaded, 2), twice) << treeBuilt;
        EXPECT_TRUE(positions(loaded, 3).empty()) << treeBuilt;
        loaded.setSystemEnabled(2, L"Sonar 2", false);
        EXPECT_EQ(positions(loaded, 1), withoutSystem2) << treeBuilt;
    }
}

TEST(SpatialIndexFileTest, AFullDiskKeepsTheOldFileOrWritesTheNewOneWhole)
{
    SpatialTree pings;
    for (int i = 0; i < 300; ++i)
        pings.insert(ping(double(i), 0.0, 1, uint64_t(i) * 100));
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) {
            return Sp::saveSpatialIndex(pings, path, reason);
        },
        QStringLiteral("a.spatial"));
    EXPECT_GT(saved.size(), 4096);
}

// On a disk that tells cases apart two lines may differ in the case of their names alone: a
// save put together with another instance's keeps both, each with what its own side did.
TEST_F(IndexEntriesTest, LinesWhoseNamesDifferInCaseAloneStayTwoInAMerge)
{
    add(QStringLiteral("Line1.tvlres"));
    add(QStringLiteral("line1.tvlres"));
    ASSERT_TRUE(index.save());
    Index there;
    ASSERT_TRUE(there.load(index.indexFilePath()));
    there.setFileEnabled(1, false);
    ASSERT_EQ(there.addFile(index.folder() + QStringLiteral("/c.tvlres"), 1, SpatialTree(), {}, {},
                  5, 0, 0, 0, 0, {}, false),
        3);
    ASSERT_TRUE(there.save());
    index.setFileEnabled(2, false);

    const Index::Merge merge = index.mergedWith(there);
    std::map<std::wstring, bool> lines;
    for (const auto &[id, entry] : merge.entries)
        lines[entry.name] = entry.enabled;
    const std::map<std::wstring, bool> expected { { L"Line1.tvlres", false },
        { L"line1.tvlres", false }, { L"c.tvlres", true } };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(merge.conflicts.isEmpty()) << merge.conflicts.join(QStringLiteral(", ")).toStdString();
}

// The project's own settings are put together one by one: the other's open wrote its owner, this
// side changed the CRS; both stand, and nothing was changed by both.
TEST_F(IndexEntriesTest, ACrsChangedHereStaysBesideAnOwnerWrittenThere)
{
    add(QStringLiteral("a.tvlres"));
    index.setOwner(L"survey-pc-1");
    ASSERT_TRUE(index.save());
    Index there;
    ASSERT_TRUE(there.load(index.indexFilePath()));
    there.setOwner(L"survey-pc-2");
    ASSERT_TRUE(there.save());
    index.setProjectCrs(Math::CRSDef(28992));

    const Index::Merge merge = index.mergedWith(there);
    EXPECT_EQ(merge.metadata.crs, Math::CRSDef(28992));
    EXPECT_EQ(merge.metadata.owner, L"survey-pc-2");
    EXPECT_FALSE(merge.metadataConflict);
}
