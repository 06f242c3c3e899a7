/*
 * Exercises the planned line list: its ids, order and active line, the comparison flags, and its
 * binary, own text and LNW forms. Helpers build lines whose geometry follows from their id and
 * write raw bytes, so the readers can be given input that the writers would never produce. The
 * readers differ in what a failure leaves behind: readFile keeps the earlier list, while
 * readFileForUpdate may leave it empty or partly filled, and the tests fix that difference. Texts
 * are compared down to the byte, since files have to survive being read and written back.
 */
#include "planning/lines/PlannedLineList.h"

#include "PlanningTestSupport.h"
#include "math/PolyLine3D.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PlanningTestSupport::bytesOf;
using PlanningTestSupport::listOf;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

// The x coordinate equals the id, so lines with different ids also differ in geometry. Each runs
// 100 in y.
PlannedLine lineNamed(int id, const QString &name, bool enabled = true)
{
    PlannedLine line;
    line.setId(id);
    line.setName(name);
    line.setEnabled(enabled);
    PolyLine3D vertices;
    vertices.addPoint(Point3D(id, 0, 0));
    vertices.addPoint(Point3D(id, 100, 0));
    line.setVertices(vertices, 0.0);
    return line;
}

// The file is closed when the helper returns, so its content is complete before a test reads it. A
// failed assertion leaves the helper but does not stop the calling test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Little-endian with a byte order mark: "#" becomes 23 00. The length is passed explicitly for the
// mark, and both halves of each unit are appended, zero bytes included.
QByteArray utf16(const QString &text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

// Chosen for the file layout: a start chainage other than 0 and a negative height on the second
// vertex.
PlannedLine lineSeven()
{
    PlannedLine line;
    line.setId(7);
    line.setName("L7");
    PolyLine3D vertices;
    vertices.addPoint(Point3D(100, 200, 0));
    vertices.addPoint(Point3D(300, 200, -1.5));
    line.setVertices(vertices, 1000.0);
    return line;
}

} // namespace

TEST(PlannedLineListTest, NewIdsAndNames)
{
    PlannedLineList list = listOf({ lineNamed(1, "A"), lineNamed(5, "B"), lineNamed(3, "C") });
    // With true the list assigns the id, one above the highest: 5 gives 6, although 4 is free. The
    // line's own id is ignored, so 9 becomes 1 in an empty list.
    EXPECT_EQ(list.addLine(lineNamed(0, "D"), true), 6);
    EXPECT_EQ(PlannedLineList().addLine(lineNamed(9, "E"), true), 1);
    // With false the line keeps its own id, which is free here.
    EXPECT_EQ(list.addLine(lineNamed(2, "F"), false), 2);

    const PlannedLineList named = listOf({ lineNamed(1, "New Line"), lineNamed(2, "New Line1") });
    // Both "New Line" and "New Line1" are taken, so counting goes on to 2. A name that is not in
    // use is returned unchanged.
    EXPECT_EQ(named.uniqueName("New Line"), QString("New Line2"));
    EXPECT_EQ(named.uniqueName("Other"), QString("Other"));

    PlannedLineList appended = listOf({ lineNamed(4, "A") });
    // Source and target are the same list. The loop must stop at the lines present at the start,
    // and the copy gets a new id, 5 after 4.
    appended.appendLines(appended);
    ASSERT_EQ(appended.count(), 2);
    EXPECT_EQ(appended.lineAt(1)->id(), 5);
}

