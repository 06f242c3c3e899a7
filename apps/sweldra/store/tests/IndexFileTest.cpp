#include "store/Index.h"
#include "testing/ReadOnlyFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace Tvl;
using Tvl::Sp::Index;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a stock Boost archive on this machine writes: the same fields, laid out by Boost's own
// class information, with wide strings as 64-bit counts of UTF-16 units.
template <class Archive> void saveWide(Archive &archive, const std::u16string &text)
{
    const uint64_t units = text.size();
    archive << units;
    if (units)
        archive.save_binary(text.data(), units * 2);
}

struct StockMeta
{
    int32_t kind = 0;
    std::u16string definition;
    std::u16string owner;
    template <class Archive> void serialize(Archive &archive, unsigned int)
    {
        saveWide(archive, definition);
        archive << kind;
        saveWide(archive, std::u16string());
        saveWide(archive, owner);
        const uint32_t reserved1 = 7;
        const uint32_t reserved2 = 9;
        archive << reserved1 << reserved2;
    }
};

// A version-2 entry: no systems.
struct StockEntry
{
    int32_t id = 0;
    std::u16string name;
    template <class Archive> void serialize(Archive &archive, unsigned int)
    {
        const int32_t fileType = 1;
        archive << fileType << id;
        saveWide(archive, name);
        const bool enabled = true;
        const bool reserved = false;
        const uint32_t points = 1000;
        const float heading = 90.0f;
        const float transducer = -1.5f;
        archive << enabled << reserved << points << heading << transducer;
        const double values[] = { 10.0, 20.0, // start and end time
            0.0, 10.0, 10.0, 0.0, // extent: left, top, right, bottom
            5.0, 5.0, 1.0, 0.0, 0.0, 1.0, 5.0, 5.0 }; // footprint
        for (const double value : values)
            archive << value;
    }
};

struct StockIndex
{
    StockMeta meta;
    std::vector<StockEntry> entries;
    template <class Archive> void serialize(Archive &archive, unsigned int)
    {
        archive << meta;
        const int32_t count = int32_t(entries.size());
        archive << count;
        for (const StockEntry &entry : entries)
            archive << entry;
        const int32_t zero32 = 0;
        const int64_t zero64 = 0;
        archive << zero32 << zero32 << zero64 << zero64;
    }
};

} // namespace

BOOST_CLASS_VERSION(StockIndex, 2)
BOOST_CLASS_VERSION(StockMeta, 2)
BOOST_CLASS_VERSION(StockEntry, 2)

namespace {

class IndexFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QTemporaryDir folder;
};

} // namespace

TEST_F(IndexFileTest, NewIndexIsNotOpen)
{
    Index index;
    EXPECT_EQ(index.name(), QStringLiteral("DefaultIndex"));
    EXPECT_FALSE(index.isOpen());
    EXPECT_FALSE(index.save());
    EXPECT_EQ(index.meanTransducerHeight(), 0.0);
    const Math::Rect2D extent = index.projectExtent();
    EXPECT_EQ(extent.left, 1.7976931348623157e308);
    EXPECT_EQ(extent.bottom, 1.7976931348623157e308);
    EXPECT_EQ(extent.right, -1.7976931348623157e308);
    EXPECT_EQ(extent.top, -1.7976931348623157e308);
}

TEST_F(IndexFileTest, EmptyIndexIsTheHeaderTheMetadataAndReservedBytes)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("Survey")));
    ASSERT_TRUE(index.save());
    const QString path = folder.filePath(QStringLiteral("Survey/Survey.index"));
    EXPECT_EQ(index.indexFilePath(), path);
    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 114);
    const QByteArray header = QByteArray::fromHex("1600000000000000") + "serialization::archive"
        + QByteArray::fromHex("1200"
                              "0404040801000000");
    EXPECT_EQ(bytes.left(40).toHex(), header.toHex());
    EXPECT_EQ(bytes.mid(40, 10).toHex(), QByteArray("00020000000002000000"));
    // Metadata (36 bytes), the count and the 24 reserved bytes: all zero in a new project but
    // for its id, the metadata's last two values.
    EXPECT_EQ(bytes.mid(50, 28), QByteArray(28, '\0'));
    EXPECT_NE(bytes.mid(78, 8), QByteArray(8, '\0'));
    EXPECT_EQ(bytes.mid(86), QByteArray(28, '\0'));

    Index back;
    ASSERT_TRUE(back.load(path));
    EXPECT_TRUE(back.isOpen());
    EXPECT_EQ(back.name(), QStringLiteral("Survey"));
    EXPECT_EQ(back.folder(), folder.filePath(QStringLiteral("Survey")));
    EXPECT_EQ(back.fileCount(), 0u);
    EXPECT_EQ(back.projectId(), index.projectId());
    EXPECT_EQ(back.toBytes(), bytes);
}

