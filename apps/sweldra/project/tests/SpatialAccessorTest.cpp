/*
 * Drives a SpatialAccessor against a project of two small files and checks what an edit leaves in
 * each place it must reach: the stored flags, the changed area, the history lines and the undo
 * stack. The tests read pings through the accessor, turn them into a PingEditList, write that list
 * back, and then let the accessor go. Letting go, by release() or by the end of the accessor's
 * block, is what settles the undo step and the history line, so the stack and the history are
 * checked after it. One test bypasses the accessor and pushes steps of chosen sizes straight onto
 * the stack.
 */
#include "project/SpatialAccessor.h"

#include "ProjectFixture.h"

#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "history/IUndoExecuter.h"
#include "history/UndoItem.h"
#include "store/Index.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using ProjectFixtures::ProjectFixture;
using Tvl::Data::PingResult;
using Tvl::Sp::PingEditList;
using Outcome = SpatialAccessor::UndoOutcome;

namespace {

// Counts the calls and changes no file, so a test can tell whether the stack asked for an undo or
// redo without the stored pings moving.
struct NoExecuter : IUndoExecuter
{
    void executeUndoItem(UndoItem *, bool) override { ++calls; }
    int calls = 0;
};

class SpatialAccessorTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The order gives the file ids the tests use: a.tvlres is 1 and b.tvlres is 2.
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 100.0) });
        project.setUndoExecuter(&executer);
    }

    // The pings of a file read through the accessor, every sounding of ping `p` rejected.
    PingEditList rejectPing(SpatialAccessor &accessor, int32_t fileId, int p)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(accessor.getIndex().readPingsOfFile(query, fileId));
        auto it = accessor.createPingIterator(query);
        PingEditList list;
        // Pings count from 0 in the order the iterator gives them; a p past the last ping yields
        // an empty list.
        for (int i = 0; it->next(); ++i) {
            if (i != p)
                continue;
            // Works on a copy, so nothing reaches the file until the caller passes the list to
            // writePingEdits().
            PingResult ping = it->ping();
            // The three bits make 0x25, but the tests read back 0x05 from the file: 0x20 is not
            // among the stored flags.
            for (auto &beam : ping.beams)
                beam.flags |= 0x01 | 0x04 | 0x20;
            list.addPings(ping);
        }
        return list;
    }

    NoExecuter executer;
};

} // namespace

TEST_F(SpatialAccessorTest, EditsReachTheFilesTheAreaAndOneUndoStep)
{
    {
        // The block matters: both lists go through one accessor, and its end pushes them as a
        // single step.
        SpatialAccessor accessor(project, 3, QStringLiteral("Reject"), true);
        PingEditList first = rejectPing(accessor, 1, 2);
        PingEditList second = rejectPing(accessor, 2, 7);
        EXPECT_TRUE(accessor.writePingEdits(first));
        EXPECT_TRUE(accessor.writePingEdits(second));
        // Two lists in different places: the area covers both.
        const Tvl::Math::Rect2D area = accessor.getChangedArea();
        // The left edge comes from ping 2 of the file made at 0.0, the right edge from ping 7 of
        // the file made at 100.0.
        EXPECT_DOUBLE_EQ(area.left, 2.5);
        EXPECT_DOUBLE_EQ(area.right, 107.5);
        EXPECT_DOUBLE_EQ(area.bottom, 0.5);
        EXPECT_DOUBLE_EQ(area.top, 1.5);
        ASSERT_NE(accessor.undoItem(), nullptr);
        // Two recorded pings of 39 + 2 * 28 = 95 bytes each, 190 in all.
        EXPECT_EQ(accessor.undoItem()->memorySize(), 2u * (39u + 2u * 28u));
    }
    ASSERT_EQ(project.undoStack().count(), 1);
    EXPECT_EQ(project.undoStack().text(0), QStringLiteral("Slice View Edit - Reject"));
    EXPECT_EQ(executer.calls, 0); // the push's redo finds the edits written
    EXPECT_EQ(storedPings(1)[2].beams[0].flags, 0x05);
    EXPECT_EQ(storedPings(2)[7].beams[1].flags, 0x05);
    // The ping next to an edited one keeps its flags.
    EXPECT_EQ(storedPings(1)[3].beams[0].flags, 0x00);
    EXPECT_TRUE(historyLines().last().contains(QStringLiteral(",Slice View Edit - Reject")));

    project.undoStack().undo();
    EXPECT_EQ(executer.calls, 1);
}

