/*
 * Checks how a shape drawn in the slice becomes edits, and what applying and undoing them does to
 * the flags and heights of the beams. The editor reads the curve set to find the points concerned
 * and names them by their index in the pointer list. A selection gives a pair of edits, the second
 * of which carries the height changes when digitizing. apply writes an edit through the pointers,
 * and applying its inverted form takes it back, though not to the very same flags.
 */
#include "appwidgets/SliceCurveSet.h"
#include "appwidgets/SliceEditor.h"
#include "appwidgets/SliceProjection.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"

#include <gtest/gtest.h>

#include "SliceFixture.h"

using Tvl::AppWidgets::SliceCurveSet;
using Tvl::AppWidgets::SliceEdit;
using Tvl::AppWidgets::SliceEditor;
using Tvl::AppWidgets::SliceProjection;

namespace {

// Joins a fixture with the curves built from it. The fixture is held by reference and must outlive
// this object. The visibility is handed to the curves only in rebuild, so a test that changes it
// has to call rebuild again.
struct Slice
{
    explicit Slice(SliceFixture &f, bool showRejected = true)
        : fixture(f)
    {
        rebuild(showRejected);
    }

    void rebuild(bool showRejected = true)
    {
        curves.rebuild(fixture.pointers, SliceProjection(Tvl::Util::InspectionArea()), visibility);
        // The empty list hides no file; the flag decides whether rejected curves are shown.
        curves.updateVisibility({}, showRejected);
    }

    std::pair<SliceEdit, SliceEdit> select(const Tvl::Math::PolyLine3D &shape, int mode,
        SliceEditor::Options options = {}) const
    {
        return SliceEditor(fixture.pointers, curves).fromSelection(shape, mode, options);
    }

    SliceFixture &fixture;
    Tvl::View::GlobalPointVisibility visibility;
    SliceCurveSet curves;
};

} // namespace

TEST(SliceEditorTest, RejectingAnAlreadyRejectedPointMakesNoEdit)
{
    SliceFixture f({ { 1, 0.0, -10.0, 0x05 } });
    Slice slice(f);
    const auto edits = slice.select(SliceFixture::box(-1, -11, 1, -9), SliceEditor::Reject);
    EXPECT_TRUE(edits.first.isEmpty());
    EXPECT_TRUE(edits.second.isEmpty());
    // With false the file-wide edit rejects, and file 1 has no accepted point left to take.
    EXPECT_TRUE(SliceEditor(f.pointers, slice.curves).forFile(false, 1).isEmpty());
    EXPECT_EQ(f.beams[0].flags, 0x05);
}

TEST(SliceEditorTest, UndoingARejectLeavesTheManualMark)
{
    // The middle point is inside the box too, but it already carries the rejected bit 0x01, so the
    // edit lists 0 and 2 and leaves its 0x09 alone.
    SliceFixture f({ { 1, -1.0, -10.0, 0x00 }, { 1, 0.0, -10.0, 0x08 | 0x01 },
        { 1, 1.0, -10.0, 0x00 } });
    Slice slice(f);
    const auto edits = slice.select(SliceFixture::box(-2, -11, 2, -9), SliceEditor::Reject);
    ASSERT_EQ(edits.first.indices, std::vector<int>({ 0, 2 }));
    EXPECT_EQ(edits.first.kind, SliceEdit::Reject);
    SliceEditor::apply(edits.first, f.pointers);
    // 0x25 is the rejected bit 0x01, the by-hand bit 0x04 and the mark 0x20. The undo clears 0x01
    // alone, which leaves 0x24.
    EXPECT_EQ(f.beams[0].flags, 0x25);
    SliceEditor::apply(edits.first.inverted(), f.pointers);
    EXPECT_EQ(f.beams[0].flags, 0x24);
    EXPECT_EQ(f.beams[2].flags, 0x24);
    EXPECT_EQ(f.beams[1].flags, 0x09);

    // Undoing an accept of filter-rejected points: rejected by hand, no longer by filter.
    SliceFixture g({ { 1, 0.0, -10.0, 0x09 } });
    Slice other(g);
    const auto accept = other.select(SliceFixture::box(-1, -11, 1, -9), SliceEditor::Accept);
    ASSERT_EQ(accept.first.indices, std::vector<int>({ 0 }));
    SliceEditor::apply(accept.first, g.pointers);
    // Accepting clears both 0x01 and the filter bit 0x08 and sets 0x20. The undo is an ordinary
    // reject by hand, so it ends at 0x25 and not at the former 0x09.
    EXPECT_EQ(g.beams[0].flags, 0x20);
    SliceEditor::apply(accept.first.inverted(), g.pointers);
    EXPECT_EQ(g.beams[0].flags, 0x25);
}

