/*
 * Follows an undo step from its text, times and ping edits to its run on a QUndoStack. Each beam
 * edit holds its new and its previous flags, so one stored list serves both directions: undo hands
 * out the previous flags, redo the new ones, each in the order they must be written. The item does
 * not write anything itself but calls its executer with the direction, and a recording executer
 * takes that place here.
 */
#include "history/UndoItem.h"
#include "history/IUndoExecuter.h"
#include "history/UndoKind.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Tvl::Sp::BeamEdit;
using Tvl::Sp::PingEdit;
using Tvl::Sp::PingEditList;

namespace {

// Keeps the calls in order, with true for undo and false for redo. The pointers are not owned;
// they stay valid as long as the stack keeps the items.
struct RecordingExecuter : IUndoExecuter
{
    void executeUndoItem(UndoItem *item, bool undo) override { calls.emplace_back(item, undo); }
    std::vector<std::pair<UndoItem *, bool>> calls;
};

// One ping edit of `beams` beams, written as `sequence`, from old to new flags.
PingEditList editList(int beams, qint64 sequence, quint8 oldFlags, quint8 newFlags)
{
    PingEditList list;
    PingEdit edit;
    edit.fileId = 2;
    edit.recordPosition = 512;
    edit.sequence = sequence;
    for (int i = 0; i < beams; ++i) {
        BeamEdit beam;
        beam.beamIndex = i;
        beam.flags = newFlags;
        beam.previousFlags = oldFlags;
        edit.beamEdits.push_back(beam);
    }
    // The item adds up these estimates and does not measure the edits, so they are set by hand: 3
    // beams give 39 + 28 * 3 = 123 bytes.
    list.estimatedSize = 39 + 28 * beams;
    list.area.extendTo(10.0, 20.0);
    list.edits.push_back(edit);
    return list;
}

} // namespace

TEST(UndoKind, TextsOfTheKinds)
{
    // The numbers 0, 16 and -1 lie just outside the range 1 to 15 and must give the placeholder,
    // not a read beyond the known kinds.
    const std::vector<std::pair<int, const char *>> cases { { 1, "Filter" },
        { 2, "Filter (Inspection Area)" }, { 3, "Slice View Edit" }, { 4, "3D View Edit" },
        { 5, "Edit By List" }, { 6, "Reset Height Shifts" }, { 7, "Height Shift To Neighbors" },
        { 8, "Manual Height Shift" }, { 9, "Undo-Redo" }, { 10, "Plugin-Edit" },
        { 11, "Height Shift By File" }, { 12, "Height Shift By Grid Reference" },
        { 13, "Save Filter Preview" }, { 14, "Save Edit State" }, { 15, "Load Edit State" },
        { 0, "??????" }, { 16, "??????" }, { -1, "??????" } };
    for (const auto &[kind, text] : cases)
        EXPECT_EQ(undoKindText(kind), QString::fromLatin1(text)) << kind;
}

TEST(UndoItem, TextOfTheStep)
{
    struct Case
    {
        int kind;
        const char *operation;
        const char *text;
    };
    // The kind's name goes before the operation for kinds 3, 9 and 14 and for unknown ones, while
    // 1, 8 and 15 show the operation alone. An empty operation gives the bare name, with no dash
    // left over.
    const std::vector<Case> cases { { 3, "Reject", "Slice View Edit - Reject" },
        { 3, "", "Slice View Edit" }, { 8, "Shift 0.20 m", "Shift 0.20 m" },
        { 1, "Filtering - Tvl Default", "Filtering - Tvl Default" },
        { 9, "Undo - Filtering - A", "Undo-Redo - Undo - Filtering - A" },
        { 14, "x", "Save Edit State - x" }, { 15, "y", "y" }, { 42, "z", "?????? - z" } };
    for (const Case &c : cases) {
        const UndoItem item(c.kind, QString::fromLatin1(c.operation));
        EXPECT_EQ(item.text(), QString::fromLatin1(c.text)) << c.kind;
        EXPECT_EQ(item.kind(), c.kind);
    }
    // The stack shows the first line only.
    const UndoItem multi(1, QStringLiteral("Filtering - Group\nClip Height\nSpike"));
    // The qualified call is needed because QUndoCommand::text() is not virtual and
    // UndoItem::text() hides it. Code that goes through a QUndoCommand pointer, as the stack does,
    // gets this short text.
    EXPECT_EQ(multi.QUndoCommand::text(), QStringLiteral("Filtering - Group"));
    EXPECT_EQ(multi.text(), QStringLiteral("Filtering - Group\nClip Height\nSpike"));
}

