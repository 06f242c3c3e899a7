/*
 * Runs ProjectHistoryLog on real files in temporary directories and checks both its return values
 * and the text left on disk. A log line is a tag, a time and a text, separated by commas and ended
 * by CR LF; the tag of the last line decides whether the next open reports Opened or
 * OpenedUnclosed. close() adds a #CLOSED line, while release() lets go of the file without one, so
 * tests choose between them by what the file should hold. The tests share no state, since each
 * makes its own directory.
 */
#include "history/ProjectHistoryLog.h"

#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Splitting "a\r\nb\r\n" gives "a", "b" and an empty last piece; that piece proves the final line
// is ended and is then dropped. A file that can't be opened gives an empty list without failing
// the test, so callers check the size before they index. Latin-1 turns each byte into one
// character, so no byte is lost in reading.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty()); // every line ends in CR LF
    lines.removeLast();
    return lines;
}

// The log's name comes from the folder's: project folder Harbour holds Harbour.history.txt.
// Declare a Folder before the log that uses it, so that the log is destroyed, and closes its file,
// while the directory still exists.
struct Folder
{
    QTemporaryDir dir;
    QString project;
    Folder()
    {
        // open() does not make a missing project folder but returns Failed, so the folder has to
        // exist first.
        QDir(dir.path()).mkdir(QStringLiteral("Harbour"));
        project = dir.path() + QStringLiteral("/Harbour");
    }
    QString logPath() const { return project + QStringLiteral("/Harbour.history.txt"); }
};

} // namespace

TEST(ProjectHistoryLog, CreateOpenCloseCycle)
{
    Folder f;
    {
        ProjectHistoryLog log;
        EXPECT_EQ(log.open(f.project), ProjectHistoryLog::Created);
        EXPECT_EQ(log.filePath(), f.logPath());
        EXPECT_TRUE(log.logGeneric(QStringLiteral("Project saved.")));
        log.close();
        // A refused line must leave no trace: the count of five below has room for create,
        // generic, closed, opened and closed, and nothing else.
        EXPECT_FALSE(log.logGeneric(QStringLiteral("after close")));
        EXPECT_EQ(log.open(f.project), ProjectHistoryLog::Opened);
    } // the destructor closes
    const QStringList lines = readLines(f.logPath());
    // ASSERT, not EXPECT, because the lines are indexed next and a shorter list would be read past
    // its end.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("#CREATE,")));
    const QRegularExpression generic(
        QStringLiteral("^#GENERI,\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,Project saved\\.$"));
    EXPECT_TRUE(generic.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("#CLOSED,")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",Harbour")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("#OPENED,")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("#CLOSED,")));
}

TEST(ProjectHistoryLog, UnclosedLogIsReported)
{
    Folder f;
    QFile file(f.logPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#CREATE,2026-01-01 10:00:00,x\r\n#CLOSED,2026-01-01 10:01:00,Harbour\r\n"
               "#EDITED,2026-01-02 09:00:00,Filter\r\n");
    // Closing flushes the buffered text, so the log finds all three lines. The earlier #CLOSED
    // does not count, as #EDITED stands after it.
    file.close();
    ProjectHistoryLog log;
    EXPECT_EQ(log.open(f.project), ProjectHistoryLog::OpenedUnclosed);
}

