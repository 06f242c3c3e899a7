#include "editing/operations/SpatialOperationRunner.h"

#include "FeedbackLog.h"
#include "ProjectFixture.h"

#include "decode/sp/PingResultIterator.h"
#include "history/UndoItem.h"
#include "editing/operations/SopPluginEdit.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/OrientedBox2D.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUndoStack>

#include <cstdio>

using OperationTests::FeedbackLog;
using Tvl::Data::PingResult;

namespace {

// An operation whose answers and edits the test sets.
class ScriptedOperation : public ISpatialOperation
{
public:
    bool isCancellable() const override { return cancellable; }
    int undoKind() const override { return kind; }
    bool showsProgress() const override { return progress; }
    QString name() const override { return text; }
    bool recordsUndo() const override { return records; }
    bool resultMessage(QString &message, bool &isWarning) const override
    {
        if (summary.isEmpty())
            return false;
        message = summary;
        isWarning = false;
        return true;
    }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &) override
    {
        ++runs;
        if (edit)
            edit(accessor);
        return result;
    }

    bool cancellable = true;
    int kind = 8;
    bool progress = true;
    bool records = true;
    QString text = QStringLiteral("Shift\nsecond line");
    QString summary;
    OperationResult result = Done;
    std::function<void(SpatialAccessor &)> edit;
    int runs = 0;
};

class SpatialOperationRunnerTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 20.0) });
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        runner->setGridUpdate([this](const Tvl::Math::Rect2D &area, Tvl::Util::IProgress &) {
            regridded.push_back(area);
        });
    }

    // Every ping of a file, as the project stores it, with file ids and record places.
    std::vector<PingResult> pingsOf(int32_t fileId)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(project.getIndex().readPingsOfFile(query, fileId));
        SpatialAccessor reader(project);
        auto it = reader.createPingIterator(query);
        std::vector<PingResult> pings;
        while (it->next())
            pings.push_back(it->ping());
        return pings;
    }

    bool filesEqual(const QString &a, const QString &b)
    {
        project.fileCache().flushAll();
        QProcess cmp;
        cmp.start(QStringLiteral("cmp"), { a, b });
        return cmp.waitForFinished() && cmp.exitStatus() == QProcess::NormalExit
            && cmp.exitCode() == 0;
    }

    QString copyOf(int32_t fileId, const QString &tag)
    {
        project.fileCache().flushAll();
        const QString copy = m_dir.path() + QStringLiteral("/") + tag;
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(pointFile(fileId), copy));
        return copy;
    }

    FeedbackLog feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
    std::vector<Tvl::Math::Rect2D> regridded;
};

} // namespace

TEST_F(SpatialOperationRunnerTest, ARunOfAPluginEditIsOneStepThatUndoesAndRedoesByteForByte)
{
    const QString before1 = copyOf(1, QStringLiteral("before1"));
    const QString before2 = copyOf(2, QStringLiteral("before2"));
    std::vector<PingResult> pings = pingsOf(1);
    // A footprint rejected, a ping shifted, a beam given an offset.
    pings[3].beams[0].flags |= 0x01 | 0x20;
    pings[5].correctionEdited = true;
    pings[5].flags |= PingResult::FlagApplyCorrections;
    pings[5].verticalCorrection = 0.5f;
    pings[6].beams[1].flags |= 0x10 | 0x20;
    pings[6].beams[1].verticalCorrection = -0.25f;
    SopPluginEdit edit(QStringLiteral("Drelm Edits"), pings, true, true);
    const auto outcome = runner->run(edit);
    EXPECT_EQ(outcome.result, ISpatialOperation::Done);
    EXPECT_EQ(outcome.unwrittenRecords, 0);
    EXPECT_EQ(outcome.undo, SpatialAccessor::UndoOutcome::Pushed);
    EXPECT_EQ(feedback.progressLabels,
        QStringList({ QStringLiteral("Drelm Edits"), QStringLiteral("Updating Grid") }));
    EXPECT_EQ(feedback.progress.percents, (std::vector<int> { 20, 50, 100 }));
    EXPECT_TRUE(feedback.messages.isEmpty());
    ASSERT_EQ(regridded.size(), 1u);
    EXPECT_DOUBLE_EQ(regridded[0].left, 3.5);
    EXPECT_DOUBLE_EQ(regridded[0].right, 6.5);
    EXPECT_EQ(project.undoStack().count(), 1);
    EXPECT_EQ(project.undoStack().undoText(), QStringLiteral("Drelm Edits"));
    const QString after1 = copyOf(1, QStringLiteral("after1"));
    EXPECT_FALSE(filesEqual(before1, after1));

    project.undoStack().undo();
    EXPECT_TRUE(filesEqual(pointFile(1), before1));
    EXPECT_TRUE(filesEqual(pointFile(2), before2));
    EXPECT_EQ(feedback.progressLabels.at(2), QStringLiteral("Undo - Drelm Edits")); // no Cancel
    EXPECT_TRUE(historyLines().last().endsWith(QStringLiteral(",Undo-Redo - Undo - Drelm Edits")));
    project.undoStack().redo();
    EXPECT_TRUE(filesEqual(pointFile(1), after1));
    EXPECT_TRUE(historyLines().last().endsWith(QStringLiteral(",Undo-Redo - Redo - Drelm Edits")));
    EXPECT_EQ(project.undoStack().count(), 1);
    EXPECT_EQ(feedback.openProgress, 0);
}

