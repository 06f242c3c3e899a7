/*
 * Covers the service that holds the planned lines, the active line with its direction, and the
 * transit route. Changes go in through its setters, which announce them in one signal carrying a
 * sum of flags, and most tests compare the flags recorded with the calls made. A lock refuses the
 * user's changes, while items from the bus still pass. The last tests deal with files that cannot
 * be read, which must be kept under another name while the session's lines stay in force.
 */
#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/items/LinePlanning.h"
#include "math/PolyLine3D.h"
#include "testing/FullDisk.h"
#include "testing/TestLines.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

// The start chainage is 0; tests that need another one set the vertices again.
PlannedLine lineThrough(
    int id, const QString &name, std::initializer_list<Point3D> points, bool enabled = true)
{
    PlannedLine line;
    line.setId(id);
    line.setName(name);
    line.setEnabled(enabled);
    line.setVertices(lineOf(points), 0.0);
    return line;
}

// Three parallel lines run north, 50 m apart. B, in the middle, is disabled, so stepping from A
// leads to C and a search for the nearest line has to pass B over.
PlannedLineList threeLines()
{
    PlannedLineList list;
    list.addLine(lineThrough(1, "A", { { 0, 0 }, { 0, 100 } }), false);
    list.addLine(lineThrough(2, "B", { { 50, 0 }, { 50, 100 } }, false), false);
    list.addLine(lineThrough(3, "C", { { 100, 0 }, { 100, 100 } }), false);
    return list;
}

// Comparing the whole list checks the order and the number of signals as well as their values.
QList<int> flagsOf(const QSignalSpy &spy)
{
    QList<int> flags;
    for (const QList<QVariant> &call : spy)
        flags << call.at(0).toInt();
    return flags;
}

} // namespace

TEST(LinePlanningHandlingTest, ReplacingTheLinesAnnouncesTheirChanges)
{
    LinePlanningHandling service;
    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);
    EXPECT_TRUE(service.setPlannedLines(threeLines(), false));
    // An equal list is no change: the call returns false and sends nothing.
    EXPECT_FALSE(service.setPlannedLines(threeLines(), false));
    PlannedLineList active = threeLines();
    active.setActiveLine(3);
    EXPECT_TRUE(service.setPlannedLines(active, false));
    // 4 stands for changed lines and 1 for a changed active line, so the two accepted calls give
    // one flag each.
    EXPECT_EQ(flagsOf(spy), (QList<int> { 4, 1 }));
    EXPECT_EQ(service.activeLineNumber(), 3);
    EXPECT_EQ(service.getActiveLine().name(), QString("C"));
}

TEST(LinePlanningHandlingTest, LockRefusesChanges)
{
    LinePlanningHandling service;
    service.setPlannedLines(threeLines(), false);
    service.setLocked(true);
    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);
    PlannedLineList changed = threeLines();
    changed.removeLine(1);
    // With false as second argument the call respects the lock; the same list is accepted further
    // down with true.
    EXPECT_FALSE(service.setPlannedLines(changed, false));
    EXPECT_FALSE(service.addPlannedLine(lineOf({ { 0, 0 }, { 1, 1 } }), "X", false, false));
    // -1 means that no selection took place, as distinct from 0, the id for no line.
    EXPECT_EQ(service.selectNextLine(), -1);
    EXPECT_EQ(service.selectPreviousLine(), -1);
    EXPECT_FALSE(service.loadPlannedLines("/nonexistent/LinePlanning.csv"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(service.setPlannedLines(changed, true));
    EXPECT_EQ(service.getPlannedLines().count(), 2);
}

TEST(LinePlanningHandlingTest, ActiveLineAndDirection)
{
    LinePlanningHandling service;
    service.setPlannedLines(threeLines(), false);
    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);

    // No line is active yet; the argument picks the text returned for that case.
    EXPECT_EQ(service.activeLineName(1), QString("NoLine"));
    EXPECT_EQ(service.activeLineName(2), QString("<No Line>"));
    EXPECT_EQ(service.activeLineName(0), QString());
    // The direction is stored even though the call returns false, as the next check shows.
    EXPECT_FALSE(service.setLineReverse(true, false)); // no active line: no signal
    EXPECT_TRUE(service.isLineReversed());

    EXPECT_TRUE(service.setActiveLine(1, false));
    // The same line in the other direction changes the flag without a signal.
    EXPECT_FALSE(service.setActiveLine(1, true));
    EXPECT_TRUE(service.isLineReversed());
    EXPECT_TRUE(service.setLineReverse(false, true));
    EXPECT_FALSE(service.setLineReverse(false, false));
    EXPECT_TRUE(service.toggleLineReverse(false));
    // B is disabled and skipped. Stepping to another line also sets the direction back to forward.
    EXPECT_EQ(service.selectNextLine(), 3);
    EXPECT_FALSE(service.isLineReversed());
    EXPECT_EQ(service.selectPreviousLine(), 1);
    // Id 0 leaves no line active, and this too counts as a change of the active line.
    EXPECT_TRUE(service.setActiveLine(0, false));
    EXPECT_EQ(service.activeLineNumber(), 0);
    // The 64 and the 32 both report a change of direction; the second argument of setLineReverse()
    // decides which, and toggleLineReverse(false) gives 32. Calls that returned false have no
    // entry.
    EXPECT_EQ(flagsOf(spy), (QList<int> { 1, 64, 32, 1, 1, 1 }));

    // B is disabled already, so after this there is no line left to step to. The answer is -1, and
    // the direction ends up forward although the call before asked for reverse.
    PlannedLineList none = threeLines();
    none.findLine(1)->setEnabled(false);
    none.findLine(3)->setEnabled(false);
    service.setPlannedLines(none, false);
    service.setActiveLine(1, true);
    EXPECT_EQ(service.selectNextLine(), -1);
    EXPECT_FALSE(service.isLineReversed());
}