TEST_F(SpatialAccessorTest, EmptyListsLeaveAHistoryLineButNoStep)
{
    const int lines = historyLines().size();
    {
        SpatialAccessor accessor(project, 1, QStringLiteral("Filtering - Nothing"), true);
        PingEditList empty;
        EXPECT_TRUE(accessor.writePingEdits(empty));
        EXPECT_TRUE(accessor.getChangedArea().isNull());
        // An explicit release and the end of the block together leave one history line, as the
        // count below shows.
        EXPECT_EQ(accessor.release(true), Outcome::NoStep);
    }
    EXPECT_EQ(project.undoStack().count(), 0);
    ASSERT_EQ(historyLines().size(), lines + 1);
    EXPECT_TRUE(historyLines().last().startsWith(QStringLiteral("#EDITED,")));
}

TEST_F(SpatialAccessorTest, AnUndoRunWritesItsLineButPushesNothing)
{
    const int lines = historyLines().size();
    {
        // The last argument turns recording off, so no step is pushed; kind 9 still writes its
        // line, with "Undo-Redo - " put before the given text.
        SpatialAccessor accessor(project, 9, QStringLiteral("Undo - Filtering - A"), false);
        PingEditList list = rejectPing(accessor, 1, 0);
        EXPECT_TRUE(accessor.writePingEdits(list));
    }
    EXPECT_EQ(project.undoStack().count(), 0);
    ASSERT_EQ(historyLines().size(), lines + 1);
    EXPECT_TRUE(
        historyLines().last().endsWith(QStringLiteral(",Undo-Redo - Undo - Filtering - A")));

    // Without recording and of another kind: no line either.
    {
        SpatialAccessor accessor(project, 2, QStringLiteral("x"), false);
        PingEditList list = rejectPing(accessor, 1, 1);
        accessor.writePingEdits(list);
    }
    EXPECT_EQ(historyLines().size(), lines + 1);
    EXPECT_EQ(project.undoStack().count(), 0);
}

TEST_F(SpatialAccessorTest, AReadOnlyAccessorHasNoStep)
{
    SpatialAccessor accessor(project);
    EXPECT_TRUE(accessor.isReadOnly());
    EXPECT_EQ(accessor.undoItem(), nullptr);
    EXPECT_EQ(accessor.release(true), Outcome::NoStep);
    // Compares addresses: the accessor hands out the project's own grid, not a copy.
    EXPECT_EQ(&accessor.getGrid(), &project.getGrid());
}

TEST_F(SpatialAccessorTest, UnwrittenRecordsAreCountedAndOnlyTheWrittenOnesRecorded)
{
    SpatialAccessor accessor(project, 3, QStringLiteral("Reject"), true);
    PingEditList list = rejectPing(accessor, 1, 4);
    PingEditList other = rejectPing(accessor, 1, 5);
    list.edits.front().recordLength += 1; // would overwrite the next record
    // Merged after the length was changed, while front() could only be ping 4's record.
    list.merge(other);
    // One bad record makes the call return false, yet the good one beside it is still written and
    // recorded.
    EXPECT_FALSE(accessor.writePingEdits(list));
    EXPECT_EQ(accessor.unwrittenCount(), 1);
    EXPECT_FALSE(accessor.getChangedArea().isNull());
    ASSERT_EQ(accessor.undoItem()->edits().edits.size(), 1u);
    EXPECT_EQ(accessor.undoItem()->edits().edits[0].recordPosition, other.edits[0].recordPosition);
    EXPECT_EQ(storedPings(1)[4].beams[0].flags, 0x00);
    EXPECT_EQ(storedPings(1)[5].beams[0].flags, 0x05);
}