TEST_F(SpatialOperationRunnerTest, CancelTitleAndFirstLine)
{
    ScriptedOperation op;
    op.result = ISpatialOperation::Cancelled;
    op.edit = [this](SpatialAccessor &accessor) {
        std::vector<PingResult> pings = pingsOf(2);
        pings[0].beams[0].flags |= 0x21;
        Tvl::Sp::PingEditList list;
        list.addPings(pings);
        accessor.writePingEdits(list);
    };
    const auto outcome = runner->run(op);
    EXPECT_EQ(outcome.result, ISpatialOperation::Cancelled);
    EXPECT_EQ(feedback.progressLabels.at(0), QStringLiteral("Shift [Cancel]"));
    EXPECT_EQ(feedback.messages,
        QStringList({ QStringLiteral("I|Shift|'Shift' was cancelled by user.") }));
    // The edits so far form a step, whose undo action shows the first line only.
    EXPECT_EQ(project.undoStack().count(), 1);
    EXPECT_EQ(project.undoStack().undoText(), QStringLiteral("Shift"));
    EXPECT_TRUE(historyLines().last().endsWith(QStringLiteral(",Shift\nsecond line")));
}

TEST_F(SpatialOperationRunnerTest, NothingChangedNoStepNoGridUpdateButALineAndTheMessage)
{
    ScriptedOperation op;
    op.summary = QStringLiteral("0 pings shifted.");
    op.progress = false;
    const int lines = historyLines().size();
    const auto outcome = runner->run(op);
    EXPECT_EQ(outcome.result, ISpatialOperation::Done);
    EXPECT_TRUE(outcome.updatedArea.isNull());
    EXPECT_TRUE(regridded.empty());
    EXPECT_TRUE(feedback.updatedAreas.empty());
    EXPECT_TRUE(feedback.progressLabels.isEmpty());
    EXPECT_EQ(project.undoStack().count(), 0);
    EXPECT_EQ(historyLines().size(), lines + 1);
    EXPECT_EQ(feedback.messages, QStringList({ QStringLiteral("I|Shift|0 pings shifted.") }));
}

TEST_F(SpatialOperationRunnerTest, AFailedRunThatWroteClearsTheStackAndSaysSo)
{
    std::vector<PingResult> pings = pingsOf(1);
    pings[0].beams[0].flags |= 0x21;
    SopPluginEdit first(QStringLiteral("first"), pings, true, false);
    runner->run(first);
    ASSERT_EQ(project.undoStack().count(), 1);

    ScriptedOperation op;
    op.result = ISpatialOperation::Failed;
    op.edit = [this](SpatialAccessor &accessor) {
        std::vector<PingResult> other = pingsOf(1);
        other[0].beams[0].flags = 0x20; // the first step's footprint back again
        Tvl::Sp::PingEditList list;
        list.addPings(other);
        accessor.writePingEdits(list);
    };
    const auto outcome = runner->run(op);
    EXPECT_EQ(outcome.undo, SpatialAccessor::UndoOutcome::Discarded);
    EXPECT_EQ(project.undoStack().count(), 0);
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_TRUE(feedback.messages[0].startsWith(QStringLiteral("W|Shift|The changes of 'Shift' ")));
    EXPECT_FALSE(outcome.updatedArea.isNull()); // what was written is regridded all the same
}

