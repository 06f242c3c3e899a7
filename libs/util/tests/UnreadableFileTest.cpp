#include "util/UnreadableFile.h"

#include "TestFileBytes.h"
#include "testing/FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Util;
using Tvl::Util::UnreadableFile::Outcome;

namespace {

QStringList asideOf(const QTemporaryDir &dir, const QString &name)
{
    return QDir(dir.path()).entryList({ name + QStringLiteral(".unreadable-*") }, QDir::Files);
}

// A reader that takes or refuses every file, with a reason when it refuses.
UnreadableFile::Reader answering(bool take, int *calls)
{
    return [take, calls](QString *error) {
        ++*calls;
        if (!take && error)
            *error = QStringLiteral("Not a file of ours");
        return take;
    };
}

} // namespace

TEST(UnreadableFileTest, ARefusedFileIsCopiedAsideUnchangedAndTheReasonSaysWhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes("someone else's\r\ntext");
    struct Case
    {
        const char *name;
        bool there;
        bool take;
        Outcome outcome;
    };
    for (const Case &c : { Case { "taken.csv", true, true, Outcome::Read },
             Case { "missing.csv", false, false, Outcome::Missing },
             Case { "refused.csv", true, false, Outcome::SetAside } }) {
        const QString path = dir.filePath(c.name);
        // The user's own file, which only the user may read.
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        if (c.there) {
            Testing::writeBytes(path, bytes);
            ASSERT_TRUE(QFile::setPermissions(path, own));
        }
        QString error;
        int calls = 0;
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        EXPECT_EQ(UnreadableFile::read(path, answering(c.take, &calls), &error), c.outcome)
            << c.name;
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
        EXPECT_EQ(calls, 1) << c.name;
        const QStringList aside = asideOf(dir, c.name);
        if (c.outcome != Outcome::SetAside) {
            EXPECT_TRUE(aside.isEmpty()) << c.name;
            EXPECT_EQ(QFile::exists(path), c.there) << c.name;
            EXPECT_EQ(error, c.take ? QString() : QStringLiteral("Not a file of ours")) << c.name;
            continue;
        }
        ASSERT_EQ(aside.size(), 1);
        // Copied: the file stays until what replaces it is written over it.
        EXPECT_EQ(Testing::readBytes(path), bytes);
        const QString asidePath = dir.filePath(aside.front());
        EXPECT_EQ(Testing::readBytes(asidePath), bytes);
        EXPECT_EQ(QFileInfo(asidePath).permissions() & ~(QFile::ReadUser | QFile::WriteUser), own);
        // Named by the UTC time it was moved.
        const QDateTime stamp = QDateTime::fromString(
            aside.front().mid(QString(c.name).size() + 12, 15), QStringLiteral("yyyyMMdd-hhmmss"));
        ASSERT_TRUE(stamp.isValid()) << aside.front().toStdString();
        const QDateTime utc(stamp.date(), stamp.time(), Qt::UTC);
        EXPECT_TRUE(utc >= before && utc <= after)
            << aside.front().toStdString();
        EXPECT_EQ(error,
            QStringLiteral("Not a file of ours. It is kept as ") + asidePath
                + QStringLiteral("; a new ") + path + QStringLiteral(" holds what is added from now on."));
    }
}

// Two refused in one second: the second never takes the first one's place.
TEST(UnreadableFileTest, EachRefusedFileKeepsItsOwnPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("marks.csv"));
    int calls = 0;
    for (const char *bytes : { "first", "second" }) {
        Testing::writeBytes(path, bytes);
        EXPECT_EQ(UnreadableFile::read(path, answering(false, &calls), nullptr), Outcome::SetAside);
    }
    QStringList held;
    for (const QString &name : asideOf(dir, QStringLiteral("marks.csv")))
        held << QString::fromLatin1(Testing::readBytes(dir.filePath(name)));
    held.sort();
    EXPECT_EQ(held, (QStringList { "first", "second" }));
}

