#include "writers/FileSets.h"

#include "store/FileEntry.h"
#include "store/Index.h"
#include "testing/FullDisk.h"
#include "testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace FileSets = Tvl::MbeProc::SWShared::FileSets;

namespace {

const char *const kinds[] = { "tvlres", "hull", "spatial", "track", "filegrid" };

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The line's files in place and their new ones staged in the slot.
QStringList stageLine(const QString &folder, const QString &slot, const QString &stem,
    const QByteArray &before, const QByteArray &after)
{
    QStringList targets;
    for (const char *kind : kinds) {
        const QString target = folder + QLatin1Char('/') + stem + QLatin1Char('.') + QLatin1String(kind);
        if (!before.isEmpty())
            put(target, before + kind);
        put(FileSets::stagedPath(slot, target), after + kind);
        targets << target;
    }
    return targets;
}

Tvl::Sp::FileEntry entryFor(const QString &stem, uint32_t points)
{
    Tvl::Sp::FileEntry entry;
    entry.name = (stem + QStringLiteral(".tvlres")).toStdWString();
    entry.pointCount = points;
    return entry;
}

// An import that runs with line a put in place.
void putLineA(const QString &folder, FileSets::Record &running, const QByteArray &before)
{
    QString reason;
    ASSERT_TRUE(running.claim(&reason)) << reason.toStdString();
    const QString first = FileSets::slotPath(running.folder(), 0);
    ASSERT_TRUE(running.putInPlace(first,
        stageLine(folder, first, QStringLiteral("a"), before, "new a "), {},
        entryFor(QStringLiteral("a"), 10), &reason))
        << reason.toStdString();
}

} // namespace

// A staged file gone before its line is put in place (a share that lost it): the line is
// refused, named with the staged file and the system's reason, its earlier files stay, and the
// record is as it was, before a first line and after one.
TEST(FileSetsTest, AMissingStagedFileRefusesTheLineAndLeavesTheRecordAsItWas)
{
    for (const bool afterALine : { false, true }) {
        SCOPED_TRACE(afterALine ? "after a line" : "first line");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path();
        const QString index = folder + QStringLiteral("/P.index");
        put(index, "the index");
        FileSets::Record record(folder, index);
        QString claimed;
        ASSERT_TRUE(record.claim(&claimed)) << claimed.toStdString();
        const QString record1 = record.folder() + QStringLiteral("/record");
        if (afterALine) {
            const QString slot = FileSets::slotPath(record.folder(), 7);
            QString reason;
            ASSERT_TRUE(record.putInPlace(
                slot, stageLine(folder, slot, QStringLiteral("a"), "old a ", "new a "), {},
                entryFor(QStringLiteral("a"), 10), &reason))
                << reason.toStdString();
        }
        const QByteArray recordBefore = bytesOf(record1);
        const QString slot = FileSets::slotPath(record.folder(), 8);
        const QStringList targets = stageLine(folder, slot, QStringLiteral("b"), "old b ", "new b ");
        const QString lost = FileSets::stagedPath(slot, targets.at(3));
        ASSERT_TRUE(QFile::remove(lost));
        QString reason;
        EXPECT_FALSE(record.putInPlace(slot, targets, {}, entryFor(QStringLiteral("b"), 20), &reason));
        EXPECT_EQ(reason, QDir::toNativeSeparators(lost) + QStringLiteral(": No such file or directory"));
        for (int i = 0; i < targets.size(); ++i)
            EXPECT_EQ(bytesOf(targets.at(i)), QByteArray("old b ") + kinds[i]);
        EXPECT_EQ(bytesOf(record1), recordBefore);
        for (const QString &target : targets)
            EXPECT_FALSE(QFile::exists(FileSets::stagedPath(slot, target)));
    }
}

