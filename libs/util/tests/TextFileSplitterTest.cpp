#include "util/TextFileSplitter.h"

#include "util/IProgress.h"

#include "testing/CutAtFirstProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Util::TextFileSplitter;

namespace {

class RecordingProgress : public Tvl::Util::IProgress
{
public:
    explicit RecordingProgress(int cancelAtCall = -1)
        : m_cancelAtCall(cancelAtCall)
    { }
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return int(percents.size()) == m_cancelAtCall;
    }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return false; }

    std::vector<int> percents;
    QStringList texts;

private:
    int m_cancelAtCall;
};

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// count lines of 99 characters and a line feed
QByteArray hundredByteLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(99, 'x');
        bytes += line + '\n';
    }
    return bytes;
}

} // namespace

TEST(TextFileSplitterTest, MillionBytesOfHundredByteLinesIntoFour)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = hundredByteLines(10000);
    ASSERT_EQ(bytes.size(), 1000000);
    const QString input = writeFile(dir.filePath("pts.txt"), bytes);

    RecordingProgress progress;
    TextFileSplitter splitter(input, 4);
    EXPECT_EQ(splitter.splitTextFile(&progress), 0);

    // 25 chunks of 10240 bytes reach the quarter, then the rest of the line.
    const qint64 expected[] = { 256100, 256100, 256100, 231700 };
    QByteArray joined;
    for (int i = 1; i <= 4; ++i) {
        const QString part = dir.filePath(QStringLiteral("pts_%1-4.txt").arg(i));
        ASSERT_TRUE(QFileInfo::exists(part)) << i;
        EXPECT_EQ(QFileInfo(part).size(), expected[i - 1]) << i;
        const QByteArray content = readFile(part);
        EXPECT_TRUE(content.endsWith('\n'));
        joined += content;
    }
    EXPECT_EQ(joined, bytes);
    ASSERT_EQ(progress.texts.size(), 4);
    EXPECT_EQ(progress.texts.first(), QStringLiteral("Creating Split File 'pts_1-4.txt' (1/4)"));
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.percents.front(), 1); // 10240 * 100 / 1000000
}

TEST(TextFileSplitterTest, PartIndexPaddedToTheDigitsOfTheCount)
{
    struct Case
    {
        int part;
        int count;
        const char *path;
    };
    const Case cases[] = {
        { 1, 12, "C:/d/pts_01-12.txt" },
        { 3, 12, "C:/d/pts_03-12.txt" },
        { 12, 12, "C:/d/pts_12-12.txt" },
        { 7, 100, "C:/d/pts_007-100.txt" },
        { 2, 4, "C:/d/pts_2-4.txt" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextFileSplitter::partPath("C:/d/pts.txt", c.part, c.count), QString(c.path));
    }
    EXPECT_EQ(TextFileSplitter::partPath("/d/points", 1, 2), QStringLiteral("/d/points_1-2"));
}

TEST(TextFileSplitterTest, TwelvePartsWriteEveryByteOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = hundredByteLines(5000);
    const QString input = writeFile(dir.filePath("a.xyz"), bytes);
    EXPECT_EQ(TextFileSplitter(input, 12).splitTextFile(nullptr), 0);
    QByteArray joined;
    for (int i = 1; i <= 12; ++i)
        joined += readFile(dir.filePath(QStringLiteral("a_%1-12.xyz").arg(i, 2, 10, QChar('0'))));
    EXPECT_EQ(joined, bytes);
}

TEST(TextFileSplitterTest, WithoutLineFeedPartsAreWholeChunks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes(100000, 'a');
    const QString input = writeFile(dir.filePath("one.txt"), bytes);
    EXPECT_EQ(TextFileSplitter(input, 3).splitTextFile(nullptr), 0);
    // 33,333 bytes a part: four chunks each, the rest to the last
    EXPECT_EQ(QFileInfo(dir.filePath("one_1-3.txt")).size(), 40960);
    EXPECT_EQ(QFileInfo(dir.filePath("one_2-3.txt")).size(), 40960);
    EXPECT_EQ(QFileInfo(dir.filePath("one_3-3.txt")).size(), 100000 - 2 * 40960);
}

