#include "util/FileReplacement.h"
#include "util/IniSettings.h"

#include "testing/DiskQuota.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/KilledChild.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using Tvl::Util::FileReplacement;
using Tvl::Util::replaceFile;
using namespace Tvl::Testing;

namespace {

QByteArray counted(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// Lines through a text stream, then a header of 8 bytes written over the start, as the streaming
// writers do.
bool streamLines(const QString &path, int lines, QString *reason)
{
    FileReplacement file(path);
    if (!file.open()) {
        *reason = file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream << "HEADER.\n";
    for (int i = 0; i < lines; ++i)
        stream << "line " << i << '\n';
    stream.flush();
    const bool ok = file.seek(0) && file.write("COUNTED\n", 8) == 8 && file.commit();
    if (!ok)
        *reason = file.errorString();
    return ok;
}

QByteArray streamedBytes(int lines)
{
    QByteArray bytes = "COUNTED\n";
    for (int i = 0; i < lines; ++i)
        bytes += "line " + QByteArray::number(i) + '\n';
    return bytes;
}

} // namespace

TEST(FileReplacementTest, SavesWholeOrKeepsTheOldFileOnAFullDisk)
{
    struct Case
    {
        const char *name;
        SaveOver save;
        QByteArray wanted;
    };
    const Case cases[] = {
        { "100 bytes", [](const QString &p, QString *r) { return replaceFile(p, counted(100), r); },
            counted(100) },
        { "20000 bytes",
            [](const QString &p, QString *r) { return replaceFile(p, counted(20000), r); },
            counted(20000) },
        // More than is held before writing out, so writes reach the disk before the commit.
        { "200000 bytes",
            [](const QString &p, QString *r) { return replaceFile(p, counted(200000), r); },
            counted(200000) },
        { "streamed, header rewritten",
            [](const QString &p, QString *r) { return streamLines(p, 3000, r); },
            streamedBytes(3000) },
        { "empty", [](const QString &p, QString *r) { return replaceFile(p, QByteArray(), r); },
            QByteArray() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveOverOnFullDisks(c.save, QStringLiteral("file.bin")), c.wanted);
    }
}

TEST(FileReplacementTest, AFullDiskGivesTheSystemsReason)
{
    QTemporaryDir folder;
    FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("file.bin"));
    putFileBytes(path, "old contents");
    for (const qint64 free : { qint64(0), DiskPage }) {
        ASSERT_TRUE(disk.leaveFree(free));
        QString reason;
        EXPECT_FALSE(replaceFile(path, counted(20000), &reason));
        EXPECT_EQ(reason, QStringLiteral("No space left on device"));
        EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
        disk.makeRoom();
    }
}

// A save into a folder at its quota, with a page left and with none: the save is refused with
// the quota's reason, however the bytes come (whole, streamed), and the old file stays.
TEST(FileReplacementTest, AQuotaGivesTheSystemsReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    const std::function<bool(QString *)> saves[] = {
        [&](QString *r) { return replaceFile(path, counted(20000), r); },
        [&](QString *r) { return replaceFile(path, counted(200000), r); },
        [&](QString *r) { return streamLines(path, 3000, r); },
    };
    for (const long long left : { 0LL, 4096LL }) {
        for (size_t i = 0; i < std::size(saves); ++i) {
            SCOPED_TRACE(testing::Message() << left << " bytes left, save " << i);
            putFileBytes(path, "old contents");
            QString reason;
            {
                const DiskQuota quota(folder.path(), left);
                EXPECT_FALSE(saves[i](&reason));
            }
            EXPECT_EQ(reason, QStringLiteral("Disk quota exceeded"));
            EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
        }
    }
}

TEST(FileReplacementTest, AFailedWriteRefusesTheCommit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    putFileBytes(path, "old contents");
    FileReplacement file(path);
    ASSERT_TRUE(file.open());
    {
        const FileSizeLimit limit(4096);
        // Held back, then written out past the limit.
        EXPECT_EQ(file.write(counted(100000)), -1);
        EXPECT_TRUE(file.failed());
        // Later writes are refused too: the file would have a hole.
        EXPECT_EQ(file.write("x", 1), -1);
    }
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorString(), QStringLiteral("File too large"));
    EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "file.bin" });
}

TEST(FileReplacementTest, WithoutCommitTheOldFileStays)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    putFileBytes(path, "old contents");
    {
        FileReplacement file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.write(counted(100)), 100);
    }
    {
        FileReplacement file(path);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.write(counted(100)), 100);
        file.cancelWriting();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "file.bin" });
}

TEST(FileReplacementTest, TheBackupHoldsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.bin"));
    putFileBytes(path, "old contents");
    QString reason;
    ASSERT_TRUE(replaceFile(path, "new", &reason, FileReplacement::KeepBackup));
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    EXPECT_EQ(fileBytes(path + QStringLiteral(".bak")), QByteArray("old contents"));
}