// A step of 330 MiB or more is kept alone: the steps before it go, and the user is told so in
// a box of its own; with none before it there is nothing to tell.
TEST_F(SpatialOperationRunnerTest, AStepKeptAloneTellsThatTheEarlierStepsWent)
{
    ScriptedOperation large;
    large.edit = [this](SpatialAccessor &accessor) {
        std::vector<PingResult> pings = pingsOf(2);
        pings[0].beams[0].flags |= 0x21;
        Tvl::Sp::PingEditList list;
        list.addPings(pings);
        accessor.writePingEdits(list);
        // As a run over a season's soundings measures its step.
        const_cast<UndoItem *>(accessor.undoItem())->setMemorySize(346030080ull);
    };
    for (const bool before : { true, false }) {
        SCOPED_TRACE(before ? "a step before it" : "none before it");
        project.undoStack().clear();
        if (before) {
            std::vector<PingResult> pings = pingsOf(1);
            pings[0].beams[0].flags |= 0x21;
            SopPluginEdit first(QStringLiteral("first"), pings, true, false);
            runner->run(first);
            ASSERT_EQ(project.undoStack().count(), 1);
        }
        feedback.messages.clear();
        const auto outcome = runner->run(large);
        EXPECT_EQ(outcome.undo, SpatialAccessor::UndoOutcome::PushedAlone);
        EXPECT_EQ(project.undoStack().count(), 1);
        EXPECT_EQ(feedback.messages.filter(QStringLiteral("W|Shift|The earlier undo steps were "
                                                          "removed"))
                      .size(),
            before ? 1 : 0)
            << feedback.messages.join('\n').toStdString();
    }
}

TEST_F(SpatialOperationRunnerTest, UnwrittenRecordsAreWarnedAndTheOutcomeTellsThem)
{
    std::vector<PingResult> pings = pingsOf(2);
    pings[1].beams[1].flags |= 0x21;
    pings[2].beams[1].flags |= 0x21;
    pings[2].recordLength += 4; // its record cannot be rewritten in place
    SopPluginEdit edit(QStringLiteral("Drelm Edits"), pings, false, false);
    const auto outcome = runner->run(edit);
    EXPECT_EQ(outcome.unwrittenRecords, 1);
    EXPECT_TRUE(outcome.updatedArea.isNull()); // asked not to update the grid
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_TRUE(feedback.messages[0].startsWith(QStringLiteral("W|Drelm Edits|1 ping record(s)")));
    // The written record is undoable; undo leaves the other as it is.
    ASSERT_EQ(project.undoStack().count(), 1);
    project.undoStack().undo();
    EXPECT_EQ(storedPings(2)[1].beams[1].flags, 0x00);
}