TEST(LinePlanningHandlingTest, AddedLinesAreNamedAndNumbered)
{
    LinePlanningHandling service;
    PlannedLineList named;
    // Both the bare default name and its first numbered form are taken, so an unnamed line must
    // become "New Line2".
    named.addLine(lineThrough(1, "New Line", { { 0, 0 }, { 0, 1 } }), false);
    named.addLine(lineThrough(2, "New Line1", { { 0, 0 }, { 0, 1 } }), false);
    service.setPlannedLines(named, false);
    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);
    EXPECT_TRUE(service.addPlannedLine(lineOf({ { 0, 0 }, { 5, 5 } }), "", true, true));
    EXPECT_TRUE(service.addPlannedLine(lineOf({ { 0, 0 }, { 5, 5 } }), "Mine", false, false));
    // The first line is also made active, which adds up to 4 + 1 = 5 in a single signal; the
    // second is merely added.
    EXPECT_EQ(flagsOf(spy), (QList<int> { 5, 4 }));
    const PlannedLine active = service.getActiveLine();
    EXPECT_EQ(active.name(), QString("New Line2"));
    EXPECT_EQ(active.id(), 3);
    EXPECT_TRUE(service.isLineReversed());
    // lineAt() counts from 0, so 3 is the fourth line, the last one added.
    EXPECT_EQ(service.getPlannedLines().lineAt(3)->name(), QString("Mine"));
}

TEST(LinePlanningHandlingTest, OffsetsOnTheStoredDirection)
{
    LinePlanningHandling service;
    // Without an active line there is nothing to measure against, and valid is what tells this
    // from an offset of 0.
    EXPECT_FALSE(service.lineOffsetOf(Point3D(1, 1), true).valid);
    PlannedLineList list;
    PlannedLine line = lineThrough(7, "L7", { { 100, 200 }, { 300, 200 } });
    // Keeps the geometry and replaces only the start chainage, which the helper had set to 0.
    line.setVertices(line.geometry().toPolyLine(false), 1000.0);
    list.addLine(line, false);
    list.setActiveLine(7);
    service.setPlannedLines(list, false);
    service.setLineReverse(true, false);
    // The line was just reversed, yet the results match the stored direction: 10 to the right and
    // 1000 + 50 = 1050. With the reversed one the sign would change.
    const LinePlanningHandling::LineOffset withChainage
        = service.lineOffsetOf(Point3D(150, 190), true);
    EXPECT_TRUE(withChainage.valid);
    EXPECT_NEAR(withChainage.offset, 10.0, 1e-9);
    EXPECT_NEAR(withChainage.chainage, 1050.0, 1e-9);
    // With false the start chainage is left out and the bare 50 along the line remains.
    EXPECT_NEAR(service.lineOffsetOf(Point3D(150, 190), false).chainage, 50.0, 1e-9);
}

