/*
 * Checks the naming of result files: the path predicted from folder, raw file and prefix, the
 * prefixes that are allowed, and the numbering when one session claims the same name again.
 */
#include "processing/ResultFileNames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Tvl::MbeProc::ResultFileNames;

TEST(ResultFileNamesTest, PredictedPathFollowsPrefixAndOwnRawExtension)
{
    struct Case
    {
        const char *folder;
        const char *raw;
        const char *prefix;
        const char *expected;
    };
    // The .tvlraw ending is replaced, in upper case too, while another ending stays in the name:
    // line2.all gives line2.all.tvlres. The folder is tidied first, so /out/./sub/.. becomes /out.
    const Case cases[] = {
        { "/out", "/x/line1.tvlraw", "P_", "/out/P_line1.tvlres" },
        { "/out", "/x/line2.all", "", "/out/line2.all.tvlres" },
        { "c:/out", "a/b/line7.tvlraw", "", "c:/out/line7.tvlres" },
        { "c:/out", "a/b/line7.tvlraw", "X_", "c:/out/X_line7.tvlres" },
        { "c:/out", "line8.s7k", "", "c:/out/line8.s7k.tvlres" },
        { "/out/", "/x/LINE3.TVLRAW", "", "/out/LINE3.tvlres" },
        { "/out", "/x/noext", "", "/out/noext.tvlres" },
        { "/out/./sub/..", "/x/a.b.all", "", "/out/a.b.all.tvlres" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultFileNames::predictedPath(c.folder, c.raw, c.prefix), c.expected)
            << c.raw << " " << c.prefix;
}

TEST(ResultFileNamesTest, PrefixMustStayPartOfOneFileName)
{
    for (const char *good : { "", "P_", "Day 2 ", "v1.2-" })
        EXPECT_TRUE(ResultFileNames::isUsablePrefix(good)) << good;
    // These contain path separators, or characters that Windows does not allow in file names.
    for (const char *bad : { "../", "..\\", "a/b", "sub\\", "c:", "x*", "a?", "<", "|", "\"" })
        EXPECT_FALSE(ResultFileNames::isUsablePrefix(bad)) << bad;
}

TEST(ResultFileNamesTest, ExistingFilesAreReusedAndRepeatedNamesNumberedAlike)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("old.tvlres");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The result of an earlier session of the same raw file.
    ResultFileNames names;
    // A file on disk does not block its name; only an earlier claim by the same object does.
    EXPECT_EQ(names.claim(kept), kept);

    const QString line = dir.filePath("line1.all.tvlres");
    EXPECT_EQ(names.claim(line), line);
    // The second line1.all of the session, from another folder, also processed before.
    {
        QFile file(dir.filePath("line1.all_2.tvlres"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The _2 file on disk is reused like any other. The third claim gets _3 because _2 has now
    // been claimed.
    EXPECT_EQ(names.claim(line), dir.filePath("line1.all_2.tvlres"));
    EXPECT_EQ(names.claim(line), dir.filePath("line1.all_3.tvlres"));
}
