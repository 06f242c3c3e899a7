// What an export in place keeps to put its records back: the bytes each write changes, as the
// record held them, on disk a batch at a time; put back the last first onto what the file then
// holds, also after a refused write, whatever of the writes the file took.

#include "project/RecordsBefore.h"

#include "testing/FullDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The size of a kept record by its layout: a head of 29 bytes (place 20, size 4, whole 1, runs
// 4), 8 bytes before each run's bytes, and its whole size in 4 bytes at its end.
qint64 keptSize(const std::vector<int> &runs)
{
    qint64 size = 29 + 4;
    for (const int run : runs)
        size += 8 + run;
    return size;
}

QByteArray changed(QByteArray bytes, const std::vector<int> &at)
{
    for (const int i : at)
        bytes[i] = char(bytes[i] ^ 0x5a);
    return bytes;
}

RecordsBefore::Kept onlyKept(const QByteArray &changes)
{
    QTemporaryDir dir;
    RecordsBefore records(dir.filePath(QStringLiteral("kept")));
    QString reason;
    EXPECT_TRUE(records.keep(changes, &reason)) << reason.toStdString();
    RecordsBefore::Kept found;
    EXPECT_EQ(records.putBack([&](const RecordsBefore::Kept &kept) {
        found = kept;
        return true;
    }),
        0);
    return found;
}

} // namespace