TEST(FileReplacementTest, AFolderThatCannotBeWrittenIsReported)
{
    QString reason;
    EXPECT_FALSE(replaceFile(QStringLiteral("/proc/no-such-folder/file"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
}


// A line the disk refused is cut back at the file's size after the write, by what this write put
// in: a line another writer appended just before stays, and a file another program cut short is
// neither lengthened nor left with a part of the line.
TEST(FileReplacementTest, ARefusedAppendCutsOnlyItsOwnBytes)
{
    QTemporaryDir folder;
    FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("log.txt"));
    const QByteArray before = counted(5000) + "\r\n";
    const auto appendOther = [&path](const QByteArray &bytes) {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        ASSERT_EQ(other.write(bytes), bytes.size());
    };
    struct Case
    {
        const char *name;
        qint64 free;
        std::function<void()> other;
        QByteArray wanted;
    };
    const Case cases[] = {
        { "another writer's line", DiskPage, [&] { appendOther("other\r\n"); },
            before + "other\r\n" },
        { "cut short by another program", 0, [&] { QFile::resize(path, 0); }, QByteArray() },
        { "cut short, then the disk filled", 0,
            [&] {
                QFile::resize(path, 0);
                ASSERT_TRUE(disk.leaveFree(0));
            },
            QByteArray() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        putFileBytes(path, before);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        ASSERT_TRUE(disk.leaveFree(c.free));
        // Another program acts after the open, just before the line goes to the disk.
        c.other();
        QString reason;
        EXPECT_FALSE(Tvl::Util::appendWhole(file, counted(30000) + "\r\n", &reason));
        EXPECT_EQ(reason, QStringLiteral("No space left on device"));
        file.close();
        disk.makeRoom();
        EXPECT_EQ(fileBytes(path), c.wanted);
    }
}

namespace {

const char *const killedSaveFile = "TVL_KILLED_SAVE_FILE";

// Runs the child below on path, killed before the step-th write, sync, link or rename of path's
// new file; true when the kill came.
bool saveKilledAt(const QString &path, int step)
{
    return Tvl::Testing::runKilledAt(QStringLiteral("FileReplacementChild.SavesAndEnds"),
        { { QString::fromLatin1(killedSaveFile), path } }, QFileInfo(path).absolutePath(),
        QFileInfo(path).fileName(), step);
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString copySuffix()
{
    return QStringLiteral("^data\\.bin\\.[A-Za-z]{6}$");
}

} // namespace

// Saves the file once, for the kill test, and ends.
TEST(FileReplacementChild, SavesAndEnds)
{
    const QString path = qEnvironmentVariable(killedSaveFile);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    std::_Exit(replaceFile(path, counted(20000)) ? 0 : 1);
}

// A save killed at each step leaves the old file whole; where it left its new file (Qt names it
// path + "." + six letters just before the rename), the next save in the folder, in the next
// program, removes it, and leaves what is no save's: a file of that pattern the user made, and
// a copy of such a new file made with its attributes.
TEST(FileReplacementTest, TheNextSaveRemovesTheNewFilesOfKilledSaves)
{
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("data.bin"));
    const QString user = folder.filePath(QStringLiteral("data.bin.backup"));
    putFileBytes(data, "old");
    QFile(user).open(QIODevice::WriteOnly);
    int left = 0;
    int step = 1;
    for (; step < 20; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const QByteArray before = fileBytes(data);
        if (!saveKilledAt(data, step))
            break;
        EXPECT_EQ(fileBytes(data), before);
        QStringList copies = entriesOf(folder.path()).filter(QRegularExpression(copySuffix()));
        copies.removeAll(QStringLiteral("data.bin.backup"));
        left += copies.size();
        QString copied;
        if (!copies.isEmpty()) {
            // A copy with its attributes, as "cp -a" makes it.
            copied = folder.filePath(QStringLiteral("data.bin.Copied"));
            ASSERT_TRUE(QFile::copy(folder.filePath(copies.front()), copied));
            char mark[256];
            const ssize_t size = ::getxattr(QFile::encodeName(folder.filePath(copies.front())).constData(),
                "user.tvl.replacement", mark, sizeof mark);
            ASSERT_GT(size, 0);
            ASSERT_EQ(::setxattr(QFile::encodeName(copied).constData(), "user.tvl.replacement", mark,
                          size_t(size), 0),
                0);
        }
        // The next program's save.
        EXPECT_FALSE(saveKilledAt(data, 0));
        EXPECT_EQ(fileBytes(data), counted(20000));
        QStringList wanted { QStringLiteral("data.bin"), QStringLiteral("data.bin.backup") };
        if (!copied.isEmpty())
            wanted.insert(1, QStringLiteral("data.bin.Copied"));
        EXPECT_EQ(entriesOf(folder.path()), wanted);
        if (!copied.isEmpty())
            QFile::remove(copied);
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(step, 20);
}

// On a disk that holds no extended attributes (exFAT), reached as the user may reach it: at its
// own path and through a link to its folder. A save killed at each step leaves nothing of its
// own once the next program has saved there.
TEST(FileReplacementTest, OnAStickTheNextSaveRemovesWhatKilledSavesLeft)
{
    QTemporaryDir dir;
    ExfatDisk stick(dir.path());
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    const QString folder = stick.path() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir.filePath(QStringLiteral("work-link"));
    ASSERT_TRUE(QFile::link(folder, link));
    for (const QString &reached : { folder, link }) {
        SCOPED_TRACE(reached.toStdString());
        const QString data = reached + QStringLiteral("/data.bin");
        putFileBytes(data, "old");
        int step = 1;
        for (; step < 20; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (!saveKilledAt(data, step))
                break;
            EXPECT_FALSE(saveKilledAt(data, 0));
            EXPECT_EQ(fileBytes(data), counted(20000));
            EXPECT_EQ(entriesOf(folder), QStringList { QStringLiteral("data.bin") });
        }
        EXPECT_LT(step, 20);
        // The other savers there: a backup kept beside the file, the settings writer.
        ASSERT_TRUE(replaceFile(data, "new", nullptr, FileReplacement::KeepBackup));
        {
            QSettings settings(reached + QStringLiteral("/Settings.ini"), Tvl::Util::iniSettingsFormat());
            settings.setValue(QStringLiteral("key"), 1);
            ASSERT_TRUE(Tvl::Util::syncSettings(settings));
        }
        EXPECT_EQ(entriesOf(folder),
            (QStringList { QStringLiteral("Settings.ini"), QStringLiteral("data.bin"),
                QStringLiteral("data.bin.bak") }));
        for (const QString &name : entriesOf(folder))
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

// A saved file is no save's new file: renamed or linked by the user to the pattern of one (a
// "backup" is six letters), the next save in the folder leaves it. Saves through the settings
// writer and through a link to the file kept their mark on the file they put in place.
TEST(FileReplacementTest, ASavedFileTheUserRenamedStays)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("data.bin"));
    putFileBytes(real, "old");
    // A disk without links (exFAT) has no such case.
    const bool linked = QFile::link(real, folder.filePath(QStringLiteral("data.bin")));
    struct Case
    {
        const char *name;
        QString path;
        std::function<bool(const QString &)> save;
    };
    const Case cases[] = {
        { "settings", folder.filePath(QStringLiteral("Settings.ini")),
            [](const QString &path) {
                QSettings settings(path, Tvl::Util::iniSettingsFormat());
                settings.setValue(QStringLiteral("key"), 1);
                return Tvl::Util::syncSettings(settings);
            } },
        { "through a link", real,
            [&folder](const QString &) {
                return replaceFile(folder.filePath(QStringLiteral("data.bin")), "new");
            } },
        { "replaced", folder.filePath(QStringLiteral("plain.bin")),
            [](const QString &path) { return replaceFile(path, "new"); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!linked && c.path == real)
            continue;
        ASSERT_TRUE(c.save(c.path));
        char mark[256];
        EXPECT_LT(::getxattr(QFile::encodeName(c.path).constData(), "user.tvl.replacement", mark,
                      sizeof mark),
            0);
        const QString renamed = c.path + QStringLiteral(".backup");
        ASSERT_TRUE(QFile::rename(c.path, renamed));
        Tvl::Util::removeLeftReplacements(QFileInfo(c.path).absolutePath());
        EXPECT_TRUE(QFileInfo::exists(renamed));
    }
}

// Where the disk gives no unnamed new files, Qt closes a save's named new file (its lock goes)
// just before it renames it over the path: a removal then would make that save fail.
TEST(FileReplacementTest, ASaveAboutToRenameItsNewFileKeepsIt)
{
    QTemporaryDir folder;
    const QString data = folder.filePath(QStringLiteral("data.bin"));
    const QString copy = data + QStringLiteral(".AbCdEf");
    putFileBytes(data, "old");
    putFileBytes(copy, "new");
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &status), 0);
    const QByteArray mark = "data.bin\n" + QByteArray::number(quint64(status.st_ino));
    if (::setxattr(QFile::encodeName(copy).constData(), "user.tvl.replacement", mark.constData(),
            size_t(mark.size()), 0)
        != 0)
        GTEST_SKIP() << "the disk keeps no user attributes";
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::usleep(10000);
        std::_Exit(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(data).constData()) == 0 ? 0 : 1);
    }
    Tvl::Util::removeLeftReplacements(folder.path());
    int status2 = 0;
    ::waitpid(saver, &status2, 0);
    EXPECT_TRUE(WIFEXITED(status2) && WEXITSTATUS(status2) == 0);
    EXPECT_EQ(fileBytes(data), "new");
}
