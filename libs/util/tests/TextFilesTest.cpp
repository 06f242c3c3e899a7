#include "util/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Util::guessSeparator;
using Tvl::Util::readTextLines;

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(TextFilesTest, ReadsLinesWithoutTheirEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        { "a\r\nb\n\nc", { "a", "b", "", "c" } },
        { "x,y\ny,z\n", { "x,y", "y,z" } },
        { "", {} },
    };
    for (const auto &c : cases) {
        QStringList lines { QStringLiteral("stale") };
        EXPECT_TRUE(readTextLines(lines, writeFile(dir, c.bytes)));
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }
}

TEST(TextFilesTest, MissingFileLeavesTheListAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList lines { QStringLiteral("kept") };
    EXPECT_FALSE(readTextLines(lines, dir.filePath(QStringLiteral("none.txt"))));
    EXPECT_EQ(lines, QStringList { QStringLiteral("kept") });
}

TEST(TextFilesTest, GuessesTheSeparator)
{
    const struct
    {
        QStringList lines;
        int lineCount;
        QChar separator;
    } cases[] = {
        { {}, -1, ',' },
        { { "1,2,3", "1,2,3", "1,2,3" }, -1, ',' },
        { { "1 2 3", "1 2 3", "1 2 3" }, -1, ' ' },
        { { "1\t2\t3", "4\t5\t6" }, -1, '\t' },
        { { "1;2;3", "4;5;6" }, -1, ';' },
        // As many tabs as blanks: no winner.
        { { "1\t2 3", "4 5\t6" }, -1, ',' },
        // Only the last lines count ...
        { { "a;b;c;d;e", "1\t2", "3\t4" }, -1, ';' },
        { { "a;b;c;d;e", "1\t2", "3\t4" }, 2, '\t' },
        { { "a;b;c;d;e", "1\t2", "3\t4" }, 10, ';' },
        // ... but the commas are measured against all lines.
        { { "p", "q", "1,2 3 4" }, 1, ' ' },
    };
    for (const auto &c : cases)
        EXPECT_EQ(guessSeparator(c.lines, c.lineCount), c.separator)
            << c.lines.join(QLatin1Char('|')).toStdString() << " " << c.lineCount;
}
