#include "geodesy/export/StagedOutput.h"
#include "testing/FileSizeLimit.h"
#include "testing/FullDisk.h"
#include "testing/LoopDisk.h"
#include "testing/ReadOnlyFolder.h"
#include "testing/TwoAccountsTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <tuple>
#include <vector>

namespace {

// Bytes the disk holds for the file, whole pages.
qint64 allocated(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_blocks) * 512 : -1;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// bytes staged as the export of target, whose copy into the earlier file then stops at a limit
// on file sizes (a share's error alike). The export's answer, with its reason.
bool writeStoppedPartWay(const QString &target, const QByteArray &bytes, QString *error)
{
    std::optional<FileSizeLimit> limited;
    const bool written = Tvl::GDALWrapper::StagedOutput::writeFile(
        target,
        [&](const QString &path, QString *) {
            const bool whole = writeBytes(path, bytes);
            limited.emplace(rlim_t(64 * 1024));
            return whole;
        },
        error);
    limited.reset();
    return written;
}

// The temporary folder is folder while it lives.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const QString &folder)
        : m_earlier(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt()
    {
        if (m_earlier.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_earlier);
    }
    TemporaryFolderAt(const TemporaryFolderAt &) = delete;
    TemporaryFolderAt &operator=(const TemporaryFolderAt &) = delete;

private:
    QByteArray m_earlier;
};

} // namespace

