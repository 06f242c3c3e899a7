#include "util/StandardFolders.h"

#include "testing/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Util = Tvl::Util;

// A fresh account has no documents folder: the default is its standard place under HOME,
// named without being made; the made form makes it.
TEST(StandardFoldersTest, DocumentsFolderIsMadeAtFirstUse)
{
    const Tvl::Testing::ScopedHome home;
    const QString expected = QDir::homePath() + QStringLiteral("/Documents");
    EXPECT_EQ(Util::documentsFolder(), expected);
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(Util::madeDocumentsFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // A second use finds it.
    EXPECT_EQ(Util::madeDocumentsFolder(), expected);
}

// Existing and missing folders, nested ones too; a folder under a regular file cannot be made
// (root may write everywhere, but not below a file) and the reason names the path.
TEST(StandardFoldersTest, MakeFolderTellsWhyNot)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(Util::makeFolder(root.path()), QString());
    const QString nested = root.path() + QStringLiteral("/a/b/c");
    EXPECT_EQ(Util::makeFolder(nested), QString());
    EXPECT_TRUE(QFileInfo(nested).isDir());

    const QString file = root.path() + QStringLiteral("/plain");
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString &blocked : { file, file + QStringLiteral("/logs") }) {
        const QString reason = Util::makeFolder(blocked);
        EXPECT_TRUE(reason.startsWith(
            QStringLiteral("The folder ") + blocked + QStringLiteral(" cannot be made: ")))
            << reason.toStdString();
        EXPECT_FALSE(QFileInfo(blocked).isDir());
    }
    EXPECT_FALSE(Util::makeFolder(QString()).isEmpty());
}

// A documents folder that cannot be made (a file of its name in the way) is told once a process:
// the first use hands the reason on, later uses give the path without telling again.
TEST(StandardFoldersTest, AFolderThatCannotBeMadeIsToldOnce)
{
    const Tvl::Testing::ScopedHome home;
    const QString expected = QDir::homePath() + QStringLiteral("/Documents");
    QFile blocker(expected);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString first;
    EXPECT_EQ(Util::madeDocumentsFolder(&first), expected);
    EXPECT_TRUE(first.startsWith(QStringLiteral("The folder ") + expected)) << first.toStdString();
    QString second;
    EXPECT_EQ(Util::madeDocumentsFolder(&second), expected);
    EXPECT_TRUE(second.isEmpty()) << second.toStdString();
}