// Steps of given sizes, as the stack's size rules see them.
TEST_F(SpatialAccessorTest, SizeRulesOfTheStack)
{
    auto push = [this](quint64 bytes) {
        auto item = std::make_unique<UndoItem>(1, QStringLiteral("step"));
        item->setMemorySize(bytes);
        return project.pushUndoItem(std::move(item));
    };
    // The stack keeps at most three steps of this size.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(push(1000), Outcome::Pushed);
    EXPECT_EQ(project.undoStack().count(), 3); // the fourth dropped the oldest

    // One byte below 330 MiB (346030080) a step still joins the others; from that size on it stays
    // alone and the older steps go.
    EXPECT_EQ(push(346030079ull), Outcome::Pushed);
    EXPECT_EQ(project.undoStack().count(), 3);
    EXPECT_EQ(push(346030080ull), Outcome::PushedAlone);
    EXPECT_EQ(project.undoStack().count(), 1);
    // A small step goes on first, so that the count of 1 afterwards shows it was dropped.
    EXPECT_EQ(push(1000), Outcome::Pushed);
    EXPECT_EQ(push(1038090239ull), Outcome::PushedAlone);
    EXPECT_EQ(project.undoStack().count(), 1);

    EXPECT_EQ(push(1000), Outcome::Pushed);
    // At 990 MiB, three times 330, the step itself is refused and the stack is emptied too.
    EXPECT_EQ(push(1038090240ull), Outcome::Discarded);
    EXPECT_EQ(project.undoStack().count(), 0);

    EXPECT_EQ(push(1000), Outcome::Pushed);
    auto overflowed = std::make_unique<UndoItem>(1, QStringLiteral("step"));
    PingEditList big;
    // The list holds no edits; its estimated size alone, one over the limit, makes the item
    // overflow.
    big.estimatedSize = qint64(UndoItem::memoryLimit) + 1;
    overflowed->addEdits(big);
    ASSERT_TRUE(overflowed->isOverflowed());
    EXPECT_EQ(project.pushUndoItem(std::move(overflowed)), Outcome::Discarded);
    EXPECT_EQ(project.undoStack().count(), 0);
}

TEST_F(SpatialAccessorTest, AFailedRunThatWroteDropsTheOlderSteps)
{
    {
        SpatialAccessor accessor(project, 3, QStringLiteral("Reject"), true);
        PingEditList list = rejectPing(accessor, 1, 0);
        accessor.writePingEdits(list);
    }
    ASSERT_EQ(project.undoStack().count(), 1);
    {
        // Failed without writing: the older step stays.
        SpatialAccessor accessor(project, 1, QStringLiteral("Filtering"), true);
        EXPECT_EQ(accessor.release(false), Outcome::NoStep);
    }
    EXPECT_EQ(project.undoStack().count(), 1);
    SpatialAccessor accessor(project, 1, QStringLiteral("Filtering"), true);
    PingEditList list = rejectPing(accessor, 2, 0);
    accessor.writePingEdits(list);
    // The edit to file 2 is already written and gets no step, so the older step goes as well,
    // though it concerns file 1.
    EXPECT_EQ(accessor.release(false), Outcome::Discarded);
    EXPECT_EQ(project.undoStack().count(), 0);
}

// An edit while a validation tile is selected counts for that tile and is recorded as a change
// of the tiles.
TEST_F(SpatialAccessorTest, EditsMarkTheSelectedValidationTile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    {
        // QSettings writes its values out at the latest when destroyed, so the block must end
        // before load() reads the file.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("ValidationRectangleContainer/ProjectName"), "p");
        ini.setValue(QStringLiteral("ValidationRectangleContainer/RectangleCount"), 1);
        ini.setValue(QStringLiteral("ValidationRectangleContainer/Selected"), 0);
        ini.setValue(QStringLiteral("ValidationRectangles/ValRect-0/PointCount"), 5);
    }
    ASSERT_TRUE(project.validationRectangles().load(path));
    std::vector<int> changes;
    // Connected after the load, so the changes collected come from the edit and not from loading
    // the tiles.
    QObject::connect(&project, &ProjectManagement::OnChanged,
        [&changes](int change) { changes.push_back(change); });
    {
        SpatialAccessor accessor(project, 3, QStringLiteral("Reject"), true);
        PingEditList list = rejectPing(accessor, 1, 0);
        EXPECT_TRUE(accessor.writePingEdits(list));
    }
    EXPECT_EQ(project.validationRectangles().selected()->editCount(), 1);
    EXPECT_NE(std::find(changes.begin(), changes.end(), 0x8), changes.end());
    EXPECT_TRUE(historyLines().last().contains(QStringLiteral("Validation Rectangles Changed")));
}
