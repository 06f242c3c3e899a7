#include "util/FilePaths.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

TEST(FilePathsTest, ExtensionsCountTheLastDotOfTheWholeText)
{
    EXPECT_EQ(QString(), fileExtension(".profile"));
    EXPECT_EQ(QString(), fileExtension("name."));
    EXPECT_EQ("tvlraw", fileExtension("/a/b.c/x.tvlraw"));
    EXPECT_EQ(".profile.txt", withExtension(".profile", "txt", false));
    EXPECT_EQ("C:/data.kml", withExtension("C:/data.old/file", "kml", false));
    EXPECT_EQ("a.tif", withExtension("a.tif", "kml", true));
    EXPECT_EQ("/p/0012_L1.0001.tvlres", withExtension("/p/0012_L1.0001.tvlraw", "tvlres", false));
}

TEST(FilePathsTest, JoinPathCleans)
{
    EXPECT_EQ("C:/b", joinPath("C:/a", "../b"));
    EXPECT_EQ("/x/y/z.tvlraw", joinPath("/x//y/", "./z.tvlraw"));
}

TEST(FilePathsTest, SanitizeRemovesReservedControlAndWideCharacters)
{
    EXPECT_EQ("abc.txt", sanitizeFileName("  a:b/c?.txt "));
    EXPECT_EQ(QString(), sanitizeFileName("   "));
    const QString mixed = QString("e") + QChar(233) + QChar(0x100) + QChar('\t') + "x";
    EXPECT_EQ(QString("e") + QChar(233) + "x", sanitizeFileName(mixed));
}