TEST(PlannedLineListTest, ActiveLineFollowsRemovalMovesAndCopies)
{
    PlannedLineList list = listOf({ lineNamed(1, "A"), lineNamed(2, "B"), lineNamed(3, "C") });
    ASSERT_NE(list.setActiveLine(2), nullptr);
    // The order goes from 1,2,3 to 2,1,3. Then 2 is already first, 3 is already last and 42 is
    // unknown, so those moves return false. Moving 1 down gives 2,3,1, and the active line stays 2
    // throughout.
    EXPECT_TRUE(list.moveLineUp(2));
    EXPECT_EQ(list.indexOf(2), 0);
    EXPECT_EQ(list.activeLineId(), 2);
    EXPECT_FALSE(list.moveLineUp(2));
    EXPECT_FALSE(list.moveLineDown(3));
    EXPECT_FALSE(list.moveLineDown(42));
    EXPECT_TRUE(list.moveLineDown(1));
    EXPECT_EQ(list.activeLineId(), 2);

    const PlannedLineList copy = list;
    EXPECT_EQ(copy.activeLineId(), 2);
    // The copy has to point at its own line. A pointer taken over as it is would refer into the
    // other list and dangle once that line was removed.
    EXPECT_NE(copy.activeLine(), list.activeLine());

    // Removing another line leaves the active one alone. Removing the active line itself clears
    // it, without a neighbour taking its place.
    EXPECT_TRUE(list.removeLine(1));
    EXPECT_EQ(list.activeLineId(), 2);
    EXPECT_TRUE(list.removeLine(2));
    EXPECT_EQ(list.activeLine(), nullptr);
    EXPECT_FALSE(list.removeLine(2));
    EXPECT_EQ(list.setActiveLine(99), nullptr);
    EXPECT_EQ(list.lineAt(-1), nullptr);
    // One line is left, so index 1 lies just past the end and gives null, as -1 does.
    EXPECT_EQ(list.lineAt(1), nullptr);
}

TEST(PlannedLineListTest, LineWalking)
{
    PlannedLineList list
        = listOf({ lineNamed(1, "A"), lineNamed(2, "B", false), lineNamed(3, "C") });
    list.setActiveLine(1);
    // Each call also makes the line it returns the active one, so the next call goes on from
    // there: 1 to 3 past the disabled 2, then round to 1, and back again to 3.
    EXPECT_EQ(list.nextEnabledLine()->id(), 3);
    EXPECT_EQ(list.nextEnabledLine()->id(), 1);
    EXPECT_EQ(list.previousEnabledLine()->id(), 3);
    // Without an active line, walking forward begins at the first enabled line and walking back at
    // the last.
    list.clearActiveLine();
    EXPECT_EQ(list.nextEnabledLine()->id(), 1);
    list.clearActiveLine();
    EXPECT_EQ(list.previousEnabledLine()->id(), 3);

    list.setActiveLine(3);
    EXPECT_EQ(list.enabledLineAfterActive(1), -1);
    list.setActiveLine(1);
    EXPECT_EQ(list.enabledLineAfterActive(1), 3);
    EXPECT_EQ(list.enabledLineAfterActive(2), -1);
    EXPECT_EQ(list.enabledCount(), 2);

    PlannedLineList lonely = listOf({ lineNamed(4, "D"), lineNamed(5, "E", false) });
    lonely.setActiveLine(4);
    // The only enabled line is its own successor and predecessor, since the walk comes back round
    // to it.
    EXPECT_EQ(lonely.nextEnabledLine()->id(), 4);
    EXPECT_EQ(lonely.previousEnabledLine()->id(), 4);

    PlannedLineList none = listOf({ lineNamed(4, "D", false), lineNamed(5, "E", false) });
    none.setActiveLine(5);
    EXPECT_EQ(none.nextEnabledLine(), nullptr);
    EXPECT_EQ(none.previousEnabledLine(), nullptr);
    EXPECT_EQ(none.activeLineId(), 5);
    EXPECT_EQ(PlannedLineList().nextEnabledLine(), nullptr);
}

TEST(PlannedLineListTest, CopiesRenumber)
{
    const PlannedLineList list
        = listOf({ lineNamed(7, "A"), lineNamed(8, "B", false), lineNamed(9, "C") });
    // The copies are numbered from 1 in list order, whatever their ids were: 7 and 9 become 1 and
    // 2.
    const PlannedLineList enabled = list.copyEnabled();
    ASSERT_EQ(enabled.count(), 2);
    EXPECT_EQ(enabled.lineAt(0)->id(), 1);
    EXPECT_EQ(enabled.lineAt(1)->id(), 2);
    EXPECT_EQ(enabled.lineAt(1)->name(), QString("C"));
    // The order of the ids passed in does not matter. The list's own order decides, so B with id 8
    // comes first although 9 was named first, and being disabled does not exclude it.
    const PlannedLineList selected = list.copySelected({ 9, 8 });
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.lineAt(0)->name(), QString("B"));
    EXPECT_EQ(selected.activeLine(), nullptr);
}

