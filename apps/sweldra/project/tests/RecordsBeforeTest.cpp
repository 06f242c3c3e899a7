// What an export in place keeps to put its records back: the bytes each write changes, as the
// record held them, on disk a batch at a time; put back the last first onto what the file then
// holds, also after a refused write, whatever of the writes the file took.

#include "project/RecordsBefore.h"

#include "testing/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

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
        { "two bytes 7 equal bytes apart, the second in the last word", { 50, 58 }, { 9 } },
        { "two bytes 4 equal bytes apart at the end", { 58, 63 }, { 6 } },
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

// A record of 300 bytes holding 100 fields of width bytes from byte 51 (not on a field's
// boundary), in either byte order; the bytes around them run on as a pattern.
QByteArray fieldsRecord(int width, bool little, const std::vector<quint64> &values)
{
    QByteArray record(300, Qt::Uninitialized);
    for (int i = 0; i < record.size(); ++i)
        record[i] = char(i * 13 + 1);
    for (size_t f = 0; f < values.size(); ++f) {
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (little ? k : width - 1 - k);
            record[51 + int(f) * width + k] = char((values[f] >> shift) & 0xff);
        }
    }
    return record;
}

} // namespace

// A write that moves each of a run of fields by whole steps (stored depths shifted, or each
// beam by its own few) keeps those steps and a check in place of the run's bytes: the record
// comes back from the write whole, stays as it is where the write was not made, and a write
// cut short inside the run is refused rather than rebuilt wrong. Steps too large for a byte,
// each its own, keep the bytes.
TEST(RecordsBeforeTest, FieldsMovedByWholeStepsKeepTheStepsAndComeBackFromTheWholeWrite)
{
    struct Case
    {
        std::string name;
        int width;
        bool little;
        std::function<quint64(int)> value;
        std::function<qint64(int)> step;
        // Kept: a head of 29, the run's head of 8, then the form (1), the step (8) or a step
        // of a byte per field, and the check (8); or the run's bytes; the tail of 4.
        qint64 keptSize;
        bool stepped;
    };
    const auto depth = [](int f) { return quint64(1500 + (f * 37) % 1000); };
    const std::vector<Case> cases {
        { "2-byte big-endian depths raised 25 steps, some carrying into their high byte", 2,
            false, depth, [](int) { return 25; }, 29 + 8 + 1 + 8 + 8 + 4, true },
        { "4-byte little-endian depths lowered 300 steps", 4, true,
            [](int f) { return quint64(250000 + f * 1001); }, [](int) { return -300; },
            29 + 8 + 1 + 8 + 8 + 4, true },
        { "2-byte fields at their largest raised one step, wrapping", 2, false,
            [](int f) { return f % 2 == 0 ? quint64(0xffff) : quint64(f); },
            [](int) { return 1; }, 29 + 8 + 1 + 8 + 8 + 4, true },
        { "2-byte little-endian fields each moved by its own step", 2, true, depth,
            [](int f) { return qint64(f % 2 == 0 ? f - 127 : 100 - f); },
            29 + 8 + 1 + 100 + 8 + 4, true },
        { "2-byte fields each moved by its own step beyond a byte", 2, false, depth,
            [](int f) { return qint64(1000 + 3 * f); }, 29 + 8 + 200 + 4, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<quint64> values;
        std::vector<quint64> moved;
        const quint64 mask = c.width == 2 ? 0xffff : 0xffffffff;
        for (int f = 0; f < 100; ++f) {
            values.push_back(c.value(f));
            moved.push_back((c.value(f) + quint64(c.step(f))) & mask);
        }
        const QByteArray record = fieldsRecord(c.width, c.little, values);
        const QByteArray written = fieldsRecord(c.width, c.little, moved);
        bool stepped = !c.stepped;
        const QByteArray changes = RecordsBefore::changesOf({ 3, 4000, 300 }, record, written, &stepped);
        EXPECT_EQ(changes.size(), c.keptSize);
        EXPECT_EQ(stepped, c.stepped);
        const RecordsBefore::Kept kept = onlyKept(changes);
        for (QByteArray held : { written, record }) {
            ASSERT_TRUE(kept.restore(held));
            EXPECT_EQ(held.toHex().toStdString(), record.toHex().toStdString());
        }
        // The write cut short half way through the fields.
        QByteArray cut = record;
        cut.replace(0, 151, written.left(151));
        if (c.stepped) {
            EXPECT_FALSE(kept.restore(cut));
        } else {
            ASSERT_TRUE(kept.restore(cut));
            EXPECT_EQ(cut.toHex().toStdString(), record.toHex().toStdString());
        }
    }
}

// A record raised, then lowered, then raised again, each write kept as its step (in memory, and
// a batch at a time on disk): put back the last first, it is as it was before the first.
TEST(RecordsBeforeTest, ARecordMovedSeveralTimesComesBackAsItWasFirst)
{
    std::vector<quint64> values;
    for (int f = 0; f < 100; ++f)
        values.push_back(quint64(2000 + f * 11));
    const QByteArray original = fieldsRecord(2, false, values);
    for (const int batch : { 1, 1 << 20 }) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        QTemporaryDir dir;
        RecordsBefore kept(dir.filePath(QStringLiteral("kept")), batch);
        QByteArray file = original;
        std::vector<quint64> now = values;
        for (const int step : { 40, -7, 300 }) {
            for (quint64 &value : now)
                value += quint64(qint64(step));
            const QByteArray written = fieldsRecord(2, false, now);
            bool stepped = false;
            QString reason;
            ASSERT_TRUE(kept.keep(RecordsBefore::changesOf({ 0, 0, 300 }, file, written, &stepped),
                &reason))
                << reason.toStdString();
            EXPECT_TRUE(stepped);
            file = written;
        }
        EXPECT_EQ(kept.putBack([&](const RecordsBefore::Kept &k) { return k.restore(file); }), 0);
        EXPECT_EQ(file.toHex().toStdString(), original.toHex().toStdString());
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

// Kept beside a point file in a folder its group shares (setgid, group-writable), under the
// umask 022: another account of the group may write it at its own export; in a private folder
// the umask alone decides.
TEST(RecordsBeforeTest, TheKeptFileTakesItsFoldersGroupAccess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
    const mode_t before = ::umask(022);
    for (const auto &[folder, mode] : { std::pair<QString, mode_t> { shared, 0664 }, { dir.path(), 0644 } }) {
        const QString path = folder + QStringLiteral("/line.tvlres.written.before");
        {
            RecordsBefore records(path);
            QString reason;
            ASSERT_TRUE(records.keep(QByteArray(40, 'k'), &reason)) << reason.toStdString();
            struct stat status { };
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, mode) << folder.toStdString();
        }
    }
    ::umask(before);
}
