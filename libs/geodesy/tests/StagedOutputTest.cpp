#include "geodesy/export/StagedOutput.h"
#include "testing/FileSizeLimit.h"
#include "testing/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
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

} // namespace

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