TEST(LinePlanningHandlingTest, NearestLine)
{
    LinePlanningHandling service;
    service.setPlannedLines(threeLines(), false);
    // 30 m beyond the end of A and 10 m across: past the end counts.
    const PlannedLine beyond = service.findNearestLine(Point3D(10, 130), 0, 50.0);
    EXPECT_EQ(beyond.id(), 1);
    // The distance to the end of A is sqrt(10² + 30²) = 31.6, which is over 25. The 10 across
    // alone would have been within the limit. Id 0 means nothing was found.
    EXPECT_EQ(service.findNearestLine(Point3D(10, 130), 0, 25.0).id(), 0);
    // Between A and C at equal distance the later line wins; B is disabled.
    EXPECT_EQ(service.findNearestLine(Point3D(50, 50), 0, 60.0).id(), 3);
    // The second argument names a line to leave out. Without C, only A is left at this distance.
    EXPECT_EQ(service.findNearestLine(Point3D(50, 50), 3, 60.0).id(), 1);
    // A and C are exactly 50 away, so a line at the limit itself is not found.
    EXPECT_EQ(service.findNearestLine(Point3D(50, 50), 0, 50.0).id(), 0);
}

TEST(LinePlanningHandlingTest, TransitLine)
{
    LinePlanningHandling service;
    PlannedLineList list;
    PlannedLine line = lineThrough(1, "A", { { 0, 0 }, { 0, 100 } });
    line.setVertices(line.geometry().toPolyLine(false), 1000.0);
    list.addLine(line, false);
    service.setPlannedLines(list, false);
    // With no active line a default one comes back, recognisable by id 0 and by being disabled.
    EXPECT_EQ(service.getActiveLineWithTransit().id(), 0);
    EXPECT_FALSE(service.getActiveLineWithTransit().isEnabled());
    service.setActiveLine(1, false);

    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);
    const PolyLine3D route = lineOf({ { -50, -50 }, { 0, -10 }, { 0, 0 } });
    service.setTransitLine(route, 1, true);
    // The same route again changes nothing, so only the first call shows in the flags; clearing
    // twice works alike.
    service.setTransitLine(route, 1, true);
    EXPECT_EQ(service.getTransitLine().name(), QString("Transit"));
    const PlannedLine joined = service.getActiveLineWithTransit();
    EXPECT_TRUE(joined.isTransitJoined());
    // The route is 64.031 + 10 = 74.031 long and is put before the line's start at 1000, so that
    // the line keeps its own chainages: 1000 - 74.031 = 925.969.
    EXPECT_EQ(QString::number(joined.startChainage(), 'f', 3), QString("925.969"));
    service.clearTransitLine();
    service.clearTransitLine();
    EXPECT_EQ(flagsOf(spy), (QList<int> { 128, 128 }));
}

TEST(LinePlanningHandlingTest, BusItemsBothWays)
{
    LinePlanningHandling server;
    PlannedLineList list = threeLines();
    list.setActiveLine(3);
    server.setPlannedLines(list, false);
    server.setLineReverse(true, false);
    server.setTransitLine(lineOf({ { 0, -10 }, { 100, 0 } }), 3, true);
    // The argument is only carried along as the change flags; the item holds the complete planning
    // state whatever its value.
    const auto item = server.createLinePlanningItem(1);
    EXPECT_EQ(item->changeFlags, 1);
    EXPECT_TRUE(item->reversed);
    EXPECT_EQ(item->lines.activeLineId(), 3);

    LinePlanningHandling client;
    // The lock holds back local changes, not the state received from the bus.
    client.setLocked(true);
    QSignalSpy spy(&client, &LinePlanningHandling::planningChanged);
    client.applyLinePlanningItem(*item);
    // 4095 has its lowest twelve bits set, so listeners refresh everything although the item
    // itself says 1.
    EXPECT_EQ(flagsOf(spy), (QList<int> { 4095 }));
    EXPECT_EQ(client.activeLineNumber(), 3);
    EXPECT_TRUE(client.isLineReversed());
    EXPECT_EQ(client.getTransitLine(), server.getTransitLine());
}

