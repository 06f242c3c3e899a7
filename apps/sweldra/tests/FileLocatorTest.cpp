#include "shell/FileLocator.h"

#include "util/IProgress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Cancels at the given scan message; counts the messages.
class ScanProgress : public Tvl::Util::IProgress
{
public:
    explicit ScanProgress(int cancelAt = -1)
        : m_cancelAt(cancelAt)
    { }
    bool setProgress(int) override { return false; }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return m_cancelAt >= 0 && texts.size() >= m_cancelAt; }
    QStringList texts;

private:
    int m_cancelAt;
};

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class FileLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a/b")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("c")));
        touch(root.filePath(QStringLiteral("top.all")));
        touch(root.filePath(QStringLiteral("a/b/deep.all")));
    }
    QTemporaryDir root;
};

} // namespace

TEST_F(FileLocatorTest, TheRootFolderIsTriedWithoutAScan)
{
    FileLocator locator(root.path(), true);
    ScanProgress progress;
    EXPECT_EQ(locator.find(QStringLiteral("top.all"), &progress),
        root.filePath(QStringLiteral("top.all")));
    EXPECT_TRUE(progress.texts.isEmpty());
}

TEST_F(FileLocatorTest, AFileTwoLevelsDownIsFoundOnlyWithTheSubfolderSearch)
{
    const QString deep = root.filePath(QStringLiteral("a/b/deep.all"));
    EXPECT_TRUE(
        FileLocator(root.path(), false).find(QStringLiteral("deep.all"), nullptr).isEmpty());
    EXPECT_EQ(FileLocator(root.path(), true).find(QStringLiteral("deep.all"), nullptr), deep);
    // Cancelled at the first scanned folder.
    ScanProgress cancel(1);
    EXPECT_TRUE(
        FileLocator(root.path(), true).find(QStringLiteral("missing.all"), &cancel).isEmpty());
    EXPECT_EQ(cancel.texts,
        QStringList { QStringLiteral("Scanning subfolders, 1 done. Please Wait...") });
}

TEST_F(FileLocatorTest, KnownFoldersOnceAndLinksBackUpAreNotFollowed)
{
    FileLocator locator(root.path(), true);
    locator.addFolder(root.filePath(QStringLiteral("c")));
    locator.addFolder(root.filePath(QStringLiteral("c")));
    locator.addFolderOfFile(root.filePath(QStringLiteral("a/b/deep.all")));
    EXPECT_EQ(locator.knownFolders().size(), 3u);
    EXPECT_EQ(locator.find(QStringLiteral("deep.all"), nullptr),
        root.filePath(QStringLiteral("a/b/deep.all")));

    // A link in a subfolder pointing at the root: the scan ends after the three real folders.
    ASSERT_TRUE(QFile::link(root.path(), root.filePath(QStringLiteral("c/up"))));
    ScanProgress progress;
    EXPECT_TRUE(
        FileLocator(root.path(), true).find(QStringLiteral("missing.all"), &progress).isEmpty());
    EXPECT_EQ(progress.texts.size(), 3);
}