// Each record keeps only what its write changes (equal bytes shorter than a run's head inside
// the run), and comes back whole from the record written, and from any mix of its bytes and
// the write's that a write cut short leaves.
TEST(RecordsBeforeTest, AChangedRecordKeepsItsChangedBytesAndComesBackFromAnyPartOfTheWrite)
{
    QByteArray record(64, Qt::Uninitialized);
    for (int i = 0; i < record.size(); ++i)
        record[i] = char(i * 7 + 3);
    struct Case
    {
        std::string name;
        std::vector<int> changedAt;
        std::vector<int> runs;
    };
    std::vector<int> all;
    for (int i = 0; i < record.size(); ++i)
        all.push_back(i);
    const std::vector<Case> cases {
        { "one byte", { 20 }, { 1 } },
        { "the first and the last", { 0, 63 }, { 1, 1 } },
        { "two fields 7 bytes apart", { 10, 11, 19, 20 }, { 11 } },
        { "two fields 8 bytes apart", { 10, 11, 20, 21 }, { 2, 2 } },
        { "a depth field", { 32, 33, 34, 35, 36, 37 }, { 6 } },
        { "every byte", all, { 64 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray written = changed(record, c.changedAt);
        const QByteArray changes = RecordsBefore::changesOf({ 7, 1000, 64 }, record, written);
        EXPECT_EQ(changes.size(), keptSize(c.runs));
        const RecordsBefore::Kept kept = onlyKept(changes);
        EXPECT_FALSE(kept.whole());
        EXPECT_EQ(kept.place.ping, 7);
        EXPECT_EQ(kept.place.at, 1000);
        EXPECT_EQ(kept.place.length, 64);
        // The file took the write whole, none of it, or every other byte of it.
        QByteArray mixed = record;
        for (int i = 0; i < record.size(); i += 2)
            mixed[i] = written[i];
        for (QByteArray held : { written, record, mixed }) {
            ASSERT_TRUE(kept.restore(held));
            EXPECT_EQ(held.toHex().toStdString(), record.toHex().toStdString());
        }
        QByteArray shorter = written.left(63);
        EXPECT_FALSE(kept.restore(shorter));
    }
    EXPECT_TRUE(RecordsBefore::changesOf({ 7, 1000, 64 }, record, record).isEmpty());
}

// A write the exporter makes unseen, or one of another size: the record is kept whole and
// needs nothing of what the file holds.
TEST(RecordsBeforeTest, ARecordWrittenUnseenIsKeptWhole)
{
    const QByteArray record("a record of the source");
    for (const QByteArray &written : { QByteArray(), QByteArray("a record") }) {
        const QByteArray changes = RecordsBefore::changesOf({ 1, 2, 3 }, record, written);
        EXPECT_EQ(changes.size(), keptSize({ int(record.size()) }));
        const RecordsBefore::Kept kept = onlyKept(changes);
        EXPECT_TRUE(kept.whole());
        QByteArray held;
        ASSERT_TRUE(kept.restore(held));
        EXPECT_EQ(held, record);
    }
}

namespace {

// Records of 100 bytes at their places, written as an export writes them: each change kept
// first, the record written only once it is.
struct Writes
{
    explicit Writes(int records)
    {
        for (int r = 0; r < records; ++r) {
            QByteArray record(100, Qt::Uninitialized);
            for (int i = 0; i < record.size(); ++i)
                record[i] = char(r * 31 + i);
            file[r] = record;
        }
        original = file;
    }

    // The k-th write: record k % records, a field of it changed anew each time it comes.
    bool write(RecordsBefore &kept, int k, int records, QString *reason)
    {
        const int r = k % records;
        const QByteArray written = changed(file[r], { 40 + k % 5, 41 + k % 5, 80 });
        if (!kept.keep(RecordsBefore::changesOf({ r, r, 100 }, file[r], written), reason))
            return false;
        file[r] = written;
        return true;
    }

    qint64 putBack(RecordsBefore &kept)
    {
        return kept.putBack([&](const RecordsBefore::Kept &k) {
            QByteArray record = file[int(k.place.at)];
            if (!k.restore(record))
                return false;
            file[int(k.place.at)] = record;
            return true;
        });
    }

    std::map<int, QByteArray> file;
    std::map<int, QByteArray> original;
};

} // namespace

// Records written once or several times, kept in batches of one record, a few or all of them:
// put back, every record is as it was before its first write, and nothing is left kept.
TEST(RecordsBeforeTest, RecordsWrittenSeveralTimesComeBackAsTheyWereFirst)
{
    constexpr int records = 5;
    for (const int batch : { 1, 150, 1 << 20 }) {
        for (const int writes : { 1, 4, 13 }) {
            SCOPED_TRACE("batch " + std::to_string(batch) + ", writes " + std::to_string(writes));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("kept"));
            RecordsBefore kept(path, batch);
            Writes file(records);
            QString reason;
            for (int k = 0; k < writes; ++k)
                ASSERT_TRUE(file.write(kept, k, records, &reason)) << reason.toStdString();
            EXPECT_EQ(file.putBack(kept), 0);
            EXPECT_TRUE(file.file == file.original);
            kept.discard();
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}

// The disk full at the first write of the kept records, and at each batch after it: the write
// whose change cannot be kept is not made, and every write made before is put back, from the
// disk and from the batch the disk refused.
TEST(RecordsBeforeTest, ADiskThatRefusesABatchLeavesEveryWriteBeforeItToPutBack)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    constexpr int records = 7;
    // A kept change of these writes is 33 + 8 + 2 + 8 + 1 bytes: about 78 fill a page.
    for (int pages = 0; pages <= 3; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " page(s) free");
        const QString path = disk.filePath(QStringLiteral("kept"));
        Writes file(records);
        int made = 0;
        QString reason;
        {
            RecordsBefore kept(path, 1000);
            ASSERT_TRUE(disk.leaveFree(pages * 4096));
            while (made < 1000 && file.write(kept, made, records, &reason))
                ++made;
            EXPECT_LT(made, 1000);
            EXPECT_TRUE(reason.startsWith(path + QStringLiteral(": "))) << reason.toStdString();
            EXPECT_TRUE(reason.endsWith(QStringLiteral("No space left on device")))
                << reason.toStdString();
            EXPECT_GE(made, pages * 4096 / 100);
            EXPECT_EQ(file.putBack(kept), 0);
            EXPECT_TRUE(file.file == file.original);
        }
        disk.makeRoom();
        EXPECT_FALSE(QFile::exists(path));
    }
}