// The result is a sum of flags: 1 for another active line, 2 for a changed order, 4 for an added
// line, 8 for a removed one and 16 for a changed one. Each case makes a single change, so a flag
// set by mistake would spoil the number.
TEST(PlannedLineListTest, ChangeFlags)
{
    const PlannedLineList current
        = listOf({ lineNamed(1, "A"), lineNamed(2, "B"), lineNamed(3, "C") });
    EXPECT_EQ(current.compare(current), 0);

    PlannedLineList moved = current;
    moved.moveLineUp(2);
    EXPECT_EQ(moved.compare(current), 2);

    PlannedLineList added = current;
    added.addLine(lineNamed(0, "D"), true);
    EXPECT_EQ(added.compare(current), 4);

    PlannedLineList removed = current;
    removed.removeLine(3);
    EXPECT_EQ(removed.compare(current), 8);

    PlannedLineList renamed = current;
    renamed.findLine(2)->setName("Z");
    EXPECT_EQ(renamed.compare(current), 16);

    PlannedLineList active = current;
    active.setActiveLine(1);
    EXPECT_EQ(active.compare(current), 1);
    EXPECT_TRUE(active.activeLineDiffers(current));
    EXPECT_FALSE(active.activeLineDiffers(active));
    renamed.setActiveLine(2);
    // Two changes at once add up: 16 for the new name and 1 for the active line.
    EXPECT_EQ(renamed.compare(current), 17);
}

TEST(PlannedLineListTest, ExtendLines)
{
    PlannedLineList list = listOf({ lineNamed(1, "A") });
    // A start chainage other than 0 makes it visible whether extending the line alters it.
    list.findLine(1)->setVertices(list.findLine(1)->geometry().toPolyLine(false), 500.0);
    // The last vertex repeats the first, so this line is closed and has no free end to extend.
    PolyLine3D closed;
    closed.addPoint(Point3D(0, 0, 0));
    closed.addPoint(Point3D(10, 0, 0));
    closed.addPoint(Point3D(0, 0, 0));
    list.addLine(lineNamed(2, "B"), false);
    list.findLine(2)->setVertices(closed, 0.0);

    // True extends the start and false the end. The distance is counted along the line, so -50
    // lies before the start and gives y = -50, while +50 past the end at 100 gives 150.
    list.extendLines(true, -50.0);
    list.extendLines(false, 50.0);
    const PolyLine3D a = list.findLine(1)->geometry().toPolyLine(false);
    // The extension adds vertices and leaves the old ones in place, hence four instead of two.
    ASSERT_EQ(a.count(), 4u);
    EXPECT_NEAR(a.at(0).y, -50.0, 1e-9);
    EXPECT_NEAR(a.at(3).y, 150.0, 1e-9);
    // The start chainage keeps its value, although the line now begins 50 earlier.
    EXPECT_EQ(list.findLine(1)->startChainage(), 500.0);
    EXPECT_EQ(list.findLine(2)->geometry().toPolyLine(false).count(), 3u);
}

TEST(PlannedLineListTest, StreamRoundTripAndRefusals)
{
    PlannedLineList list = listOf({ lineNamed(1, "A"), lineNamed(2, "B", false) });
    list.setActiveLine(2);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(list.toStream(out));
    }
    PlannedLineList read;
    {
        QDataStream in(bytes);
        ASSERT_TRUE(read.fromStream(in));
    }
    EXPECT_EQ(read.compare(list), 0);
    EXPECT_EQ(read.activeLineId(), 2);

    // Counts that cannot be right: one negative and one of about a thousand million with no data
    // behind it. Both must fail, and the list read before stays as it was.
    for (const qint32 count : { -1, 1 << 30 }) {
        QByteArray huge;
        QDataStream out(&huge, QIODevice::WriteOnly);
        out << qint32(1) << qint32(0) << count;
        QDataStream in(huge);
        EXPECT_FALSE(read.fromStream(in)) << count;
        EXPECT_EQ(read.count(), 2) << count;
    }
    // One byte short, so the failure comes at the very end of the data. The lines read up to there
    // must not replace the list.
    QByteArray truncated = bytes.left(bytes.size() - 1);
    QDataStream in(truncated);
    EXPECT_FALSE(read.fromStream(in));
    EXPECT_EQ(read.count(), 2);
}