// Another project's point file renamed over one of this project's while it is open, or the
// file removed: a beam rejected there is not reported as written, the warning names the file,
// and the file at the path keeps its bytes.
TEST_F(SpatialOperationRunnerTest, AnEditIntoAPointFileReplacedOrRemovedIsRefusedAndNamed)
{
    for (const int32_t id : { 1, 2 }) {
        const bool removed = id == 2;
        SCOPED_TRACE(removed ? "removed" : "replaced");
        feedback.messages.clear();
        std::vector<PingResult> pings = pingsOf(id);
        const QString target = pointFile(id);
        if (removed) {
            ASSERT_TRUE(QFile::remove(target));
        } else {
            const QString other = copyOf(2, QStringLiteral("line.tvlres"));
            ASSERT_TRUE(::rename(QFile::encodeName(other).constData(),
                            QFile::encodeName(target).constData())
                == 0);
        }
        const QByteArray atPath = bytesOf(target);
        pings[3].beams[0].flags |= 0x21;
        SopPluginEdit edit(QStringLiteral("Reject"), pings, false, false);
        const auto outcome = runner->run(edit);
        EXPECT_EQ(outcome.unwrittenRecords, 1);
        EXPECT_EQ(outcome.changedFiles, QStringList { target });
        ASSERT_EQ(feedback.messages.size(), 1);
        EXPECT_EQ(feedback.messages[0],
            QStringLiteral("W|Reject|1 ping record(s) could not be written to their point files; "
                           "those pings keep their previous state.\n%1 was replaced or removed by "
                           "another program since the project opened it; nothing is written into "
                           "the file now at that place.")
                .arg(QDir::toNativeSeparators(target)));
        EXPECT_EQ(project.undoStack().count(), 0);
        EXPECT_EQ(bytesOf(target), atPath);
    }
}

// The project opened again, then another line of the same layout copied over one of its point
// files before anything read that file: its pings are not read from the copy, and the edit does
// not go into the copy at the places of the project's pings.
TEST_F(SpatialOperationRunnerTest, APointFileReplacedBeforeItsFirstReadIsNotEditedEither)
{
    std::vector<PingResult> pings = pingsOf(1);
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    const QString target = pointFile(1);
    const QString other = copyOf(2, QStringLiteral("line.tvlres"));
    ASSERT_TRUE(
        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(target).constData()) == 0);
    const QByteArray atPath = bytesOf(target);
    EXPECT_TRUE(pingsOf(1).empty());
    pings[3].beams[0].flags |= 0x21;
    SopPluginEdit edit(QStringLiteral("Reject"), pings, false, false);
    const auto outcome = runner->run(edit);
    EXPECT_EQ(outcome.unwrittenRecords, 1);
    EXPECT_EQ(outcome.changedFiles, QStringList { target });
    EXPECT_EQ(bytesOf(target), atPath);
}

// Line a's point file replaced and met by an inspection load; then a run over line b whose one
// record cannot be rewritten in place: its warning names no file, since it read none of a.
TEST_F(SpatialOperationRunnerTest, AFileAnotherCommandMetIsNotNamedByTheRun)
{
    std::vector<PingResult> pings = pingsOf(2);
    const QString a = pointFile(1);
    const QString other = copyOf(2, QStringLiteral("line.tvlres"));
    ASSERT_TRUE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(a).constData()) == 0);
    project.setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(5.0, 1.0), 10.0, 4.0, 0.0), nullptr);
    EXPECT_TRUE(project.inspection().insideBeams().empty());

    pings[1].beams[1].flags |= 0x21;
    pings[1].recordLength += 4; // its record cannot be rewritten in place
    SopPluginEdit edit(QStringLiteral("Reject"), pings, false, false);
    const auto outcome = runner->run(edit);
    EXPECT_EQ(outcome.unwrittenRecords, 1);
    EXPECT_TRUE(outcome.changedFiles.isEmpty()) << outcome.changedFiles.join('|').toStdString();
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages[0],
        QStringLiteral("W|Reject|1 ping record(s) could not be written to their point files; "
                       "those pings keep their previous state."));
}

// Line a's point file removed by another program while its stream was closed: a run that reads
// a's pings through the project gets none, and its result comes with a warning naming the file.
TEST_F(SpatialOperationRunnerTest, ARunThatCouldNotReadAPointFileWarnsWithIt)
{
    Tvl::Sp::FileQueryResults found;
    ASSERT_TRUE(project.getIndex().readPingsOfFile(found, 1));
    const QString a = pointFile(1);
    project.fileCache().closeStreams();
    ASSERT_TRUE(QFile::remove(a));
    ScriptedOperation op;
    op.summary = QStringLiteral("done");
    int read = 0;
    op.edit = [&](SpatialAccessor &accessor) {
        const auto pings = accessor.createPingIterator(found);
        while (pings->next())
            ++read;
    };
    runner->run(op);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(feedback.messages,
        (QStringList { QStringLiteral("I|Shift|done"),
            QStringLiteral("W|Shift|The point file ") + QDir::toNativeSeparators(a)
                + QStringLiteral(" is gone (removed or renamed by another program): its "
                                 "soundings were not read.") }));
}