TEST(ProjectHistoryLog, LastLineTest)
{
    struct Case
    {
        QByteArray content;
        bool closed;
    };
    // Longer than the 200 bytes read from the end. In "#CLOSED,t," + filler the line is 10 + 300 +
    // 2 = 312 bytes, so the bytes read start inside the filler; with the filler on the line
    // before, the 13 bytes of the closing line fit easily.
    const QByteArray filler(300, 'x');
    const Case cases[] = {
        {"#CLOSED,t,a\r\n", true},
        {"#CLOSED,t,a", true},
        {"#EDITED,t,a\r\n#CLOSED,t,a\r\n", true},
        {"#CLOSED,t,a\r\n#OPENED,t,a\r\n", false},
        {filler + "\r\n#CLOSED,t,a\r\n", true},
        {"#CLOSED,t," + filler + "\r\n", false}, // the tag lies beyond the 200 bytes read
        {"", false},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        QFile file(dir.path() + QStringLiteral("/h.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(c.content);
        // The file is handed over open and positioned at its end, so the true cases also show that
        // the check does not rely on the caller rewinding it.
        file.flush();
        EXPECT_EQ(ProjectHistoryLog::lastLineIsClosed(file), c.closed) << c.content.constData();
    }
}

TEST(ProjectHistoryLog, MissingFolderFailsQuietly)
{
    QTemporaryDir dir;
    ProjectHistoryLog log;
    EXPECT_EQ(log.open(dir.path() + QStringLiteral("/none")), ProjectHistoryLog::Failed);
    EXPECT_FALSE(log.logGeneric(QStringLiteral("x")));
    // After a failed open, close() has nothing to end and must simply return.
    log.close();
}

TEST(ProjectHistoryLog, EditDurationAndLatin1)
{
    Folder f;
    ProjectHistoryLog log;
    log.open(f.project);
    // A given text is written as it is, without the name of kind 3 in front. A duration of 0.0
    // leaves the bracketed part out; 3.0 is written with one decimal.
    log.logEdit(3, QStringLiteral("Filter"), 0.0);
    log.logEdit(3, QStringLiteral("Filter"), 3.0);
    log.logGeneric(QStringLiteral("H\u00f8jde"));
    log.close();
    QFile file(f.logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Raw bytes are compared because the encoding itself is under test: in UTF-8 the letter would
    // take two bytes.
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(",Filter\r\n"));
    EXPECT_TRUE(bytes.contains(",Filter [Duration: 3.0 seconds]\r\n"));
    EXPECT_TRUE(bytes.contains(",H\xf8jde\r\n")); // one byte, not UTF-8
    // An unknown number still gives '#' and six characters, the same width as the real tags.
    EXPECT_EQ(ProjectHistoryLog::historyTag(9), QStringLiteral("#??????"));
}

TEST(ProjectHistoryLog, OpenAfterALastEditedLineIsUnclosed)
{
    Folder f;
    {
        // What a program that ended without closing leaves behind.
        QFile file(f.logPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#CREATE,2026-12-19 10:00:00,Project created: Harbour\r\n"
                   "#EDITED,2026-12-19 10:01:00,Slice View Edit - Reject\r\n");
    }
    ProjectHistoryLog log;
    EXPECT_EQ(log.open(f.project), ProjectHistoryLog::OpenedUnclosed);
    // Closing puts #CLOSED at the end, so the unclosed state is reported once and the next open is
    // a normal one.
    log.close();
    EXPECT_EQ(log.open(f.project), ProjectHistoryLog::Opened);
}

TEST(ProjectHistoryLog, AnEmptyEditTextIsTheKindsName)
{
    Folder f;
    ProjectHistoryLog log;
    log.open(f.project);
    log.logEdit(9, QString(), 0.0);
    log.logEdit(3, QString(), 3.0);
    log.close();
    const QStringList lines = readLines(f.logPath());
    ASSERT_EQ(lines.size(), 4);
    // The closing $ also proves that a zero duration adds nothing after the kind's name.
    const QRegularExpression edited(
        QStringLiteral("^#EDITED,\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,Undo-Redo$"));
    EXPECT_TRUE(edited.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",Slice View Edit [Duration: 3.0 seconds]")));
}

// On a full disk a history line either reaches the file whole and counts as written, or is not
// there at all: none comes back later behind the lines after it, none is cut.
TEST(ProjectHistoryLog, OnAFullDiskOnlyTheLinesCountedWrittenAreInTheFile)
{
    Folder f;
    Tvl::Testing::FullDisk disk(f.project);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ProjectHistoryLog log;
    // The log is opened while there is still room, so that its #CREATE line is sure to be in the
    // file before the disk fills.
    ASSERT_EQ(log.open(f.project), ProjectHistoryLog::Created);
    ASSERT_TRUE(disk.leaveFree(0));
    QStringList written;
    // One line here takes 39 bytes, so 200 need 7800. Some may still fit in the file's last memory
    // page, but with pages of 4096 bytes not all of them can.
    for (int i = 0; i < 200; ++i) {
        const QString text = QStringLiteral("edit %1").arg(i, 4, 10, QLatin1Char('0'));
        if (log.logGeneric(text))
            written << text;
    }
    // Guards the test itself: if no write had failed, the disk was not full and the checks below
    // would prove nothing.
    EXPECT_LT(written.size(), 200);
    disk.makeRoom();
    // A failed line left in a buffer would reach the file along with this one, and the count and
    // order below would then be wrong.
    ASSERT_TRUE(log.logGeneric(QStringLiteral("room again")));
    written << QStringLiteral("room again");
    // release() adds no #CLOSED line, which keeps the expected count at the #CREATE line plus the
    // lines counted as written.
    log.release();
    const QStringList lines = readLines(f.logPath());
    ASSERT_EQ(lines.size(), 1 + written.size());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("#CREATE,")));
    for (int i = 0; i < written.size(); ++i) {
        EXPECT_TRUE(lines[i + 1].startsWith(QStringLiteral("#GENERI,")));
        EXPECT_EQ(lines[i + 1].section(QLatin1Char(','), 2), written[i]);
    }
}

