#include "util/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Util;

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

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(TextFilesTest, WritesLinesEndingInCrLfOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(writeTextLines(path, { "a", "b\r\n", "", "c\n" }));
    EXPECT_EQ(contents(path), QByteArray("a\r\nb\r\n\r\nc\n\r\n"));
    ASSERT_TRUE(writeTextLines(path, {}));
    EXPECT_EQ(contents(path), QByteArray());
    EXPECT_FALSE(writeTextLines(dir.filePath("missing/out.txt"), { "a" }));
}

TEST(TextFilesTest, WholeFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bytes.bin");
    const QByteArray bytes("\0\1\2zz", 5);
    ASSERT_TRUE(writeFileBytes(bytes, path));
    QByteArray read("old");
    EXPECT_TRUE(readFileBytes(read, path));
    EXPECT_EQ(read, bytes);
    // Writing truncates.
    ASSERT_TRUE(writeFileBytes("x", path));
    EXPECT_TRUE(readFileBytes(read, path));
    EXPECT_EQ(read, QByteArray("x"));

    ASSERT_TRUE(writeFileBytes(QByteArray(), path));
    read = "old";
    EXPECT_FALSE(readFileBytes(read, path));
    EXPECT_TRUE(read.isEmpty());
    read = "old";
    EXPECT_FALSE(readFileBytes(read, dir.filePath("missing")));
    EXPECT_TRUE(read.isEmpty());
    EXPECT_FALSE(writeFileBytes("x", dir.filePath("missing/x")));
}

TEST(TextFilesTest, SeparatorOfSpacedLines)
{
    EXPECT_EQ(guessSeparator({ "1 2 3", "1 2 3", "1 2 3" }, -1), QChar(' '));
    EXPECT_EQ(guessSeparator({ "1,2,3", "1,2,3", "1,2,3" }, -1), QChar(','));
    EXPECT_EQ(guessSeparator({ "1 2\t3", "1\t2 3" }, -1), QChar(','));
    EXPECT_EQ(guessSeparator({}, -1), QChar(','));
}