TEST(PlannedLineListTest, FileLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LinePlanning.csv");
    PlannedLineList list;
    list.addLine(lineSeven(), false);
    list.setActiveLine(7);
    QString error;
    ASSERT_TRUE(list.writeFile(path, &error)) << error.toStdString();

    const QByteArray bytes = bytesOf(path);
    // The mark ff fe, then "#", a blank and "T", each with its low byte first.
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("fffe230020005400"));
    // The seventh field is the number of vertices, here 2, and after eleven fields come x, y and z
    // for each of them. Numbers carry three decimals.
    const QString expected
        = "# Tarvelin Planned Lines File;Version=2;Units=Meters;Encoding=UTF-16\r\n"
          "# Active Line=7\r\n"
          "7;L7;;True;1000.000;0.000;2;;;;;100.000;200.000;0.000;300.000;"
          "200.000;-1.500\r\n";
    EXPECT_EQ(bytes, utf16(expected));

    PlannedLineList read;
    ASSERT_TRUE(read.readFile(path, &error)) << error.toStdString();
    EXPECT_EQ(read.compare(list), 0);
    ASSERT_NE(read.activeLine(), nullptr);
    EXPECT_EQ(*read.activeLine(), lineSeven());

    // Writing what was read gives the same bytes again, so nothing is lost or reformatted on the
    // way.
    ASSERT_TRUE(read.writeFile(path));
    EXPECT_EQ(bytesOf(path), bytes);
}

// The mark stands in a string literal of its own because a hexadecimal escape takes in all hex
// digits that follow, so the "1" of the first record would otherwise become part of it.
TEST(PlannedLineListTest, FileReadingRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.csv");
    // UTF-8 with its mark, records before the header skipped, id 0 and bad ids dropped,
    // an active id that no line has.
    writeBytes(path,
        QByteArray("\xef\xbb\xbf"
                   "1;Before;;True;0;0;0;;;;\n"
                   "# Tarvelin Planned Lines File;Version=2\n"
                   "# Active Line= 12 \r\n"
                   "0;Zero;;True;0;0;0;;;;\r\n"
                   "x;Bad;;True;0;0;0;;;;\r\n"
                   "\r\n"
                   "4;D\xc3\xa9;;False;0;0;0;;;;\r\n"
                   "5;E;;True;1;0;2;;;;;0;0;0;1;1\r\n"));
    PlannedLineList read;
    ASSERT_TRUE(read.readFile(path));
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.lineAt(0)->name(), QString::fromUtf8("D\xc3\xa9"));
    EXPECT_FALSE(read.lineAt(0)->isEnabled());
    EXPECT_FALSE(read.lineAt(1)->hasGeometry());
    EXPECT_EQ(read.activeLine(), nullptr);
}

