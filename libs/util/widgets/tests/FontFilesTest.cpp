#include "util/widgets/FontFiles.h"
#include "testing/ReferenceTool.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace AppUtil = Tvl::AppUtil;

namespace {

// The font configuration's own tools give the expected files.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(FontFilesTest, ListedFamilyGivesItsRegularFile)
{
    const QString expected
        = toolOutput("fc-list", { ":family=DejaVu Sans:style=Book", "file" }).section(':', 0, 0);
    if (expected.isEmpty())
        TVL_MISSING_TOOL("DejaVu Sans is not installed");
    EXPECT_EQ(AppUtil::fontFilePath("DejaVu Sans"), expected);
}

TEST(FontFilesTest, AliasIsFoundThroughItsSubstitute)
{
    const QString expected = toolOutput("fc-match", { "-f", "%{file}", "sans-serif" });
    if (expected.isEmpty())
        GTEST_SKIP() << "no sans-serif font is installed";
    EXPECT_EQ(AppUtil::fontFilePath("sans-serif"), expected);
    EXPECT_EQ(AppUtil::fontFilePath("Sans Serif"),
        toolOutput("fc-match", { "-f", "%{file}", "Sans Serif" }));
    EXPECT_FALSE(AppUtil::defaultFontFilePath().isEmpty());
}

TEST(FontFilesTest, UnknownFamilyGivesNothing)
{
    EXPECT_TRUE(AppUtil::fontFilePath("No Such Survey Font 7").isEmpty());
    EXPECT_TRUE(AppUtil::fontFilePath(QString()).isEmpty());
}
