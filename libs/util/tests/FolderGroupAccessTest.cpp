// A file a save makes, and a folder made with its parents, take the group access of the folder
// they are made in, whatever the umask: a team's folder (setgid, group-writable) gives the group
// writing; a private folder, and one every account writes (the temporary folder), give nothing
// more than the umask does. A file that was there keeps its rights.
#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask)
        : m_before(::umask(mask))
    { }
    ~ScopedUmask() { ::umask(m_before); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_before;
};

} // namespace

TEST(FolderGroupAccessTest, NewFilesAndFoldersTakeTheirFoldersGroupAccess)
{
    struct Case
    {
        mode_t folder;
        mode_t mask;
        mode_t file;
        mode_t subfolder;
    };
    // By hand: the umask's rights, and the group's reading, writing and entering where the
    // folder gives them to its group and not to every account.
    const Case cases[] = {
        { 02775, 022, 0664, 02775 },
        { 02775, 002, 0664, 02775 },
        { 02775, 077, 0660, 02770 },
        { 03775, 022, 0664, 02775 },
        { 0770, 077, 0660, 0770 },
        { 0730, 022, 0664, 0775 },
        { 0755, 022, 0644, 0755 },
        { 0755, 077, 0600, 0700 },
        { 0700, 022, 0644, 0755 },
        { 01777, 022, 0644, 0755 },
        { 0777, 022, 0644, 0755 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("folder %1, umask %2").arg(c.folder, 4, 8, QLatin1Char('0')).arg(c.mask, 3, 8, QLatin1Char('0')).toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("shared"));
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        const ScopedUmask mask(c.mask);
        const QString file = folder + QStringLiteral("/made.txt");
        ASSERT_TRUE(Tvl::Util::replaceFile(file, "bytes"));
        EXPECT_EQ(modeOf(file), c.file);
        // Each folder made takes its own parent's.
        const QString inner = folder + QStringLiteral("/a/b");
        ASSERT_TRUE(Tvl::Util::makeSharedPath(inner));
        EXPECT_EQ(modeOf(folder + QStringLiteral("/a")), c.subfolder);
        EXPECT_EQ(modeOf(inner), c.subfolder);
        // One that was there keeps its rights.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        ASSERT_TRUE(Tvl::Util::replaceFile(file, "other bytes"));
        EXPECT_EQ(modeOf(file), mode_t(0640));
    }
}