TEST(PlannedLineListTest, FailedReadsKeepTheList)
{
    QTemporaryDir dir;
    PlannedLineList list = listOf({ lineNamed(1, "A") });
    list.setActiveLine(1);
    QString error;
    EXPECT_FALSE(list.readFile(dir.filePath("missing.csv"), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString headerless = dir.filePath("headerless.csv");
    // The record itself is well formed. What is missing is the header, so the read fails as a
    // whole, and neither the line nor the active id 2 may reach the list.
    writeBytes(headerless, utf16("# Active Line=2\r\n2;B;;True;0;0;0;;;;\r\n"));
    error.clear();
    EXPECT_FALSE(list.readFile(headerless, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.activeLineId(), 1);
}

// A file that will be written back: what a later version added would be lost, so it is refused.
TEST(PlannedLineListTest, AFileToUpdateMustNotBeOfALaterVersion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.csv");
    const QString record = QStringLiteral("# Active Line=0\r\n2;B;;True;0;0;0;;;;\r\n");
    struct Case
    {
        const char *header;
        bool taken;
    };
    // The version is compared as a number, so 12 is later than 2 although it begins with 1. One
    // too large for 32 bits still counts as later, and a header without a version is accepted.
    for (const Case &c : { Case { "# Tarvelin Planned Lines File;Version=3;Units=Meters", false },
             Case { "# Tarvelin Planned Lines File;Version=12;Units=Meters", false },
             Case { "# Tarvelin Planned Lines File;Version=99999999999", false },
             Case { "# Tarvelin Planned Lines File;Version=2;Units=Meters", true },
             Case { "# Tarvelin Planned Lines File;Version=1", true },
             Case { "# Tarvelin Planned Lines File", true } }) {
        writeBytes(path, utf16(QString::fromLatin1(c.header) + QStringLiteral("\r\n") + record));
        PlannedLineList list = listOf({ lineNamed(1, "A"), lineNamed(5, "E") });
        QString error;
        EXPECT_EQ(list.readFileForUpdate(path, &error), c.taken) << c.header;
        // A refusal for the version empties the list, which held two lines before. This differs
        // from a failed readFile, which keeps them.
        EXPECT_EQ(list.count(), c.taken ? 1 : 0) << c.header;
        EXPECT_EQ(error, c.taken ? QString() : path + QStringLiteral(" was written by a later version."))
            << c.header;
        // Plain reading, as an import does, is unchanged.
        PlannedLineList plain;
        EXPECT_TRUE(plain.readFile(path)) << c.header;
        EXPECT_EQ(plain.count(), 1) << c.header;
    }
}

// Written back, a record the reader refused, or read without its vertices, would be lost: such
// a file is refused, and the list holds what the reader gave. Lines of separators lose nothing.
TEST(PlannedLineListTest, AFileToUpdateMustHaveNoRefusedLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.csv");
    const QString header
        = QStringLiteral("# Tarvelin Planned Lines File;Version=2;Units=Meters;Encoding=UTF-16\r\n"
                         "# Active Line=0\r\n");
    // 11 fields and three per vertex.
    const QString two
        = QStringLiteral("2;B;;True;0.000;0.000;2;;;;;0.000;0.000;0.000;100.000;0.000;0.000");
    const QString empty = QStringLiteral("3;C;;True;0.000;0.000;0;;;;");
    struct Case
    {
        const char *name;
        QString text;
        QStringList read;
        int withVertices;
        const char *error; // %1 the path
    };
    // A record must have exactly 11 fields plus three per vertex. Cutting six characters off the
    // first one removes the last "0.000" with its separator and leaves 16 of 17 fields; an extra
    // column makes 18 and 12. The totals in the messages count records, including one standing
    // before the header, but not lines made up of separators and blanks.
    const Case cases[] = {
        { "whole", header + two + "\r\n" + empty + "\r\n", { "B", "C" }, 1, "" },
        { "blank lines", header + two + "\r\n\r\n ;; \r\n" + empty + "\r\n", { "B", "C" }, 1, "" },
        // Kept without vertices, as the reader keeps such a record, but refused for writing back.
        { "cut short", header + two.left(two.size() - 6) + "\r\n" + empty + "\r\n", { "B", "C" }, 0,
            "1 of the 2 data lines of %1 could not be read." },
        { "column added", header + two + ";x\r\n" + empty + ";x\r\n", { "B", "C" }, 0,
            "None of the 2 data lines of %1 could be read." },
        { "no id", header + "x;D;;True;0.000;0.000;0;;;;\r\n" + two + "\r\n", { "B" }, 1,
            "1 of the 2 data lines of %1 could not be read." },
        // One vertex is no line: it would be written back without it.
        { "one vertex", header + "4;E;;True;0.000;0.000;1;;;;;1.000;2.000;3.000\r\n", { "E" }, 0,
            "The one data line of %1 could not be read." },
        { "before the header", two + "\r\n" + header + empty + "\r\n", { "C" }, 0,
            "1 of the 2 data lines of %1 could not be read." },
    };
    for (const Case &c : cases) {
        writeBytes(path, utf16(c.text));
        PlannedLineList list = listOf({ lineNamed(1, "A") });
        QString error;
        // An empty message in the table means the file is accepted, so the result and the text are
        // checked against the same entry.
        EXPECT_EQ(list.readFileForUpdate(path, &error), QString(c.error).isEmpty()) << c.name;
        QStringList names;
        int withVertices = 0;
        for (int32_t k = 0; k < list.count(); ++k) {
            names << list.lineAt(k)->name();
            withVertices += list.lineAt(k)->geometry().segments().empty() ? 0 : 1;
        }
        // Checked for the refused files as well: the old line A is gone and the readable records
        // are there, with or without their vertices.
        EXPECT_EQ(names, c.read) << c.name;
        EXPECT_EQ(withVertices, c.withVertices) << c.name;
        // The empty text is handled separately because arg() warns when a string has no place
        // marker.
        EXPECT_EQ(error, QString(c.error).isEmpty() ? QString() : QString(c.error).arg(path))
            << c.name;
    }
}

TEST(PlannedLineListTest, FailedWriteKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no-folder/lines.csv");
    QString error;
    EXPECT_FALSE(PlannedLineList().writeFile(path, &error));
    EXPECT_FALSE(error.isEmpty());

    // A read-only folder: the old file stays whole.
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = folder + "/lines.csv";
    writeBytes(kept, "old");
    // Without write permission on the folder no new file can be created in it or renamed into
    // place.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = listOf({ lineNamed(1, "A") }).writeFile(kept);
    // Restored before anything is checked, so that the temporary folder can be deleted at the end.
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A privileged user is not bound by the permissions, so the write may succeed. The old content
    // is only expected when it did not.
    if (!written) {
        EXPECT_EQ(bytesOf(kept), QByteArray("old"));
    }
}

TEST(PlannedLineListTest, HypackLnwLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.lnw");
    // The first record is complete. The second has no "LNN" name and is dropped, although the file
    // announces three lines. In the third, one point line has a number too many and one starts
    // with a blank; both are passed over, and "x" is read as 0.
    writeBytes(path,
        "LNS 3\r\nLIN 2\r\nPTS 100.00 200.00\r\nPTS 150.00 250.00\r\nLNN Line A\r\nEOL\r\n"
        "LIN 2\r\nPTS 1 2\r\nPTS 3 4\r\nEOL\r\n"
        "LIN 3\r\nPTS 1 2 3\r\n PTS 1 2\r\nPTS 5 x\r\nLNN Single\r\nEOL\r\n");
    PlannedLineList read = listOf({ lineNamed(9, "Old") });
    // Returns the number of lines read. They replace the old content, are numbered from 1, and the
    // first becomes the active line.
    ASSERT_EQ(read.readLnwFile(path), 2);
    EXPECT_EQ(read.lineAt(0)->name(), QString("Line A"));
    EXPECT_EQ(read.lineAt(0)->id(), 1);
    EXPECT_EQ(read.activeLineId(), 1);
    const PolyLine3D a = read.lineAt(0)->geometry().toPolyLine(false);
    ASSERT_EQ(a.count(), 2u);
    EXPECT_EQ(a.at(0).x, 100.0);
    EXPECT_EQ(a.at(1).y, 250.0);
    // One vertex (5, 0): a line without geometry.
    EXPECT_EQ(read.lineAt(1)->name(), QString("Single"));
    EXPECT_FALSE(read.lineAt(1)->hasGeometry());

    // What the exporter writes comes back.
    ASSERT_TRUE(listOf({ lineNamed(4, "N") }).writeLnwFile(path));
    ASSERT_EQ(read.readLnwFile(path), 1);
    PlannedLine expected = lineNamed(4, "N");
    expected.setId(1);
    EXPECT_EQ(read.lineAt(0)->geometry(), expected.geometry());
    // A missing file gives 0 and leaves the list empty, where readFile would have kept the earlier
    // lines.
    EXPECT_EQ(read.readLnwFile(dir.filePath("missing.lnw")), 0);
    EXPECT_TRUE(read.isEmpty());
}