// A line refused by a file that cannot take its place, after a line put in place: the record
// holds the first line alone, so that an open of the index of before gives the index that line
// and leaves the refused one's files as they were.
TEST(FileSetsTest, ARefusedLineLeavesTheRecordAsIfItHadNeverBegun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/P");
    Tvl::Sp::Index index;
    ASSERT_TRUE(index.create(dir.path(), QStringLiteral("P")));
    ASSERT_TRUE(index.save());
    QByteArray recordAfterFirst;
    QString ranIn;
    {
        FileSets::Record record(folder, index.indexFilePath());
        QString reason;
        ASSERT_TRUE(record.claim(&reason)) << reason.toStdString();
        const QString first = FileSets::slotPath(record.folder(), 0);
        ASSERT_TRUE(record.putInPlace(first,
            stageLine(folder, first, QStringLiteral("a"), QByteArray(), "new a "), {},
            entryFor(QStringLiteral("a"), 10), &reason));
        recordAfterFirst = bytesOf(record.folder() + QStringLiteral("/record"));
        const QString second = FileSets::slotPath(record.folder(), 1);
        const QStringList targets
            = stageLine(folder, second, QStringLiteral("b"), "old b ", "new b ");
        // The hull cannot go.
        if (!Tvl::Testing::setImmutableFlag(targets.at(1), true))
            GTEST_SKIP() << "chattr +i does not work here";
        EXPECT_FALSE(record.putInPlace(second, targets, {}, entryFor(QStringLiteral("b"), 20), &reason));
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(targets.at(1), false));
        EXPECT_TRUE(reason.startsWith(QDir::toNativeSeparators(targets.at(1)) + QStringLiteral(": ")))
            << reason.toStdString();
        EXPECT_EQ(bytesOf(targets.at(0)), "old b tvlres");
        EXPECT_EQ(bytesOf(record.folder() + QStringLiteral("/record")), recordAfterFirst);
        // Killed here: the run's folder tells of a process that is gone.
        ranIn = record.folder();
    }
    const QString killed = ranIn;
    ranIn = FileSets::stagingFolder(folder) + QStringLiteral("/run-") + QFileInfo(ranIn).fileName().section(QLatin1Char('-'), 1, 2)
        + QStringLiteral("-999999999-1-abcdef");
    ASSERT_TRUE(QDir().rename(killed, ranIn));
    Tvl::Sp::Index opened;
    ASSERT_TRUE(opened.load(index.indexFilePath()));
    int saves = 0;
    bool taken = false;
    EXPECT_TRUE(FileSets::resolveLeft(folder, opened, [&] { ++saves; return opened.save(); }, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(opened.fileCount(), 1u);
    EXPECT_EQ(opened.entries().begin()->second.name, L"a.tvlres");
    EXPECT_EQ(opened.entries().begin()->second.pointCount, 10u);
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/b.tvlres")), "old b tvlres");
    EXPECT_FALSE(QFileInfo::exists(FileSets::stagingFolder(folder)));
}

// The time a line takes to be put in place does not grow with the lines before it in the record:
// 4000 lines within 12 times the time of 400 (a record read again at each line takes 100 times).
TEST(FileSetsTest, PuttingALineInPlaceTakesTheSameTimeWhateverTheLinesBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("t")), 256 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto timeOf = [&](int lines) {
        const QString folder = dir.filePath(QStringLiteral("t/%1").arg(lines));
        QDir().mkpath(folder);
        const QString index = folder + QStringLiteral("/P.index");
        put(index, "the index");
        FileSets::Record record(folder, index);
        QString claimed;
        EXPECT_TRUE(record.claim(&claimed));
        std::vector<std::pair<QString, QStringList>> staged;
        for (int i = 0; i < lines; ++i) {
            const QString slot = FileSets::slotPath(record.folder(), i);
            staged.push_back({ slot, stageLine(folder, slot, QStringLiteral("l%1").arg(i), "o", "n") });
        }
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < lines; ++i) {
            QString reason;
            EXPECT_TRUE(record.putInPlace(staged[size_t(i)].first, staged[size_t(i)].second, {},
                entryFor(QStringLiteral("l%1").arg(i), 1), &reason));
        }
        return double(std::max<qint64>(timer.nsecsElapsed(), 1));
    };
    const double few = timeOf(400);
    const double many = timeOf(4000);
    std::fprintf(stderr, "400 lines %.1f ms, 4000 lines %.1f ms, ratio %.1f\n", few / 1e6, many / 1e6,
        many / few);
    EXPECT_LT(many / few, 12.0 * 1.5);
}