TEST(TextFileSplitterTest, SmallFileGivesFewerParts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = writeFile(dir.filePath("s.txt"), "1 2 3\n4 5 6\n7 8 9\n");
    EXPECT_EQ(TextFileSplitter(input, 10).splitTextFile(nullptr), 1);
    EXPECT_EQ(readFile(dir.filePath("s_01-10.txt")), QByteArray("1 2 3\n"));
    EXPECT_EQ(readFile(dir.filePath("s_03-10.txt")), QByteArray("7 8 9\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("s_04-10.txt")));
}

TEST(TextFileSplitterTest, CancelAtFirstProgressLeavesOnePartialFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = writeFile(dir.filePath("c.txt"), hundredByteLines(10000));
    RecordingProgress progress(1);
    EXPECT_EQ(TextFileSplitter(input, 4).splitTextFile(&progress), 4);
    EXPECT_EQ(QFileInfo(dir.filePath("c_1-4.txt")).size(), 10240);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c_2-4.txt")));
}

// Another program cuts the input shorter once the split has begun: the parts before the cut
// stay whole, the part that reached it (its bytes from there on zeros) is not left, and the
// split says that the input changed. The rest of a page cut inside reads as zeros without a
// fault.
TEST(TextFileSplitterTest, InputCutShorterWhileSplitStopsAndLeavesNoPartOfZeros)
{
    const QByteArray bytes = hundredByteLines(10000);
    // Parts end at 256100, 512200, 768300 and 1000000.
    const struct
    {
        qint64 cutAt;
        int wholeParts;
    } cases[] = {
        { 73 * 4096, 1 }, // on a page boundary inside the second part
        { 73 * 4096 + 100, 1 }, // inside a page
        { 244 * 4096 + 100, 3 }, // inside the last page
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cutAt);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString input = writeFile(dir.filePath("cut.txt"), bytes);
        Tvl::Testing::CutAtFirstProgress progress(input, c.cutAt);
        EXPECT_EQ(TextFileSplitter(input, 4).splitTextFile(&progress), 6);
        const qint64 ends[] = { 0, 256100, 512200, 768300 };
        for (int i = 1; i <= c.wholeParts; ++i)
            EXPECT_EQ(readFile(dir.filePath(QStringLiteral("cut_%1-4.txt").arg(i))),
                bytes.mid(int(ends[i - 1]), int(ends[i] - ends[i - 1])));
        for (int i = c.wholeParts + 1; i <= 4; ++i)
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cut_%1-4.txt").arg(i))));
    }
    EXPECT_EQ(TextFileSplitter::splitResultMessage(6),
        QStringLiteral("The input file changed while it was split: another program cut it "
                       "shorter, or its disk went away."));
}

TEST(TextFileSplitterTest, MissingInputAndZeroParts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(TextFileSplitter(dir.filePath("none.txt"), 4).splitTextFile(nullptr), 2);
    const QString input = writeFile(dir.filePath("z.txt"), "a\nb\n");
    EXPECT_EQ(TextFileSplitter(input, 0).splitTextFile(nullptr), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(TextFileSplitterTest, PartThatCannotBeCreatedStopsWithWriteError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = writeFile(dir.filePath("b.txt"), hundredByteLines(10000));
    // a folder in the place of the second part
    ASSERT_TRUE(QDir(dir.path()).mkdir("b_2-4.txt"));
    EXPECT_EQ(TextFileSplitter(input, 4).splitTextFile(nullptr), 5);
    EXPECT_EQ(QFileInfo(dir.filePath("b_1-4.txt")).size(), 256100);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("b_3-4.txt")));
}

TEST(TextFileSplitterTest, ResultMessages)
{
    EXPECT_EQ(
        TextFileSplitter::splitResultMessage(0), QStringLiteral("Splitting finished succesfully."));
    EXPECT_EQ(TextFileSplitter::splitResultMessage(4), QStringLiteral("Cancelled by User!"));
    EXPECT_EQ(TextFileSplitter::splitResultMessage(3),
        QStringLiteral("While splitting the LINEFEED terminator was not found!"));
    EXPECT_EQ(
        TextFileSplitter::splitResultMessage(9), QStringLiteral("An Unknown error occurred."));
}