// A project is told from another by its id: drawn when its index is first written, kept
// through every later write, another for each new project. An index from earlier versions, with
// no id, gets one the first time it is written; a write that fails leaves it without on disk,
// and the project open goes by the id the next write keeps.
TEST_F(IndexFileTest, AnIndexKeepsTheIdItGotWhenFirstWritten)
{
    Index first;
    ASSERT_TRUE(first.create(folder.path(), QStringLiteral("Survey")));
    EXPECT_EQ(first.projectId(), 0u);
    ASSERT_TRUE(first.save());
    const uint64_t id = first.projectId();
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(first.save());
    EXPECT_EQ(first.projectId(), id);
    Index again;
    ASSERT_TRUE(again.load(first.indexFilePath()));
    EXPECT_EQ(again.projectId(), id);

    // The same path made anew.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("Survey"))).removeRecursively());
    Index remade;
    ASSERT_TRUE(remade.create(folder.path(), QStringLiteral("Survey")));
    ASSERT_TRUE(remade.save());
    EXPECT_NE(remade.projectId(), 0u);
    EXPECT_NE(remade.projectId(), id);

    // The stock file's reserved values are its id already; one of zeros has none.
    StockIndex stock;
    const QString path = folder.filePath(QStringLiteral("Old.index"));
    {
        std::ofstream stream(path.toStdString(), std::ios::binary);
        boost::archive::binary_oarchive archive(stream);
        archive << stock;
    }
    QByteArray bytes = readAll(path);
    // The stock metadata: three empty wide strings and the kind before the two values 7 and 9.
    ASSERT_EQ(bytes.mid(78, 8).toHex(), QByteArray("0700000009000000"));
    Index old;
    ASSERT_TRUE(old.load(path));
    EXPECT_EQ(old.projectId(), uint64_t(9) << 32 | 7);
    bytes.replace(78, 8, QByteArray(8, '\0'));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ASSERT_TRUE(old.load(path));
    EXPECT_EQ(old.projectId(), 0u);
    EXPECT_EQ(old.openProjectId(), 0u);
    uint64_t drawn = 0;
    {
        Testing::ReadOnlyFolder readOnly(folder.path());
        EXPECT_NE(readOnly.error(), 0) << "the folder takes files whatever its mode";
        if (readOnly.error() != 0) {
            EXPECT_FALSE(old.save());
            EXPECT_EQ(old.projectId(), 0u);
            // The project goes by the id drawn, and a second failed save draws no other.
            drawn = old.openProjectId();
            EXPECT_NE(drawn, 0u);
            EXPECT_FALSE(old.save());
            EXPECT_EQ(old.openProjectId(), drawn);
        }
    }
    ASSERT_TRUE(old.save());
    EXPECT_NE(old.projectId(), 0u);
    if (drawn != 0) {
        EXPECT_EQ(old.projectId(), drawn);
    }
    EXPECT_EQ(old.openProjectId(), old.projectId());
    Index back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.projectId(), old.projectId());
}

TEST_F(IndexFileTest, StockBoostRefusesTheWindowsLong)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("Survey")));
    ASSERT_TRUE(index.save());
    std::ifstream stream(index.indexFilePath().toStdString(), std::ios::binary);
    try {
        boost::archive::binary_iarchive archive(stream);
        FAIL() << "a stock archive read a 4-byte long";
    } catch (const boost::archive::archive_exception &error) {
        EXPECT_STREQ(error.what(), "incompatible native format - size of long");
    }
}