// Another instance opens the project while an import here is moving a line into place: the
// record is held, so the open leaves the line being moved, the lines put in place and the
// record to the import that runs, and its index gets none of them.
TEST(FileSetsTest, AnOpenLeavesTheRecordOfAnImportThatRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/P");
    Tvl::Sp::Index index;
    ASSERT_TRUE(index.create(dir.path(), QStringLiteral("P")));
    ASSERT_TRUE(index.save());
    FileSets::Record running(folder, index.indexFilePath());
    ASSERT_NO_FATAL_FAILURE(putLineA(folder, running, "old a "));
    QString reason;
    // The next line half moved: its point file's earlier one aside, the new one in place.
    const QString recordPath = running.folder() + QStringLiteral("/record");
    const qint64 at = QFileInfo(recordPath).size();
    {
        QFile record(recordPath);
        ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Append));
        record.write("b " + QByteArray::number(at) + " s1b.tvlres\n");
    }
    put(running.folder() + QStringLiteral("/%1-0.old").arg(at), "old b tvlres");
    put(folder + QStringLiteral("/b.tvlres"), "new b tvlres");
    const QByteArray recordBefore = bytesOf(recordPath);

    Tvl::Sp::Index opened;
    ASSERT_TRUE(opened.load(index.indexFilePath()));
    int saves = 0;
    bool taken = true;
    FileSets::resolveLeft(folder, opened, [&] { ++saves; return opened.save(); }, &taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(opened.fileCount(), 0u);
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/b.tvlres")), "new b tvlres");
    EXPECT_EQ(bytesOf(running.folder() + QStringLiteral("/%1-0.old").arg(at)), "old b tvlres");
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/a.tvlres")), "new a tvlres");
    EXPECT_EQ(bytesOf(recordPath), recordBefore);
}

// Two runs importing into one project at once, of this program or of two: each stages its lines
// in a folder of its own and puts its own files in place, whatever the slot numbers; neither an
// open nor a save of this process while both run takes their folders.
TEST(FileSetsTest, TwoRunsAtOnceEachPutTheirOwnLinesInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/P");
    Tvl::Sp::Index index;
    ASSERT_TRUE(index.create(dir.path(), QStringLiteral("P")));
    ASSERT_TRUE(index.save());
    FileSets::Record first(folder, index.indexFilePath());
    FileSets::Record second(folder, index.indexFilePath());
    QString reason;
    ASSERT_TRUE(first.claim(&reason)) << reason.toStdString();
    ASSERT_TRUE(second.claim(&reason)) << reason.toStdString();
    EXPECT_NE(first.folder(), second.folder());
    // Both at slot 0, staged before either puts its line in place.
    const QString slotA = FileSets::slotPath(first.folder(), 0);
    const QString slotB = FileSets::slotPath(second.folder(), 0);
    const QStringList a = stageLine(folder, slotA, QStringLiteral("a"), QByteArray(), "new a ");
    const QStringList b = stageLine(folder, slotB, QStringLiteral("b"), QByteArray(), "new b ");
    EXPECT_TRUE(first.putInPlace(slotA, a, {}, entryFor(QStringLiteral("a"), 10), &reason))
        << reason.toStdString();
    EXPECT_TRUE(second.putInPlace(slotB, b, {}, entryFor(QStringLiteral("b"), 20), &reason))
        << reason.toStdString();
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(bytesOf(a.at(i)), QByteArray("new a ") + kinds[i]);
        EXPECT_EQ(bytesOf(b.at(i)), QByteArray("new b ") + kinds[i]);
    }
    const QByteArray recordA = bytesOf(first.folder() + QStringLiteral("/record"));
    const QByteArray recordB = bytesOf(second.folder() + QStringLiteral("/record"));
    Tvl::Sp::Index opened;
    ASSERT_TRUE(opened.load(index.indexFilePath()));
    bool taken = true;
    EXPECT_FALSE(FileSets::resolveLeft(folder, opened, [] { return true; }, &taken));
    EXPECT_FALSE(taken);
    FileSets::settle(folder);
    EXPECT_EQ(bytesOf(first.folder() + QStringLiteral("/record")), recordA);
    EXPECT_EQ(bytesOf(second.folder() + QStringLiteral("/record")), recordB);
}

namespace {

// A run that put line b in place with the points given and was killed: its folder tells of a
// process that is gone (tail, of six letters, orders it among the others).
void killedRunPuts(const QString &folder, const QString &index, uint32_t points, const char *tail)
{
    QString ranIn;
    {
        FileSets::Record record(folder, index);
        QString reason;
        ASSERT_TRUE(record.claim(&reason)) << reason.toStdString();
        const QString slot = FileSets::slotPath(record.folder(), 0);
        ASSERT_TRUE(record.putInPlace(slot,
            stageLine(folder, slot, QStringLiteral("b"), QByteArray(),
                QByteArray(int(points), 'p') + ' '),
            {}, entryFor(QStringLiteral("b"), points), &reason))
            << reason.toStdString();
        ranIn = record.folder();
        record.end();
    }
    const QString dead = FileSets::stagingFolder(folder) + QStringLiteral("/run-")
        + QFileInfo(ranIn).fileName().section(QLatin1Char('-'), 1, 2)
        + QStringLiteral("-999999999-1-") + QLatin1String(tail);
    ASSERT_TRUE(QDir().rename(ranIn, dead));
}

uint32_t pointsOfB(const Tvl::Sp::Index &index)
{
    const auto entry = index.findFileByName(QStringLiteral("b.tvlres"));
    return entry == index.end() ? 0 : entry->second.pointCount;
}

} // namespace