// Two programs with one project open both write its history: every line of each stays, whole,
// in the order they were written.
TEST(ProjectHistoryLog, TwoInstancesAppendTheirLinesAtTheEnd)
{
    Folder f;
    ProjectHistoryLog first;
    ASSERT_EQ(first.open(f.project), ProjectHistoryLog::Created);
    ProjectHistoryLog second;
    // The first instance has not closed, so the last line is its #CREATE and the second finds the
    // log unclosed.
    ASSERT_EQ(second.open(f.project), ProjectHistoryLog::OpenedUnclosed);
    ASSERT_TRUE(first.logGeneric(QStringLiteral("first saves")));
    ASSERT_TRUE(second.logGeneric(QStringLiteral("second saves")));
    ASSERT_TRUE(first.logGeneric(QStringLiteral("first filters")));
    second.close();
    first.close();
    const QStringList lines = readLines(f.logPath());
    QStringList kept;
    // Drops the time, the second field, so that the lines can be compared exactly. Taking
    // everything from the third field on keeps commas inside the text.
    for (const QString &line : lines)
        kept << line.section(QLatin1Char(','), 0, 0) + QLatin1Char(',')
                + line.section(QLatin1Char(','), 2);
    EXPECT_EQ(kept,
        QStringList({ QStringLiteral("#CREATE,Project created: Harbour"),
            QStringLiteral("#OPENED,Project opened: Harbour"), QStringLiteral("#GENERI,first saves"),
            QStringLiteral("#GENERI,second saves"), QStringLiteral("#GENERI,first filters"),
            QStringLiteral("#CLOSED,Harbour"), QStringLiteral("#CLOSED,Harbour") }));
}

// A line another instance wrote behind this log's own lines is told; this log's own, another
// text, and a file cut shorter than this log left it are not.
TEST(ProjectHistoryLog, ALineWrittenElsewhereSinceIsTold)
{
    const QString saved = QStringLiteral("Project saved.");
    struct Case
    {
        const char *name;
        std::function<void(ProjectHistoryLog &, const QString &)> act;
        bool told;
    };
    const Case cases[] = {
        { "its own save", [&](ProjectHistoryLog &log, const QString &) { log.logGeneric(saved); },
            false },
        { "another's open only",
            [](ProjectHistoryLog &, const QString &project) {
                ProjectHistoryLog other;
                other.open(project);
                // Leaves the other instance's #OPENED line as the last one. It stands behind this
                // log's lines but has another text, so it is not told.
                other.release();
            },
            false },
        { "another's save",
            [&](ProjectHistoryLog &, const QString &project) {
                ProjectHistoryLog other;
                other.open(project);
                other.logGeneric(saved);
                // Puts #CLOSED behind the saved line, so the search has to look further than the
                // last line of the file.
                other.close();
            },
            true },
        { "cut shorter", [](ProjectHistoryLog &log, const QString &) { QFile::resize(log.filePath(), 10); },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        ProjectHistoryLog log;
        ASSERT_EQ(log.open(f.project), ProjectHistoryLog::Created);
        ASSERT_TRUE(log.logGeneric(saved));
        EXPECT_FALSE(log.writtenElsewhereSince(saved));
        c.act(log, f.project);
        EXPECT_EQ(log.writtenElsewhereSince(saved), c.told);
        log.release();
    }
}
