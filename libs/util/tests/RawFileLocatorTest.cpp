#include "util/RawFileLocator.h"
#include "util/ShellShortcut.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

using Tvl::Util::RawFileLocator;

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(RawFileLocator, ExactNameWithoutListing)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("line1.tvlraw")));
    RawFileLocator locator(dir.path());
    EXPECT_EQ(locator.findRawFile(QStringLiteral("/project/line1.tvlres")),
        dir.filePath(QStringLiteral("line1.tvlraw")));
    EXPECT_FALSE(locator.listed());
}

TEST(RawFileLocator, NameInsideTheResultNameListsOnce)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Line12.tvlraw")));
    RawFileLocator locator(dir.path());
    EXPECT_EQ(locator.findRawFile(QStringLiteral("/p/line12_part2.tvlres")),
        dir.filePath(QStringLiteral("Line12.tvlraw")));
    EXPECT_TRUE(locator.listed());
    // Listed once: a raw file added later is not seen until the folder is set again.
    touch(dir.filePath(QStringLiteral("other.tvlraw")));
    EXPECT_TRUE(locator.findRawFile(QStringLiteral("/p/other_b.tvlres")).isEmpty());
    locator.setFolder(dir.path());
    EXPECT_FALSE(locator.listed());
    EXPECT_EQ(locator.findRawFile(QStringLiteral("/p/other_b.tvlres")),
        dir.filePath(QStringLiteral("other.tvlraw")));
}

TEST(RawFileLocator, MissingFolderFindsNothing)
{
    RawFileLocator locator(QStringLiteral("/no/such/folder"));
    EXPECT_TRUE(locator.findRawFile(QStringLiteral("/p/a.tvlres")).isEmpty());
    RawFileLocator empty;
    EXPECT_TRUE(empty.folder().isEmpty());
}

TEST(ShellShortcut, ProjectLinkIsReplaced)
{
    QTemporaryDir first;
    QTemporaryDir second;
    Tvl::Util::ShellShortcut shortcut { first.path(), QStringLiteral("Project.lnk"),
        QStringLiteral("Project"), QStringLiteral("/bin/Sweldra"), 0 };
    ASSERT_TRUE(shortcut.create());
    EXPECT_EQ(Tvl::Util::userLinksFolder(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Tarvelin/Links"));
    const QString link = Tvl::Util::userLinksFolder() + QStringLiteral("/Project.lnk");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), first.path());
    shortcut.target = second.path();
    ASSERT_TRUE(shortcut.create());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), second.path());
    // Nothing but a name in the links folder.
    shortcut.linkName = QStringLiteral("../Escape.lnk");
    EXPECT_FALSE(shortcut.create());
    QFile::remove(link);
}

} // namespace