TEST(LinePlanningHandlingTest, FilesThatCannotBeReadAreKeptAside)
{
    QTemporaryDir dir;
    LinePlanningHandling service;
    service.setPlannedLines(threeLines(), false);
    // Attached after the lines were set, so any signal counted at the end would come from a load.
    QSignalSpy spy(&service, &LinePlanningHandling::planningChanged);

    // No file yet: nothing read, and the close-time save creates it.
    const QString fresh = dir.filePath("LinePlanning.csv");
    EXPECT_FALSE(service.loadPlannedLines(fresh));
    EXPECT_TRUE(QDir(dir.path()).entryList({ "*.unreadable-*" }).isEmpty());
    EXPECT_TRUE(service.savePlannedLines(fresh));

    // A file emptied by a crash while saving, one of another program and one a later version
    // wrote: each is moved aside as it is, and the session's lines are saved in its place.
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    for (const Case &c : { Case { "empty.csv", QByteArray() },
             Case { "foreign.csv", QByteArray("someone else's text\r\n") },
             Case { "later.csv",
                 QByteArray("# Tarvelin Planned Lines File;Version=3;Units=Meters\r\n"
                            "# Active Line=0\r\n"
                            "4;Later;;true;0;0;2;0;0;0;100;0;0;7\r\n") } }) {
        const QString path = dir.filePath(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        QString error;
        EXPECT_FALSE(service.loadPlannedLines(path, &error));
        // A refused load leaves the three lines of the session in place instead of emptying the
        // list.
        EXPECT_EQ(service.getPlannedLines().count(), 3);
        const QStringList aside
            = QDir(dir.path()).entryList({ QString(c.name) + ".unreadable-*" }, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.name;
        QFile kept(dir.filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        EXPECT_TRUE(error.contains(dir.filePath(aside.front()))) << error.toStdString();

        EXPECT_TRUE(service.savePlannedLines(path));
        // A separate service reads the file back, so the count comes from the disk and not from
        // the lines still in memory.
        LinePlanningHandling reread;
        EXPECT_TRUE(reread.loadPlannedLines(path)) << c.name;
        EXPECT_EQ(reread.getPlannedLines().count(), 3);
    }
    // None of the refused loads changed the planning, and saving does not announce anything
    // either.
    EXPECT_EQ(spy.count(), 0);
}

// A refused file copied aside on a disk left without room for what was read: the operator is
// told that it could not be written, never that a new file holds the lines.
TEST(LinePlanningHandlingTest, ANewFileIsToldOnlyWhereWhatWasReadIsWritten)
{
    QTemporaryDir dir;
    PlannedLineList lines;
    // The number of lines pushes the file over two disk pages, which the assertion in the loop
    // makes sure of.
    for (int k = 0; k < 120; ++k)
        lines.addLine(lineThrough(k + 1, "Line", { { 0, double(k) }, { 100, double(k) } }), false);
    // Makes certain that at least one round met the full-disk case, as the checks inside the loop
    // are conditional.
    int unwritten = 0;
    // Steps through the free space because the amount that has room for the copy, but not for the
    // rewritten file, depends on the sizes of both.
    for (int free = 0; free <= 8; ++free) {
        Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk%1").arg(free)), 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString file = disk.filePath(QStringLiteral("lines.csv"));
        ASSERT_TRUE(lines.writeFile(file));
        {
            QFile broken(file);
            ASSERT_TRUE(broken.open(QIODevice::Append));
            // The explicit length keeps the null bytes, which would otherwise end the text after
            // its first character.
            broken.write(QByteArray("7\0;\0", 4));
        }
        const QByteArray bytes = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_GT(bytes.size(), 2 * Tvl::Testing::DiskPage);
        ASSERT_TRUE(disk.leaveFree(free * Tvl::Testing::DiskPage));
        // Created anew in each round and after the disk, so it is destroyed before the disk is.
        LinePlanningHandling service;
        QString error;
        EXPECT_FALSE(service.loadPlannedLines(file, &error));
        const bool copied = !QDir(disk.filePath(QString()))
                                 .entryList({ QStringLiteral("lines.csv.unreadable-*") }, QDir::Files)
                                 .isEmpty();
        QFile now(file);
        // The file still has all its old bytes although a copy was made, so the lines that could
        // be read were not written in its place.
        if (copied && now.open(QIODevice::ReadOnly) && now.readAll() == bytes) {
            ++unwritten;
            EXPECT_FALSE(error.contains(QStringLiteral("a new ") + file)) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("What was read could not be written to ") + file
                + QStringLiteral(": No space left on device")))
                << error.toStdString();
        }
    }
    EXPECT_GT(unwritten, 0);
}