TEST(UndoItem, TimesInUtcAndWholeSeconds)
{
    UndoItem item(1, QStringLiteral("t"));
    EXPECT_EQ(item.startTime().timeSpec(), Qt::UTC);
    item.markEnd();
    EXPECT_EQ(item.endTime().timeSpec(), Qt::UTC);
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    item.setTimes(start, start.addMSecs(3700));
    // 3700 ms are cut to 3 whole seconds, not rounded to 4.
    EXPECT_EQ(item.durationSeconds(), 3);
    item.setTimes(start.addSecs(5), start);
    // An end 5 seconds before the start counts as 5, so a clock set back does not give a negative
    // duration.
    EXPECT_EQ(item.durationSeconds(), 5);
}

TEST(UndoItem, SizeIsThirtyNinePerPingAndTwentyEightPerFootprintUpToTheLimit)
{
    UndoItem item(1, QStringLiteral("t"));
    EXPECT_TRUE(item.addEdits(editList(3, 1, 0x00, 0x09)));
    EXPECT_TRUE(item.addEdits(editList(1, 2, 0x09, 0x01)));
    // 39 + 84 + 39 + 28 = 190 bytes for two pings with three beams and one beam.
    EXPECT_EQ(item.memorySize(), 39u + 3u * 28u + 39u + 28u);
    EXPECT_EQ(item.edits().edits.size(), 2u);
    EXPECT_FALSE(item.isOverflowed());

    // 500 MiB exactly is still kept; one byte more overflows and nothing more is added.
    PingEditList big = editList(1, 3, 0, 1);
    // The estimate alone is raised to fill what is left of the limit; the list still holds a
    // single beam, so the test needs no such memory.
    big.estimatedSize = qint64(UndoItem::memoryLimit - item.memorySize());
    EXPECT_TRUE(item.addEdits(big));
    EXPECT_EQ(item.memorySize(), UndoItem::memoryLimit);
    EXPECT_FALSE(item.addEdits(editList(1, 4, 0, 1)));
    EXPECT_TRUE(item.isOverflowed());
    const size_t kept = item.edits().edits.size();
    // Overflow is lasting: a further add is refused as well, and the stored edits stay as they
    // were.
    EXPECT_FALSE(item.addEdits(editList(1, 5, 0, 1)));
    EXPECT_EQ(item.edits().edits.size(), kept);
}

TEST(UndoItem, UndoGivesTheOldStatesLatestFirstAndRedoTheNewOnesInWriteOrder)
{
    UndoItem item(3, QStringLiteral("Reject"));
    item.addEdits(editList(1, 7, 0x00, 0x05));
    // 0x25 & 0x9f is 0x05, so the second edit has 0x05 as both its old and its new flags.
    item.addEdits(editList(1, 9, 0x05, 0x25 & 0x9f));

    PingEditList undo = item.editsForUndo();
    // The same sort() call puts sequence 9 first here and sequence 7 first for redo, so the
    // direction comes with the list and the caller need not know it.
    undo.sort();
    ASSERT_EQ(undo.edits.size(), 2u);
    EXPECT_EQ(undo.edits[0].sequence, 9);
    EXPECT_EQ(undo.edits[0].beamEdits[0].flags, 0x05);
    EXPECT_EQ(undo.edits[1].beamEdits[0].flags, 0x00); // written last: the first state

    PingEditList redo = item.editsForRedo();
    redo.sort();
    EXPECT_EQ(redo.edits[0].sequence, 7);
    EXPECT_EQ(redo.edits[1].beamEdits[0].flags, 0x05); // written last: the last state
    // The step itself keeps its new states.
    EXPECT_EQ(item.edits().edits[0].beamEdits[0].flags, 0x05);
}

TEST(UndoItem, TheFirstRedoOfAPushDoesNothingAndAFourthStepDropsTheOldest)
{
    QUndoStack stack;
    // Qt accepts a limit only while the stack is empty, so this has to come before the first push.
    stack.setUndoLimit(3);
    RecordingExecuter executer;
    std::vector<UndoItem *> items;
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_unique<UndoItem>(1, QStringLiteral("step %1").arg(i));
        items.push_back(item.get());
        // The stack takes ownership and calls redo() at once. The executer is set afterwards, so
        // that first redo also has to work on an item that has none. The fourth push deletes the
        // first item, which leaves items[0] dangling.
        stack.push(item.release());
        items.back()->setExecuter(&executer);
    }
    EXPECT_TRUE(executer.calls.empty());
    EXPECT_EQ(stack.count(), 3);
    // With a limit of 3, step 0 is gone and the bottom of the stack is step 1.
    EXPECT_EQ(stack.command(0)->text(), QStringLiteral("step 1"));
    stack.undo();
    stack.redo();
    ASSERT_EQ(executer.calls.size(), 2u);
    EXPECT_EQ(executer.calls[0], std::make_pair(items[3], true));
    EXPECT_EQ(executer.calls[1], std::make_pair(items[3], false));
    EXPECT_EQ(stack.count(), 3); // the step stays
}