// A line a killed run put in place comes into the index at the open only while its point file
// is the one the run put there: also after another instance saved the index, but not over a
// later import of the line (by another instance, or by a run killed after it whatever the
// order of their folders), nor where the line was removed or its point file replaced by hand.
TEST(FileSetsTest, AKilledRunsLineComesInOnlyWhileItsPointFileIsTheRunsOwn)
{
    enum class Then { Nothing, OtherSaves, OtherReimports, OtherRemoves, LaterRunKilled, ByHand };
    const struct
    {
        const char *what;
        Then then;
        uint32_t expected;
    } cases[] = {
        { "the index as the run left it", Then::Nothing, 20 },
        { "another instance saved the index", Then::OtherSaves, 20 },
        { "another instance imported the line again", Then::OtherReimports, 30 },
        { "another instance removed the line", Then::OtherRemoves, 0 },
        { "a later run of the line killed too", Then::LaterRunKilled, 30 },
        { "the point file replaced by hand", Then::ByHand, 10 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/P");
        Tvl::Sp::Index index;
        ASSERT_TRUE(index.create(dir.path(), QStringLiteral("P")));
        ASSERT_TRUE(index.save());
        // Line b of 10 points in the index, as a first killed run and the open after it leave it.
        killedRunPuts(folder, index.indexFilePath(), 10, "aaaaaa");
        {
            Tvl::Sp::Index opened;
            ASSERT_TRUE(opened.load(index.indexFilePath()));
            FileSets::resolveLeft(folder, opened, [&] { return opened.save(); });
            ASSERT_EQ(pointsOfB(opened), 10u);
        }
        killedRunPuts(folder, index.indexFilePath(), 20, "zzzzzz");
        Tvl::Sp::Index other;
        ASSERT_TRUE(other.load(index.indexFilePath()));
        const auto b = other.findFileByName(QStringLiteral("b.tvlres"));
        ASSERT_NE(b, other.end());
        const Tvl::Sp::FileEntry was = b->second;
        const auto update = [&](uint32_t points) {
            ASSERT_TRUE(other.updateFile(b->first, Tvl::Sp::SpatialTree(), was.extent, was.footprint,
                points, was.trackHeading, was.meanTransducerHeight, was.startTime + 1, was.endTime,
                was.systems));
            ASSERT_TRUE(other.save());
        };
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::OtherSaves:
            // Another line's change: the index holds b as before the killed run.
            update(was.pointCount);
            break;
        case Then::OtherReimports: {
            FileSets::Record record(folder, index.indexFilePath());
            QString reason;
            ASSERT_TRUE(record.claim(&reason));
            const QString slot = FileSets::slotPath(record.folder(), 0);
            ASSERT_TRUE(record.putInPlace(slot,
                stageLine(folder, slot, QStringLiteral("b"), QByteArray(), QByteArray(30, 'p') + ' '),
                {}, entryFor(QStringLiteral("b"), 30), &reason));
            record.end();
            update(30);
            FileSets::settle(folder);
            break;
        }
        case Then::OtherRemoves:
            ASSERT_EQ(other.removeFiles({ QStringLiteral("b.tvlres") }).size(), 1u);
            ASSERT_TRUE(other.save());
            for (const char *kind : kinds)
                QFile::remove(folder + QStringLiteral("/b.") + QLatin1String(kind));
            ASSERT_FALSE(QFileInfo::exists(folder + QStringLiteral("/b.tvlres")));
            break;
        case Then::LaterRunKilled:
            killedRunPuts(folder, index.indexFilePath(), 30, "bbbbbb");
            break;
        case Then::ByHand:
            put(folder + QStringLiteral("/b.tvlres"), "the user's own point file");
            break;
        }
        Tvl::Sp::Index opened;
        ASSERT_TRUE(opened.load(index.indexFilePath()));
        FileSets::resolveLeft(folder, opened, [&] { return opened.save(); });
        EXPECT_EQ(pointsOfB(opened), c.expected);
        EXPECT_FALSE(QFileInfo::exists(FileSets::stagingFolder(folder)));
    }
}