// A copy that does not fit on the disk is no copy: the file is left, whole, at its path, and
// must not be written over.
TEST(UnreadableFileTest, AFileWhoseCopyDoesNotFitIsLeftWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("marks.csv"));
    const QByteArray bytes(3 * Tvl::Testing::DiskPage, 'm');
    Testing::writeBytes(path, bytes);
    ASSERT_TRUE(disk.leaveFree(Tvl::Testing::DiskPage));
    QString error;
    int calls = 0;
    EXPECT_EQ(UnreadableFile::read(path, answering(false, &calls), &error), Outcome::Left);
    EXPECT_EQ(Testing::readBytes(path), bytes);
    EXPECT_TRUE(QDir(disk.filePath(QString()))
                    .entryList({ QStringLiteral("marks.csv.*") }, QDir::Files)
                    .isEmpty());
    EXPECT_EQ(error,
        QStringLiteral("Not a file of ours. ") + path
            + QStringLiteral(" is left as it is; what is added to it now is not saved there. It "
                             "could not be copied aside: No space left on device"));
}

// A file larger than one read can take (past 2 GiB; sparse here, so it costs no disk) cannot be
// copied whole: it is left as it is, not replaced by what was read of it.
TEST(UnreadableFileTest, AFileTooLargeToCopyWholeIsLeft)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("marks.csv"));
    const qint64 size = (qint64(1) << 31) + 4096;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    QString error;
    int calls = 0;
    EXPECT_EQ(UnreadableFile::read(path, answering(false, &calls), &error), Outcome::Left);
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_TRUE(asideOf(dir, QStringLiteral("marks.csv")).isEmpty());
    EXPECT_EQ(error,
        QStringLiteral("Not a file of ours. ") + path
            + QStringLiteral(" is left as it is; what is added to it now is not saved there. It "
                             "could not be copied aside: it is larger than one read can take"));
}

#ifdef Q_OS_LINUX
// Even for root a file of the kernel's cannot be copied beside it: it is left, and must not be
// written.
TEST(UnreadableFileTest, AFileThatCannotBeMovedIsLeftAndSaysSo)
{
    const QString path = QStringLiteral("/proc/version");
    ASSERT_TRUE(QFile::exists(path));
    QString error;
    int calls = 0;
    EXPECT_EQ(UnreadableFile::read(path, answering(false, &calls), &error), Outcome::Left);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Not a file of ours. /proc/version is left as it "
                                                "is; what is added to it now is not saved there. "
                                                "It could not be copied aside: ")))
        << error.toStdString();
}
#endif

// What was read put back in place, or not: the words say only what holds. A write that failed
// leaves the refused file at its path, so no new file holds anything.
TEST(UnreadableFileTest, InPlaceTheNoticeTellsWhetherWhatWasReadWasWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("marks.csv"));
    for (const bool writes : { true, false }) {
        SCOPED_TRACE(writes ? "written" : "not written");
        Testing::writeBytes(path, "damaged");
        for (const QString &name : asideOf(dir, QStringLiteral("marks.csv")))
            QFile::remove(dir.filePath(name));
        int calls = 0;
        int written = 0;
        QString error;
        EXPECT_EQ(UnreadableFile::readInPlace(path, answering(false, &calls),
                      [&](QString *why) {
                          ++written;
                          if (!writes)
                              *why = QStringLiteral("No space left on device");
                          return writes;
                      },
                      &error),
            Outcome::SetAside);
        EXPECT_EQ(written, 1);
        const QStringList aside = asideOf(dir, QStringLiteral("marks.csv"));
        ASSERT_EQ(aside.size(), 1);
        const QString kept = QStringLiteral("Not a file of ours. It is kept as ")
            + dir.filePath(aside.front());
        EXPECT_EQ(error.toStdString(),
            (writes ? kept + QStringLiteral("; a new ") + path
                    + QStringLiteral(" holds what is added from now on.")
                    : kept + QStringLiteral(". What was read could not be written to ") + path
                    + QStringLiteral(": No space left on device"))
                .toStdString());
    }
}