TEST(SliceEditorTest, ClipLimitsStatusEditsToOneFile)
{
    SliceFixture f({ { 1, 0.0, -10.0, 0 }, { 2, 0.5, -10.0, 0 } });
    Slice slice(f);
    SliceEditor::Options clip;
    clip.clipSelected = true;
    clip.clipFileId = 2;
    const auto edits = slice.select(SliceFixture::box(-1, -11, 1, -9), SliceEditor::Reject, clip);
    // Both points lie in the box; index 1 is the one belonging to file 2.
    EXPECT_EQ(edits.first.indices, std::vector<int>({ 1 }));
    // Fewer than three vertices, or the measuring cursor: nothing.
    Tvl::Math::PolyLine3D two;
    two.addPoint({ -1, -11 });
    two.addPoint({ 1, -9 });
    EXPECT_TRUE(slice.select(two, SliceEditor::Reject).first.isEmpty());
    EXPECT_TRUE(slice.select(SliceFixture::box(-1, -11, 1, -9), 1).first.isEmpty());
}

TEST(SliceEditorTest, InterpolationRunsBetweenTheNeighboursOutside)
{
    // Heights -10, -12 (spike), -14, then -9, -9 at the end of the curve.
    SliceFixture f({ { 1, 0.0, -10.0, 0 }, { 1, 1.0, -12.0, 0 }, { 1, 2.0, -14.0, 0 },
        { 1, 3.0, -20.0, 0 }, { 1, 4.0, -21.0, 0 } });
    Slice slice(f);
    // Around x = 1: between (0, -10) and (2, -14) the line gives -12, no change; around
    // x = 3..4 at the end: the height of the last point before, -14.
    const auto middle
        = slice.select(SliceFixture::box(0.5, -30, 1.5, 0), SliceEditor::Interpolate).first;
    ASSERT_EQ(middle.indices, std::vector<int>({ 1 }));
    // A point that is already on the line stays in the edit with a delta of zero.
    EXPECT_DOUBLE_EQ(middle.heightDeltas[0], 0.0);
    const auto end = slice.select(SliceFixture::box(2.5, -30, 4.5, 0), SliceEditor::Interpolate).first;
    ASSERT_EQ(end.indices, std::vector<int>({ 3, 4 }));
    // Deltas are target minus present height: -14 + 20 = 6, and for the next point -14 + 21 = 7.
    EXPECT_DOUBLE_EQ(end.heightDeltas[0], 6.0);
    EXPECT_DOUBLE_EQ(end.heightDeltas[1], 7.0);
    // A run at the start flattens to the first point after it.
    const auto start
        = slice.select(SliceFixture::box(-0.5, -30, 1.5, 0), SliceEditor::Interpolate).first;
    ASSERT_EQ(start.indices, std::vector<int>({ 0, 1 }));
    // The first point after the run is x = 2 at -14, so the deltas are -14 + 10 = -4 and -14 + 12
    // = -2.
    EXPECT_DOUBLE_EQ(start.heightDeltas[0], -4.0);
    EXPECT_DOUBLE_EQ(start.heightDeltas[1], -2.0);
    // Everything inside: no neighbour to interpolate from.
    EXPECT_TRUE(
        slice.select(SliceFixture::box(-1, -30, 5, 0), SliceEditor::Interpolate).first.isEmpty());
}

