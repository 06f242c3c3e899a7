// Filter runs, plug-in edits and their undo and redo against copies of the point files.
#include "editing/operations/SopFiltering.h"

#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "editing/operations/SopPluginEdit.h"
#include "editing/operations/SopSaveFilterPreview.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "filter/CellContext.h"
#include "filter/FilterGroup.h"
#include "filter/PatchCell.h"
#include "filter/filters/FilterAcceptAll.h"
#include "filter/filters/FilterRejectAll.h"
#include "store/Index.h"

#include <QFile>
#include <QProcess>
#include <QUndoStack>

using OperationTests::FeedbackLog;
using Tvl::Data::PingResult;

namespace {

// A cell filter that accepts every rejected sounding of its cells again and gives it an offset.
class AcceptCells : public Tvl::Filter::FilterBase
{
public:
    std::unique_ptr<FilterBase> clone() const override
    {
        // The class has no state of its own, so a plain copy makes a complete clone.
        return std::make_unique<AcceptCells>(*this);
    }
    int getTypeId() const override { return 18; }
    // Cell-only, so all the work is in applyToCell and applyToPing just returns false.
    int getExecutionKind() const override { return Tvl::Filter::CellOnly; }
    bool begin(const Tvl::Filter::sFilterRunInfo &, int) override { return true; }
    bool applyToCell(Tvl::Filter::sCellContext &context) override
    {
        for (Tvl::Data::PingBeam *p : context.cell->footprints) {
            if (p->flags & 0x01) {
                // Clears 0x01 and 0x08 and sets 0x10 and 0x20, leaving the other bits alone. A
                // sounding rejected by hand goes from 0x05 to 0x34, so its manual mark 0x04
                // survives.
                p->flags = quint8((p->flags & ~0x09) | 0x30);
                p->verticalCorrection = 0.125f;
            }
        }
        return true;
    }
    bool applyToPing(PingResult &) override { return false; }
    QVariantMap toVariantMap() const override { return {}; }
    void fromVariantMap(const QVariantMap &) override { }
};

Tvl::Math::PolyLine3D square(double x0, double y0, double x1, double y1)
{
    // The corners run around the rectangle, and the first one is not repeated at the end.
    Tvl::Math::PolyLine3D polygon;
    polygon.addPoint(Tvl::Math::Point3D(x0, y0));
    polygon.addPoint(Tvl::Math::Point3D(x1, y0));
    polygon.addPoint(Tvl::Math::Point3D(x1, y1));
    polygon.addPoint(Tvl::Math::Point3D(x0, y1));
    return polygon;
}

class RoundTripTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The files get ids 1 and 2 in this order. Their pings are 1 apart, at x 0.5 to 9.5 in the
        // first and 5.5 to 14.5 in the second, so the two overlap and one polygon can touch both.
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0, 10, 3),
            makeFile(QStringLiteral("b.tvlres"), 5.0, 10, 3) });
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
    }

    // The project's two point files copied beside the project under a tag.
    void snapshot(const QString &tag)
    {
        project.fileCache().flushAll();
        for (int32_t id : { 1, 2 }) {
            const QString copy = m_dir.path() + QStringLiteral("/%1_%2").arg(tag).arg(id);
            // QFile::copy does not overwrite, and one test takes the "before" and "after" copies
            // several times, so the old copy has to go first.
            QFile::remove(copy);
            // An ASSERT needs a function returning void and leaves only this helper, not the
            // calling test.
            ASSERT_TRUE(QFile::copy(pointFile(id), copy));
        }
    }

    bool matches(const QString &tag)
    {
        project.fileCache().flushAll();
        for (int32_t id : { 1, 2 }) {
            QProcess cmp;
            cmp.start(QStringLiteral("cmp"),
                { pointFile(id), m_dir.path() + QStringLiteral("/%1_%2").arg(tag).arg(id) });
            // False means a difference, but also a cmp that could not start, timed out or crashed.
            // The exit code has a meaning only after a normal exit, so that is checked before it.
            if (!cmp.waitForFinished() || cmp.exitStatus() != QProcess::NormalExit
                || cmp.exitCode() != 0)
                return false;
        }
        return true;
    }

    // Runs it, then checks that undo gives the files from before and redo those from after.
    void runAndRoundTrip(ISpatialOperation &operation, ISpatialOperation::OperationResult expected)
    {
        // The helper runs for several operations in one test; the trace names the one that failed.
        SCOPED_TRACE(operation.title().toStdString());
        snapshot(QStringLiteral("before"));
        const int steps = project.undoStack().count();
        EXPECT_EQ(runner->run(operation).result, expected);
        // The stack keeps at most three steps. With 2 before the run it must hold 3 after it, and
        // with 3 it stays at 3 because the oldest step drops out.
        ASSERT_EQ(project.undoStack().count(), std::min(3, steps + 1));
        snapshot(QStringLiteral("after"));
        // Without this check, an operation that wrote nothing would pass both comparisons below.
        EXPECT_FALSE(matches(QStringLiteral("before")));
        project.undoStack().undo();
        EXPECT_TRUE(matches(QStringLiteral("before")));
        // Ending on the redo leaves the operation applied, so the next run in a test builds on its
        // result.
        project.undoStack().redo();
        EXPECT_TRUE(matches(QStringLiteral("after")));
    }

    std::vector<PingResult> pingsOf(int32_t fileId)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(project.getIndex().readPingsOfFile(query, fileId));
        SpatialAccessor reader(project);
        auto it = reader.createPingIterator(query);
        // The pings are collected by value, so a test can edit them and hand them to an operation.
        std::vector<PingResult> pings;
        while (it->next())
            pings.push_back(it->ping());
        return pings;
    }

    // Declared before the runner that is given it, so that it is destroyed after the runner.
    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
};

} // namespace