TEST_F(IndexFileTest, StockLinuxFileReads)
{
    StockIndex stock;
    stock.meta.kind = 28992; // an EPSG code in the kind field, as older files have it
    stock.meta.owner = u"HOST/user";
    StockEntry a;
    a.id = 4;
    a.name = u"line_a.tvlres";
    StockEntry b;
    b.id = 2;
    b.name = u"line_b.tvlres";
    StockEntry again = a;
    again.name = u"line_c.tvlres";
    stock.entries = { a, b, again };
    const QString path = folder.filePath(QStringLiteral("Old.index"));
    {
        std::ofstream stream(path.toStdString(), std::ios::binary);
        boost::archive::binary_oarchive archive(stream);
        archive << stock;
    }
    EXPECT_EQ(readAll(path).mid(32, 4).toHex(), QByteArray("04080408"));

    Index index;
    ASSERT_TRUE(index.load(path)) << index.lastError().toStdString();
    EXPECT_EQ(index.getProjectCrs().kind, Math::CRSDef::KindEpsg);
    EXPECT_EQ(index.getProjectCrs().definition, L"28992");
    EXPECT_EQ(index.owner(), L"HOST/user");
    EXPECT_EQ(index.metadata().reserved1, 7u);
    EXPECT_EQ(index.metadata().reserved2, 9u);
    // Id 4 twice: the later entry wins.
    ASSERT_EQ(index.fileCount(), 2u);
    EXPECT_EQ(index.find(4)->second.name, L"line_c.tvlres");
    const Sp::FileEntry &entry = index.find(2)->second;
    EXPECT_TRUE(entry.systems.systems().empty());
    // Such files record no type of the file a copy was made from.
    EXPECT_FALSE(entry.typeRecorded);
    EXPECT_EQ(entry.pointCount, 1000u);
    EXPECT_EQ(entry.meanTransducerHeight, -1.5f);
    EXPECT_EQ(entry.extent.top, 10.0);
    EXPECT_EQ(entry.footprint.toGteBox().extent[1], 5.0);
    EXPECT_NE(index.fileAtPoint(5.0, 5.0), -1);

    // Saved again, the entries are version 3 with no systems and the kind is the CRS kind.
    ASSERT_TRUE(index.save());
    const QByteArray bytes = readAll(folder.filePath(QStringLiteral("Old.index")));
    Index back;
    ASSERT_TRUE(back.load(folder.filePath(QStringLiteral("Old.index"))));
    EXPECT_EQ(back.getProjectCrs().definition, L"28992");
    EXPECT_EQ(back.toBytes(), bytes);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Old.index.bak"))));
    EXPECT_EQ(readAll(folder.filePath(QStringLiteral("Old.index.bak"))).mid(32, 4).toHex(),
        QByteArray("04080408"));
}

TEST_F(IndexFileTest, KindsUpToTwentyKeepTheirDefinition)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
    index.setProjectCrs(Math::CRSDef(3, L"+proj=utm +zone=31"));
    ASSERT_TRUE(index.save());
    Index back;
    ASSERT_TRUE(back.load(index.indexFilePath()));
    EXPECT_EQ(back.getProjectCrs(), Math::CRSDef(3, L"+proj=utm +zone=31"));
}

TEST_F(IndexFileTest, CutOrForeignFilesAreRefused)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
    index.setOwner(L"PC/someone");
    ASSERT_TRUE(index.save());
    const QByteArray good = readAll(index.indexFilePath());
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray newer = good;
    newer[30] = char(19);
    QByteArray hugeString = good;
    hugeString.replace(50, 8, QByteArray::fromHex("ffffffffffffff7f"));
    const Case cases[] = { { "cut in the metadata", good.left(70) },
        { "cut in the reserved bytes", good.left(good.size() - 1) }, { "a newer library", newer },
        { "a string longer than the file", hugeString },
        { "not an archive", QByteArray("hello") } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QStringLiteral("bad.index"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        Index bad;
        EXPECT_FALSE(bad.load(path));
        EXPECT_FALSE(bad.isOpen());
        EXPECT_FALSE(bad.lastError().isEmpty());
    }
}

TEST_F(IndexFileTest, SavingKeepsThePreviousFileAsBackup)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
    ASSERT_TRUE(index.save());
    const QByteArray before = readAll(index.indexFilePath());
    index.setOwner(L"PC/changed");
    ASSERT_TRUE(index.save());
    EXPECT_EQ(readAll(index.indexFilePath() + QStringLiteral(".bak")), before);
    EXPECT_NE(readAll(index.indexFilePath()), before);
}

// A backup of that name was in the folder before the project was made there: no save of the
// new project's index writes over it.
TEST_F(IndexFileTest, ABackupThereBeforeTheProjectIsNotWrittenOver)
{
    const QString folderOfR = folder.filePath(QStringLiteral("R"));
    ASSERT_TRUE(QDir().mkpath(folderOfR));
    const QByteArray users = "another program's index backup";
    {
        QFile backup(folderOfR + QStringLiteral("/R.index.bak"));
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        backup.write(users);
    }
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("R")));
    ASSERT_TRUE(index.save());
    index.setOwner(L"PC/changed");
    ASSERT_TRUE(index.save());
    EXPECT_EQ(readAll(index.indexFilePath() + QStringLiteral(".bak")), users);
}

TEST_F(IndexFileTest, AFailedSaveIsReported)
{
    Index index;
    ASSERT_TRUE(index.create(folder.path(), QStringLiteral("Q")));
    // Something else holds the file's name.
    ASSERT_TRUE(QDir().mkpath(index.indexFilePath()));
    EXPECT_FALSE(index.save());
    EXPECT_FALSE(index.lastError().isEmpty());
}