TEST(SliceEditorTest, DigitizingAcceptsFirstThenMovesEveryPointUnderTheLine)
{
    // File 1: accepted at x 0 and 2, rejected by hand at x 1, one outside the line at x 5;
    // file 2 is left alone.
    SliceFixture f({ { 1, 0.0, -10.0, 0 }, { 1, 1.0, -13.0, 0x05 }, { 1, 2.0, -11.0, 0 },
        { 1, 5.0, -11.0, 0 }, { 2, 1.0, -10.0, 0 } });
    Slice slice(f);
    Tvl::Math::PolyLine3D line;
    // The vertices are out of x order and the last one comes twice. The heights expected below
    // hold only if the line is read by rising x and the repeated vertex does not disturb the
    // interpolation.
    for (const Tvl::Math::Point3D &p : { Tvl::Math::Point3D(2.5, -12), Tvl::Math::Point3D(-0.5, -12),
             Tvl::Math::Point3D(1.0, -11), Tvl::Math::Point3D(1.0, -11) })
        line.addPoint(p);
    SliceEditor::Options options;
    // Without a file chosen for height changes, digitizing yields nothing.
    EXPECT_TRUE(slice.select(line, SliceEditor::Digitize, options).first.isEmpty());
    options.changeHeightFileId = 1;
    const auto edits = slice.select(line, SliceEditor::Digitize, options);
    EXPECT_EQ(edits.first.kind, SliceEdit::Accept);
    EXPECT_EQ(edits.first.indices, std::vector<int>({ 1 }));
    EXPECT_TRUE(edits.first.heightDeltas.empty());
    EXPECT_EQ(edits.second.kind, SliceEdit::HeightChange);
    // Points accepted from the start come first, then the newly accepted one. The deltas follow
    // this order, not the order of x.
    ASSERT_EQ(edits.second.indices, std::vector<int>({ 0, 2, 1 }));
    // Line -12 at -0.5, -11 at 1, -12 at 2.5: at 0 -11.6667, at 2 -11.6667, at 1 -11.
    EXPECT_NEAR(edits.second.heightDeltas[0], -11.0 - 2.0 / 3.0 + 10.0, 1e-12);
    // Belongs to point 2, at x = 2: -11.6667 + 11 = -0.6667.
    EXPECT_NEAR(edits.second.heightDeltas[1], -11.0 - 2.0 / 3.0 + 11.0, 1e-12);
    // Belongs to point 1, at x = 1: -11 + 13 = 2.
    EXPECT_NEAR(edits.second.heightDeltas[2], 2.0, 1e-12);
}

TEST(SliceEditorTest, HeightChangesBackToZeroClearTheOffsetBit)
{
    SliceFixture f({ { 1, 0.0, -10.0, 0 } });
    SliceEdit edit;
    edit.kind = SliceEdit::HeightChange;
    edit.indices = { 0 };
    edit.heightDeltas = { 0.3 };
    SliceEditor::apply(edit, f.pointers);
    // 0x30 is the offset bit 0x10 together with the mark 0x20. Undoing removes 0x10 once the
    // correction is back at zero, while 0x20 stays.
    EXPECT_EQ(f.beams[0].flags, 0x30);
    EXPECT_FLOAT_EQ(f.beams[0].verticalCorrection, 0.3f);
    EXPECT_NEAR(Tvl::Data::getBeamZ(f.beams[0]), -9.7, 1e-6);
    SliceEditor::apply(edit.inverted(), f.pointers);
    EXPECT_EQ(f.beams[0].flags, 0x20);
    EXPECT_EQ(f.beams[0].verticalCorrection, 0.0f);

    // A value left behind while no offset applied is not built on.
    f.beams[0].verticalCorrection = 5.0f;
    // The offset bit is clear at this point, so the result is 0.3 and not 5.3.
    SliceEditor::apply(edit, f.pointers);
    EXPECT_FLOAT_EQ(f.beams[0].verticalCorrection, 0.3f);
}

TEST(SliceEditorTest, FileWideEditsTakeEveryRunButNotHiddenKindsOrShiftedPoints)
{
    // File 1 in two runs around file 2; a filter rejection, a hand rejection and a shifted
    // accepted point.
    SliceFixture f({ { 1, 0.0, -10.0, 0x09 }, { 2, 0.0, -10.0, 0x05 }, { 1, 1.0, -10.0, 0x05 },
        { 1, 2.0, -10.0, 0x10 } });
    f.beams[3].verticalCorrection = 0.5f;
    Slice slice(f);
    ASSERT_EQ(slice.curves.rejected().size(), 3u);
    // With true the edit accepts, so it takes the rejected points 0 and 2 from both runs of file
    // 1. Point 3 is also drawn among the rejected curves, at its height before the shift, but it
    // is accepted already and must not be listed.
    EXPECT_EQ(SliceEditor(f.pointers, slice.curves).forFile(true, 1).indices,
        std::vector<int>({ 0, 2 }));
    EXPECT_TRUE(SliceEditor(f.pointers, slice.curves).forFile(true, -1).isEmpty());
    slice.visibility.showRejectAuto = false;
    // Rebuilding drops the filter rejection from the curves, so point 0 is no longer reached by
    // the file-wide accept.
    slice.rebuild();
    EXPECT_EQ(SliceEditor(f.pointers, slice.curves).forFile(true, 1).indices,
        std::vector<int>({ 2 }));
    EXPECT_EQ(SliceEditor(f.pointers, slice.curves).forFile(false, 1).indices,
        std::vector<int>({ 3 }));
}
