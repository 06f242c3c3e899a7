#include "geodesy/export/StagedOutput.h"
#include "testing/FileSizeLimit.h"
#include "testing/FullDisk.h"
#include "testing/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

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

// An ext4 disk of a few MiB on a loop device for one test; needs root and e2fsprogs.
class Ext4Disk
{
public:
    explicit Ext4Disk(const QString &folder)
        : m_path(folder + QStringLiteral("/disk"))
    {
        const QString image = folder + QStringLiteral("/ext4.img");
        QDir().mkpath(m_path);
        QFile file(image);
        m_mounted = file.open(QIODevice::WriteOnly) && file.resize(16 * 1024 * 1024)
            && QProcess::execute(QStringLiteral("mkfs.ext4"), { QStringLiteral("-q"), QStringLiteral("-F"), image }) == 0
            && QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("loop"), image, m_path }) == 0;
    }
    ~Ext4Disk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_path });
    }
    Ext4Disk(const Ext4Disk &) = delete;
    Ext4Disk &operator=(const Ext4Disk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

// A set rewritten in place on ext4 with room for its first file, not for its second: the set is
// refused whole, and the room the first file took is given back (a hole punched past a file's
// end frees nothing on ext4).
TEST(StagedOutputInPlace, ASetWithoutRoomOnExt4GivesBackTheRoomItsFirstFileTook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Ext4Disk disk(dir.path());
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

// A file rewritten in place (its folder takes no new entries) whose write stops part way after
// its room was taken (a limit on file sizes here; a share's error alike): the export fails, and
// the room taken past what was written is given back to a disk that had little.
TEST(StagedOutputInPlace, AWriteThatFailsAfterTheRoomWasTakenGivesTheRoomBack)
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

    constexpr qint64 limit = 64 * 1024;
    const QByteArray bytes(1024 * 1024, 'n');
    std::optional<FileSizeLimit> limited;
    QString error;
    const bool written = Tvl::GDALWrapper::StagedOutput::writeFile(
        target,
        [&](const QString &path, QString *) {
            QFile file(path);
            const bool whole = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            file.close();
            // From here on, files stop at the limit: the copy over the earlier file does.
            limited.emplace(rlim_t(limit));
            return whole;
        },
        &error);
    limited.reset();
    ASSERT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    const qint64 size = QFileInfo(target).size();
    EXPECT_LE(size, limit);
    EXPECT_LE(allocated(target), limit + 4096) << "the disk keeps " << allocated(target) << " bytes for a file of " << size;
    // The whole export, where the message says.
    const QString kept = error.section(QStringLiteral("the whole export is in "), 1).chopped(1);
    EXPECT_EQ(QFileInfo(kept + QStringLiteral("/grid.tfw")).size(), bytes.size()) << error.toStdString();
    QDir(kept).removeRecursively();
}