TEST_F(SpatialOperationRunnerTest, OneRunAtATimeAndOnlyWithAProject)
{
    ScriptedOperation inner;
    ScriptedOperation outer;
    ISpatialOperation::OperationResult innerResult = ISpatialOperation::Done;
    bool signalled = false;
    QObject::connect(runner.get(), &SpatialOperationRunner::runningChanged,
        [&signalled](bool running) { signalled |= running; });
    outer.edit = [&](SpatialAccessor &) { innerResult = runner->run(inner).result; };
    runner->run(outer);
    EXPECT_TRUE(signalled);
    EXPECT_EQ(inner.runs, 0);
    EXPECT_EQ(innerResult, ISpatialOperation::Failed);
    EXPECT_FALSE(runner->isRunning());

    project.closeProject();
    EXPECT_EQ(runner->run(outer).result, ISpatialOperation::Failed);
    EXPECT_EQ(outer.runs, 1);
}

TEST_F(SpatialOperationRunnerTest, TheGridOverTheChangedAreaFollowsTheEdits)
{
    SpatialOperationRunner regridding(project, feedback);
    regridding.setSettleMilliseconds(0);
    auto counts = [this](double x, double y) {
        auto cell = Tvl::Grid::ToolCellFinder(project.getGrid(), 0).valueAt(x, y);
        return cell ? std::make_pair(cell->count(), cell->rejectedCount()) : std::make_pair(0u, 0u);
    };
    ASSERT_EQ(counts(3.5, 0.5).first, 1u);
    std::vector<PingResult> pings = pingsOf(1);
    pings[3].beams[0].flags |= 0x01 | 0x20;
    SopPluginEdit edit(QStringLiteral("Reject"), pings, true, false);
    regridding.run(edit);
    EXPECT_EQ(counts(3.5, 0.5).first, 0u);
    EXPECT_EQ(counts(3.5, 1.5).first, 1u);
    EXPECT_EQ(counts(4.5, 0.5).first, 1u);
    project.undoStack().undo();
    EXPECT_EQ(counts(3.5, 0.5).first, 1u);
}

// A 3-D view reject line a's point file refused is held; then another program puts a copy of the
// file in its place, and a run starts: the run writes held edits first, which drops this one, and
// says so naming the file, rather than letting it go without a word.
TEST_F(SpatialOperationRunnerTest, AHeldEditTheRunDropsAsItStartsIsTold)
{
    const QString target = pointFile(1);
    const auto chattr = [&target](const char *flag) {
        QProcess run;
        run.start(QStringLiteral("chattr"), { QLatin1String(flag), target });
        return run.waitForFinished() && run.exitStatus() == QProcess::NormalExit
            && run.exitCode() == 0;
    };
    const auto entry = project.getIndex().find(1);
    project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
    ASSERT_FALSE(project.inspection().insideBeams().empty());
    if (!chattr("+i"))
        GTEST_SKIP() << "chattr +i does not work here";
    project.setPointsRejected(true, { 0 });
    const bool held = project.holdsRefusedEdits();
    ASSERT_TRUE(chattr("-i"));
    ASSERT_TRUE(held);
    const QString copy = copyOf(1, QStringLiteral("a copy"));
    ASSERT_TRUE(
        ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) == 0);
    feedback.messages.clear();
    ScriptedOperation run;
    runner->run(run);
    EXPECT_FALSE(project.holdsRefusedEdits());
    ASSERT_EQ(feedback.messages.size(), 1) << feedback.messages.join('\n').toStdString();
    EXPECT_TRUE(feedback.messages[0].startsWith(QStringLiteral("W|")));
    EXPECT_TRUE(feedback.messages[0].contains(QDir::toNativeSeparators(target)))
        << feedback.messages[0].toStdString();
    EXPECT_TRUE(feedback.messages[0].contains(QStringLiteral("dropped")))
        << feedback.messages[0].toStdString();
}