// The runs depend on each other's results, so their order matters. The first beam of ping 3 in
// file 1 shows it: 0x05 after the manual reject, 0x04 after the reset, 0x14 after the run with
// both stages.
TEST_F(RoundTripTest, EditsOfEveryKindUndoAndRedoByteForByteAndReopenWithAnEmptyStack)
{
    // A group over a polygon: reject inside as a manual edit.
    Tvl::Filter::FilterRejectAll reject;
    // Used both as the filter's own polygon and as the area of the run. The y range 0 to 2 leaves
    // out the third sounding of each ping.
    const Tvl::Math::PolyLine3D area = square(2.0, 0.0, 8.0, 2.0);
    reject.area.setPolygon(area, true);
    reject.asManualEdit = true;
    Tvl::Filter::FilterGroup rejectGroup(QStringLiteral("Reject Inside Area"), QStringLiteral("t"));
    rejectGroup.addFilter(&reject);
    SopFiltering rejectRun(rejectGroup, &area, nullptr);
    runAndRoundTrip(rejectRun, ISpatialOperation::Done);
    qint32 rejected = 0, accepted = 0;
    rejectRun.getEditCounts(rejected, accepted);
    EXPECT_EQ(rejected, 6 * 2 + 3 * 2); // x 2.5..7.5 of file a, 5.5..7.5 of b; rows 0, 1
    // Ping 3 lies at x 3.5, inside the area. 0x05 is the rejection 0x01 with the manual mark 0x04;
    // a reject without asManualEdit gives 0x09 instead.
    EXPECT_EQ(storedPings(1)[3].beams[0].flags, 0x05);
    // The last history line is a redo because the round trip ends with one.
    EXPECT_TRUE(historyLines().last().contains(QStringLiteral("Undo-Redo - Redo - Filtering - ")));

    // A plug-in edit that shifts a ping's height and gives a beam an offset.
    std::vector<PingResult> pings = pingsOf(2);
    // Ping 4 of file 2 lies at x 9.5, outside the rejected area, so this edit and the rejection do
    // not mix.
    pings[4].correctionEdited = true;
    pings[4].flags |= PingResult::FlagApplyCorrections;
    pings[4].verticalCorrection = 0.75f;
    pings[4].beams[2].flags |= 0x10 | 0x20;
    pings[4].beams[2].verticalCorrection = -0.5f;
    SopPluginEdit plugin(QStringLiteral("Drelm"), pings, true, true);
    runAndRoundTrip(plugin, ISpatialOperation::Done);

    // Reset modifications with ResetZShift over the whole project: offsets back to 0, the
    // rejections of the first run accepted again (manual ones with AcceptManual).
    Tvl::Filter::FilterAcceptAll reset;
    reset.settings.acceptManual = true;
    reset.settings.resetZShift = true;
    Tvl::Filter::FilterGroup resetGroup(QStringLiteral("Reset Modifications"), QStringLiteral("t"));
    resetGroup.addFilter(&reset);
    // With neither a polygon nor a file set, the run covers both files.
    SopFiltering resetRun(resetGroup, nullptr, nullptr);
    runAndRoundTrip(resetRun, ISpatialOperation::Done);
    const std::vector<PingResult> afterReset = storedPings(2);
    EXPECT_EQ(afterReset[4].beams[2].flags & 0x10, 0);
    EXPECT_EQ(afterReset[4].beams[2].verticalCorrection, 0.0f);
    EXPECT_EQ(storedPings(1)[3].beams[0].flags, 0x04); // accepted, the manual mark kept

    // One footprint changed by both stages of one run: rejected by the ping stage, accepted
    // again by the cell stage; redo must end in the cell stage's state.
    Tvl::Filter::FilterGroup both(QStringLiteral("Both Stages"), QStringLiteral("t"));
    both.addFilter(&reject);
    AcceptCells acceptCells;
    both.addFilter(&acceptCells);
    SopFiltering bothRun(both, &area, nullptr);
    runAndRoundTrip(bothRun, ISpatialOperation::Done);
    // The reject turns 0x04 into 0x05 and the cell stage turns that into 0x34. The stored value is
    // 0x14, as 0x20 is not kept in the file.
    EXPECT_EQ(storedPings(1)[3].beams[0].flags, 0x14);
    // 0.125 is exact in a float, so it can be compared for equality.
    EXPECT_EQ(storedPings(1)[3].beams[0].verticalCorrection, 0.125f);
    // Four runs have been made by now, and the first has dropped off the stack.
    EXPECT_EQ(project.undoStack().count(), 3);

    // A cancel keeps what was written as a step of its own; only the cell stage heeds it.
    feedback.progress.cancelFrom = 0;
    Tvl::Filter::FilterGroup cells(QStringLiteral("Reset Area"), QStringLiteral("t"));
    cells.addFilter(&reset);
    SopFiltering cancelled(cells, &area, nullptr);
    snapshot(QStringLiteral("before"));
    EXPECT_EQ(runner->run(cancelled).result, ISpatialOperation::Cancelled);
    ASSERT_FALSE(feedback.messages.isEmpty());
    EXPECT_EQ(feedback.messages.last(),
        QStringLiteral("I|Filtering - Reset Area|'Filtering - Reset Area' was cancelled by user."));
    feedback.progress.cancelFrom = -1;
    feedback.progress.cancelled = false;
    // The test leaves open whether anything was written before the cancel. If nothing was, there
    // is no step for this run, and an undo here would take back the previous run instead.
    if (!matches(QStringLiteral("before"))) {
        project.undoStack().undo();
        EXPECT_TRUE(matches(QStringLiteral("before")));
        project.undoStack().redo();
    }

    // Taken before closing, to show that closing and reopening change no byte of the point files
    // even though the undo steps are gone.
    snapshot(QStringLiteral("final"));
    const QString index = indexPath();
    ASSERT_TRUE(project.closeProject());
    EXPECT_EQ(project.undoStack().count(), 0);
    // The result is a set of bits, and just the index failure is tested here.
    EXPECT_EQ(project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(project.undoStack().count(), 0);
    EXPECT_TRUE(matches(QStringLiteral("final")));
}

TEST_F(RoundTripTest, AGroupWithNothingEnabledWritesNothingAndIsCancelled)
{
    Tvl::Filter::FilterRejectAll reject;
    reject.enabled = false;
    Tvl::Filter::FilterGroup group(QStringLiteral("Off"), QStringLiteral("t"));
    group.addFilter(&reject);
    // Covers every ping of both files, so it is the disabled filter, not an empty area, that
    // leaves nothing to do.
    const Tvl::Math::PolyLine3D area = square(0.0, 0.0, 20.0, 5.0);
    SopFiltering run(group, &area, nullptr);
    snapshot(QStringLiteral("before"));
    EXPECT_EQ(runner->run(run).result, ISpatialOperation::Cancelled);
    EXPECT_TRUE(matches(QStringLiteral("before")));
    EXPECT_EQ(project.undoStack().count(), 0);
}

TEST_F(RoundTripTest, AFileSetWithoutAPolygonFiltersOnlyThatFile)
{
    Tvl::Filter::FilterRejectAll reject;
    // The filter's own polygon takes in both files, so only the file set can keep file 1
    // untouched.
    reject.area.setPolygon(square(-100.0, -100.0, 100.0, 100.0), true);
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject"), QStringLiteral("t"));
    group.addFilter(&reject);
    const std::set<int> only { 2 };
    SopFiltering run(group, nullptr, &only);
    EXPECT_EQ(runner->run(run).result, ISpatialOperation::Done);
    EXPECT_EQ(storedPings(1)[0].beams[0].flags, 0x00);
    EXPECT_EQ(storedPings(2)[0].beams[0].flags, 0x09);
    // The name can run over several lines; the first one holds the title.
    EXPECT_EQ(run.name().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Filtering - Reject"));
}

TEST_F(RoundTripTest, APreviewIsSavedAsOneStepWithItsProgress)
{
    std::vector<PingResult> preview = pingsOf(1);
    // Four pings make the progress easy to predict: ping i of 4 is reported as 100 * i / 4, giving
    // 0, 25, 50 and 75.
    preview.resize(4);
    // A filter rejection, 0x01 with 0x08, plus 0x20 on the one beam that was changed.
    preview[1].beams[0].flags |= 0x01 | 0x08 | 0x20;
    SopSaveFilterPreview save(preview);
    snapshot(QStringLiteral("before"));
    EXPECT_EQ(runner->run(save).result, ISpatialOperation::Done);
    EXPECT_EQ(feedback.progress.texts.value(0), QStringLiteral("Saving Preview Changes"));
    // Then the grid update's own.
    feedback.progress.percents.resize(4);
    EXPECT_EQ(feedback.progress.percents, (std::vector<int> { 0, 25, 50, 75 }));
    EXPECT_EQ(project.undoStack().undoText(), QStringLiteral("Save Filter Preview"));
    EXPECT_EQ(preview[1].beams[0].flags & 0x20, 0x20); // the preview stays as it was
    project.undoStack().undo();
    EXPECT_TRUE(matches(QStringLiteral("before")));

    std::vector<PingResult> unchanged = pingsOf(1);
    SopSaveFilterPreview nothing(unchanged);
    // Saving a preview without changes still counts as Done, unlike a filter run with nothing
    // enabled, which ends as Cancelled.
    EXPECT_EQ(runner->run(nothing).result, ISpatialOperation::Done);
}
