#include "editing/operations/SpatialOperationRunner.h"

#include "history/UndoItem.h"
#include "history/UndoKind.h"
#include "editing/operations/IOperationFeedback.h"
#include "editing/operations/SopUndoRedo.h"
#include "editing/operations/UnwrittenRecordsMessage.h"
#include "project/ProjectManagement.h"
#include "util/ProgressDummy.h"

#include <QThread>

namespace {

// Sets the flag for the scope of a run and tells who listens.
class RunningScope
{
public:
    RunningScope(
        bool &flag, SpatialOperationRunner &runner, void (SpatialOperationRunner::*signal)(bool))
        : m_flag(flag)
        , m_runner(runner)
        , m_signal(signal)
    {
        m_flag = true;
        (m_runner.*m_signal)(true);
    }
    ~RunningScope()
    {
        m_flag = false;
        (m_runner.*m_signal)(false);
    }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;

private:
    bool &m_flag;
    SpatialOperationRunner &m_runner;
    void (SpatialOperationRunner::*m_signal)(bool);
};

} // namespace

SpatialOperationRunner::SpatialOperationRunner(
    ProjectManagement &project, IOperationFeedback &feedback)
    : m_project(project)
    , m_feedback(feedback)
{
    m_project.setUndoExecuter(this);
    m_gridUpdate = [this](const Tvl::Math::Rect2D &area, Tvl::Util::IProgress &progress) {
        m_project.updateGridArea(&progress, area, false, false);
    };
}

SpatialOperationRunner::~SpatialOperationRunner()
{
    m_project.setUndoExecuter(nullptr);
}

SpatialOperationRunner::Outcome SpatialOperationRunner::run(ISpatialOperation &operation)
{
    Outcome outcome;
    if (m_running || !m_project.isOpen() || (m_refuses && m_refuses()))
        return outcome;
    const RunningScope running(m_running, *this, &SpatialOperationRunner::runningChanged);
    const QString title = operation.title();
    // Edits a file refused were made before this run: they go in first, so that what the run
    // writes over the same records stays. An undo step keeps them on top of what it restores.
    // Those dropped there (their file replaced or gone) are told here, or nowhere.
    if (operation.undoKind() != UndoUndoRedo && m_project.holdsRefusedEdits()) {
        m_project.commitPointEdits(false, 0, QString());
        const QString dropped = m_project.droppedPointEditsNotice();
        if (!dropped.isEmpty())
            m_feedback.showMessage(title, dropped, true);
    }
    // A step kept alone lets these go.
    const int stepsBefore = m_project.undoStack().count();
    SpatialAccessor accessor(
        m_project, operation.undoKind(), operation.name(), operation.recordsUndo());
    // The files this run met, not those an earlier read left noted.
    const quint64 mark = m_project.fileCache().noteMark();

    Tvl::Util::ProgressDummy quiet;
    Tvl::Util::IProgress *progress = &quiet;
    bool progressShown = false;
    if (operation.showsProgress()) {
        if (Tvl::Util::IProgress *shown
            = m_feedback.beginProgress(title, operation.isCancellable())) {
            progress = shown;
            progressShown = true;
        }
    }
    QThread::msleep(static_cast<unsigned long>(m_settleMs));

    operation.beforeExecute();
    outcome.result = operation.execute(accessor, *progress);
    if (operation.updatesGrid())
        outcome.updatedArea = accessor.getChangedArea();
    outcome.unwrittenRecords = accessor.unwrittenCount();
    outcome.movedFiles = accessor.movedFiles();
    for (const auto &file : m_project.fileCache().unreadFilesSince(mark))
        outcome.changedFiles << file.path;
    outcome.undo = accessor.release(outcome.result != ISpatialOperation::Failed);
    if (progressShown)
        m_feedback.endProgress();

    if (!outcome.updatedArea.isNull())
        updateGrid(outcome.updatedArea, operation.showsProgress());
    outcome.unreadFiles = m_project.unreadPointFiles(mark);
    report(operation, outcome);
    if (outcome.undo == SpatialAccessor::UndoOutcome::PushedAlone && stepsBefore > 0)
        m_feedback.showMessage(title,
            tr("The earlier undo steps were removed: the undo step of '%1' takes so much memory "
               "that it is kept alone.")
                .arg(title),
            true);
    return outcome;
}

void SpatialOperationRunner::executeUndoItem(UndoItem *item, bool undo)
{
    if (!item)
        return;
    // The stack holds the step until this returns; anything that would drop it waits.
    m_project.setStackStepRunning(true);
    SopUndoRedo operation(*item, undo);
    run(operation);
    m_project.setStackStepRunning(false);
}

void SpatialOperationRunner::updateGrid(const Tvl::Math::Rect2D &area, bool showProgress)
{
    Tvl::Util::ProgressDummy quiet;
    Tvl::Util::IProgress *progress
        = showProgress ? m_feedback.beginProgress(tr("Updating Grid"), false) : nullptr;
    m_gridUpdate(area, progress ? *progress : quiet);
    if (progress)
        m_feedback.endProgress();
    m_feedback.gridUpdated(area);
}

void SpatialOperationRunner::report(const ISpatialOperation &operation, const Outcome &outcome)
{
    const QString title = operation.title();
    if (outcome.result == ISpatialOperation::Cancelled) {
        m_feedback.showMessage(title,
            QStringLiteral("'") + title + QStringLiteral("' ") + tr("was cancelled by user."),
            false);
    } else {
        QString text;
        bool isWarning = false;
        if (operation.resultMessage(text, isWarning))
            m_feedback.showMessage(title, text, isWarning);
    }
    if (outcome.unwrittenRecords > 0)
        m_feedback.showMessage(title, unwrittenRecordsMessage(
                                      outcome.unwrittenRecords, outcome.changedFiles, outcome.movedFiles), true);
    else if (!outcome.unreadFiles.isEmpty())
        m_feedback.showMessage(title, outcome.unreadFiles.join(QLatin1Char('\n')), true);
    if (outcome.undo == SpatialAccessor::UndoOutcome::Discarded) {
        m_feedback.showMessage(title,
            tr("The changes of '%1' cannot be undone. The earlier undo steps were removed as "
               "well, since undoing them would take back part of these changes.")
                .arg(title),
            true);
    }
}