// A set rewritten in place on ext4 with room for its first file, not for its second: the set is
// refused whole, and the room the first file took is given back (a hole punched past a file's
// end frees nothing on ext4).
TEST(StagedOutputInPlace, ASetWithoutRoomOnExt4GivesBackTheRoomItsFirstFileTook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::LoopDisk disk(dir.path(), QStringLiteral("ext4"), 16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no ext4 disk can be mounted here (root, e2fsprogs)";
    const QString out = disk.path() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    const QByteArray earlier("earlier\n");
    for (const QString &name : { QStringLiteral("grid.asc"), QStringLiteral("grid.prj") })
        ASSERT_TRUE(writeBytes(out + QLatin1Char('/') + name, earlier));
    const Tvl::Testing::ReadOnlyFolder shut(out);
    if (shut.error() == 0)
        GTEST_SKIP() << "no folder that takes no new entries can be made here";
    ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(disk.path(), 256 * 1024));

    QString error;
    {
        Tvl::GDALWrapper::StagedOutput staging(out + QStringLiteral("/grid.asc"));
        ASSERT_TRUE(staging.isValid()) << staging.errorString().toStdString();
        const QString staged = staging.folderPath();
        ASSERT_TRUE(writeBytes(staged, QByteArray(128 * 1024, 'a')));
        ASSERT_TRUE(writeBytes(QFileInfo(staged).absoluteDir().filePath(QStringLiteral("grid.prj")), QByteArray(1024 * 1024, 'p')));
        EXPECT_FALSE(staging.moveIn(&error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    for (const QString &name : { QStringLiteral("grid.asc"), QStringLiteral("grid.prj") }) {
        const QString path = out + QLatin1Char('/') + name;
        EXPECT_EQ(Tvl::Testing::fileBytes(path), earlier) << name.toStdString();
        EXPECT_LE(allocated(path), 4096) << name.toStdString() << " keeps " << allocated(path) << " bytes on the disk";
    }
    const QString kept = error.section(QStringLiteral("the whole export is in "), 1).chopped(1);
    if (!kept.isEmpty())
        QDir(kept).removeRecursively();
}

// A set rewritten in place on a copy-on-write disk (btrfs), each file smaller than before (a
// shapefile of 400 tracks re-exported as 300): every byte written over an earlier file takes new
// room there, so a disk with room for the new table, not for the new shapes, refuses the set with
// the earlier one whole; with room for all, the new set is there whole. In a folder whose files
// are written in place there too (chattr +C), the room for the new table is enough.
TEST(StagedOutputInPlace, ASetRewrittenOnACopyOnWriteDiskIsWholeOrNotBegun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::LoopDisk disk(dir.path(), QStringLiteral("btrfs"), 128 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no btrfs disk can be mounted here (root, btrfs-progs)";
    const QString out = disk.path() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    // Each file's name, its earlier size and its new one, in KiB.
    const std::vector<std::tuple<QString, int, int>> set { { QStringLiteral("tracks.dbf"), 40, 30 },
        { QStringLiteral("tracks.shp"), 800, 600 }, { QStringLiteral("tracks.shx"), 80, 60 } };
    const auto bytesOf = [](const QString &name, char fill, int kib) {
        QByteArray bytes(kib * 1024, fill);
        bytes.replace(0, name.size(), name.toLatin1());
        return bytes;
    };
    const QString inPlace = disk.path() + QStringLiteral("/nocow");
    ASSERT_TRUE(QDir().mkpath(inPlace));
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+C"), inPlace }), 0);
    for (const QString &folder : { out, inPlace }) {
        for (const auto &[name, before, after] : set)
            ASSERT_TRUE(writeBytes(folder + QLatin1Char('/') + name, bytesOf(name, 'e', before)));
    }
    const Tvl::Testing::ReadOnlyFolder shut(out);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    const Tvl::Testing::ReadOnlyFolder shutInPlace(inPlace);
    const auto reExportInto = [&](const QString &out, QString *error) {
        Tvl::GDALWrapper::StagedOutput staging(out + QStringLiteral("/tracks.shp"));
        EXPECT_TRUE(staging.isValid()) << staging.errorString().toStdString();
        const QDir staged = QFileInfo(staging.folderPath()).absoluteDir();
        for (const auto &[name, before, after] : set)
            EXPECT_TRUE(writeBytes(staged.filePath(name), bytesOf(name, 'n', after)));
        return staging.moveIn(error);
    };
    const auto reExport = [&](QString *error) { return reExportInto(out, error); };

    ASSERT_TRUE(Tvl::Testing::LoopDisk::leaveFreeIn(disk.path(), 100 * 1024));
    QString error;
    EXPECT_FALSE(reExport(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    for (const auto &[name, before, after] : set)
        EXPECT_TRUE(Tvl::Testing::fileBytes(out + QLatin1Char('/') + name) == bytesOf(name, 'e', before))
            << name.toStdString() << " is not the earlier file";
    const QString kept = error.section(QStringLiteral("the whole export is in "), 1).chopped(1);
    for (const auto &[name, before, after] : set)
        EXPECT_TRUE(Tvl::Testing::fileBytes(kept + QLatin1Char('/') + name) == bytesOf(name, 'n', after))
            << name.toStdString() << " is not whole where the message says";
    QDir(kept).removeRecursively();

    EXPECT_TRUE(reExportInto(inPlace, &error)) << error.toStdString();
    for (const auto &[name, before, after] : set)
        EXPECT_TRUE(Tvl::Testing::fileBytes(inPlace + QLatin1Char('/') + name) == bytesOf(name, 'n', after))
            << name.toStdString() << " is not the new file";

    ASSERT_TRUE(QFile::remove(disk.path() + QStringLiteral("/.filler")));
    ASSERT_TRUE(Tvl::Testing::LoopDisk::leaveFreeIn(disk.path(), 2 * 1024 * 1024));
    EXPECT_TRUE(reExport(&error)) << error.toStdString();
    for (const auto &[name, before, after] : set)
        EXPECT_TRUE(Tvl::Testing::fileBytes(out + QLatin1Char('/') + name) == bytesOf(name, 'n', after))
            << name.toStdString() << " is not the new file";
}

// A file rewritten in place (its folder takes no new entries) whose write stops part way after
// its room was taken (a limit on file sizes here; a share's error alike): the export fails, the
// earlier file is put back as it was, and the room taken past it is given back to a disk that had
// little.
TEST(StagedOutputInPlace, AWriteThatFailsAfterTheRoomWasTakenPutsTheEarlierFileBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("grid.tfw"));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("1\n0\n0\n-1\n0\n0\n");
    }
    const Tvl::Testing::ReadOnlyFolder shut(dir.path());
    if (shut.error() == 0)
        GTEST_SKIP() << "no folder that takes no new entries can be made here";

    const QByteArray bytes(1024 * 1024, 'n');
    QString error;
    ASSERT_FALSE(writeStoppedPartWay(target, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Tvl::Testing::fileBytes(target), QByteArray("1\n0\n0\n-1\n0\n0\n"));
    EXPECT_LE(allocated(target), 4096) << "the disk keeps " << allocated(target) << " bytes for the earlier file";
    // The whole export, where the message says.
    const QString kept = error.section(QStringLiteral("the whole export is in "), 1).chopped(1);
    EXPECT_EQ(QFileInfo(kept + QStringLiteral("/grid.tfw")).size(), bytes.size()) << error.toStdString();
    QDir(kept).removeRecursively();
}

// A re-export into the files of a folder that takes no new entries, with a temporary folder that
// holds the staged export but not the earlier file beside it: refused before the earlier file is
// touched, since it could not be put back, and the export says why.
TEST(StagedOutputInPlace, ATemporaryFolderWithoutRoomForTheEarlierFilesLeavesThemUntouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tvl::Testing::FullDisk temporary(dir.filePath(QStringLiteral("tmp")), 1024 * 1024);
    if (!temporary.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString target = out + QStringLiteral("/grid.asc");
    const QByteArray earlier(800 * 1024, 'e');
    ASSERT_TRUE(writeBytes(target, earlier));
    const Tvl::Testing::ReadOnlyFolder shut(out);
    if (shut.error() == 0)
        GTEST_SKIP() << "no folder that takes no new entries can be made here";
    QString error;
    bool written = false;
    {
        const TemporaryFolderAt staged(temporary.filePath(QString()));
        written = Tvl::GDALWrapper::StagedOutput::writeFile(
            target, [&](const QString &path, QString *) { return writeBytes(path, QByteArray(300 * 1024, 'n')); }, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be kept in the temporary folder"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    EXPECT_TRUE(Tvl::Testing::fileBytes(target) == earlier);
}

// In a folder the group shares, every numbered staging name of the output made first by another
// account keeps no export from staging: it stages in a folder of a unique name, its own.
using StagedOutputAccounts = Tvl::Testing::TwoAccountsTest;

TEST_F(StagedOutputAccounts, StagingNamesAnotherAccountTookKeepNoExportOut)
{
    const QString target = dir.filePath("grid.tif");
    {
        const auto as = actingAs(1);
        ASSERT_TRUE(as.acting());
        for (int n = 1; n <= 32; ++n)
            ASSERT_TRUE(QDir().mkdir(dir.filePath(QString(".grid_tif-%1").arg(n))));
    }
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    Tvl::GDALWrapper::StagedOutput output(target);
    ASSERT_TRUE(output.isValid()) << output.errorString().toStdString();
    struct stat folder { };
    const QString staging = QFileInfo(output.folderPath()).absolutePath();
    EXPECT_EQ(QFileInfo(staging).absolutePath(), dir.path());
    ASSERT_EQ(::lstat(QFile::encodeName(staging).constData(), &folder), 0);
    EXPECT_EQ(folder.st_uid, accounts[0].uid);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
}

// The export a test below kills: staged by the account it is told, a file written into it, then
// killed before it ends.
TEST(StagedOutputChild, DISABLED_StagesAndIsKilled)
{
    const QString target = QFile::decodeName(qgetenv("TVL_STAGED_TARGET"));
    if (target.isEmpty())
        GTEST_SKIP() << "runs only as the child of the staging tests";
    const Tvl::Testing::ActingAs as(qgetenv("TVL_STAGED_UID").toUInt(), qgetenv("TVL_STAGED_GID").toUInt());
    ASSERT_TRUE(as.acting());
    Tvl::GDALWrapper::StagedOutput output(target);
    ASSERT_TRUE(output.isValid()) << output.errorString().toStdString();
    ASSERT_TRUE(writeBytes(output.folderPath(), QByteArray(4096, 'x')));
    ::raise(SIGKILL);
}

// Every numbered staging name of the output is another account's: each export of this account
// stages under a unique name. What one killed in the middle left there is cleared by the next,
// so kills do not heap folders up; the other account's folders are left alone.
TEST_F(StagedOutputAccounts, WhatAKilledExportLeftUnderAUniqueNameIsClearedByTheNext)
{
    const QString target = dir.filePath("grid.tif");
    {
        const auto as = actingAs(1);
        ASSERT_TRUE(as.acting());
        for (int n = 1; n <= 32; ++n)
            ASSERT_TRUE(QDir().mkdir(dir.filePath(QString(".grid_tif-%1").arg(n))));
    }
    // The unique staging names of the account: the prefix and six characters.
    const auto uniqueOf = [&](uid_t uid) {
        QStringList found;
        for (const QString &name : QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            struct stat entry { };
            if (name.startsWith(".grid_tif-") && name.size() == 16
                && ::lstat(QFile::encodeName(dir.filePath(name)).constData(), &entry) == 0 && entry.st_uid == uid)
                found << name;
        }
        return found;
    };
    for (int kill = 1; kill <= 3; ++kill) {
        SCOPED_TRACE(kill);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TVL_STAGED_TARGET", target);
        environment.insert("TVL_STAGED_UID", QString::number(accounts[0].uid));
        environment.insert("TVL_STAGED_GID", QString::number(accounts.group()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
            { "--gtest_also_run_disabled_tests", "--gtest_filter=StagedOutputChild.DISABLED_StagesAndIsKilled" });
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(uniqueOf(accounts[0].uid).size(), 1) << uniqueOf(accounts[0].uid).join(", ").toStdString();
    }
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    QString error;
    ASSERT_TRUE(Tvl::GDALWrapper::StagedOutput::writeFile(
        target, [](const QString &path, QString *) { return writeBytes(path, "grid"); }, &error))
        << error.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(target), QByteArray("grid"));
    EXPECT_EQ(uniqueOf(accounts[0].uid).join(", ").toStdString(), "");
    EXPECT_EQ(QDir(dir.path()).entryList({ ".grid_tif-*" }, QDir::Dirs | QDir::Hidden).size(), 32);
}

// Every numbered staging name is taken (here by files, a user's own), so exports stage under unique
// names. A user's own hidden folder whose name looks like one of those (the prefix and six
// characters), old and without an export's lock, is no export's and stays as it is.
TEST(StagedOutputUnique, AUsersFolderOfALikeNameIsNotClearedAsAnExportsLeftover)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("grid.tif");
    for (int n = 1; n <= 32; ++n)
        ASSERT_TRUE(writeBytes(dir.filePath(QString(".grid_tif-%1").arg(n)), "mine"));
    for (const QString &name : { QString(".grid_tif-backup"), QString(".grid_tif-Ab12Cd") }) {
        SCOPED_TRACE(name.toStdString());
        const QString own = dir.filePath(name);
        ASSERT_TRUE(QDir().mkdir(own));
        ASSERT_TRUE(writeBytes(own + "/grid.tif", "kept"));
        // Older than any age at which a folder without a lock counts as left.
        const timespec old[2] = { { ::time(nullptr) - 7200, 0 }, { ::time(nullptr) - 7200, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(own).constData(), old, 0), 0);
        QString error;
        ASSERT_TRUE(Tvl::GDALWrapper::StagedOutput::writeFile(
            target, [](const QString &path, QString *) { return writeBytes(path, "grid"); }, &error))
            << error.toStdString();
        EXPECT_EQ(Tvl::Testing::fileBytes(target), QByteArray("grid"));
        EXPECT_EQ(Tvl::Testing::fileBytes(own + "/grid.tif"), QByteArray("kept"));
    }
    // An export of the account in another instance that still runs keeps its folder; one whose
    // program has ended left its folder to be cleared.
    const pid_t running = ::fork();
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(running, 0);
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const QByteArray program = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).fileName().toUtf8();
    for (const pid_t pid : { running, ended }) {
        SCOPED_TRACE(pid == running ? "a running export's" : "an ended export's");
        const QString staging = dir.filePath(".grid_tif-Xy34Zw");
        ASSERT_TRUE(QDir().mkdir(staging));
        ASSERT_TRUE(writeBytes(staging + "/grid.tif", "staged"));
        ASSERT_TRUE(writeBytes(staging + "/.staging.lock",
            QByteArray::number(pid) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'));
        QString error;
        ASSERT_TRUE(Tvl::GDALWrapper::StagedOutput::writeFile(
            target, [](const QString &path, QString *) { return writeBytes(path, "grid"); }, &error))
            << error.toStdString();
        EXPECT_EQ(QFileInfo::exists(staging + "/grid.tif"), pid == running);
        QDir(staging).removeRecursively();
    }
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
}

// A write into the earlier file that fails (as above) keeps the whole export in the temporary
// folder under a name the clearing of staging folders leaves alone; where another account has
// left a link of that name leading nowhere, the export is kept under the next such name, not in
// its staging folder, which the next export of the same name clears.
TEST(StagedOutputInPlace, AnExportKeptInTheTemporaryFolderIsNotLeftInItsStagingBesideALinkOfItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString target = out + QStringLiteral("/grid.tfw");
    const QByteArray earlier("1\n0\n0\n-1\n0\n0\n");
    ASSERT_TRUE(writeBytes(target, earlier));
    // The name the export is kept under: the staging folder's without its dot.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), temporary + QStringLiteral("/grid_tfw-1")));
    const Tvl::Testing::ReadOnlyFolder shut(out);
    if (shut.error() == 0)
        GTEST_SKIP() << "no folder that takes no new entries can be made here";
    const QByteArray bytes(1024 * 1024, 'n');
    QString error;
    {
        const TemporaryFolderAt staged(temporary);
        ASSERT_FALSE(writeStoppedPartWay(target, bytes, &error));
    }
    EXPECT_EQ(Tvl::Testing::fileBytes(target), earlier);
    const QString kept = error.section(QStringLiteral("the whole export is in "), 1).chopped(1);
    EXPECT_EQ(kept.toStdString(), (temporary + QStringLiteral("/grid_tfw-1-2")).toStdString()) << error.toStdString();
    EXPECT_EQ(QFileInfo(kept + QStringLiteral("/grid.tfw")).size(), bytes.size()) << error.toStdString();
}

// A re-export into the earlier files while another export (another instance) copies into them:
// refused with the earlier file as it was, since the two would leave neither set whole.
TEST(StagedOutputInPlace, AReExportIntoFilesAnotherExportIsWritingIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("grid.asc"));
    const QByteArray earlier("earlier\n");
    ASSERT_TRUE(writeBytes(target, earlier));
    const Tvl::Testing::ReadOnlyFolder shut(dir.path());
    if (shut.error() == 0)
        GTEST_SKIP() << "no folder that takes no new entries can be made here";
    // The other export's hold, as it keeps it while it copies.
    const int other = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    QString error;
    const bool written = Tvl::GDALWrapper::StagedOutput::writeFile(
        target, [&](const QString &path, QString *) { return writeBytes(path, QByteArray("new\n")); }, &error);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("another export is writing into it"))) << error.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(target), earlier);
    ::close(other);
    // Once it is done, the re-export goes in.
    EXPECT_TRUE(Tvl::GDALWrapper::StagedOutput::writeFile(
        target, [&](const QString &path, QString *) { return writeBytes(path, QByteArray("new\n")); }, &error))
        << error.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(target), QByteArray("new\n"));
}
