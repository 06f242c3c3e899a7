/*
 * Carries one operation's edits from the point files to the project's undo history. Each
 * writePingEdits call applies a list through the file cache and gathers what came of it: the
 * changed area, the unwritten count, the moved files and the undo step. The step is then handed
 * over once, by release or releaseInto, or by the destructor if neither was called.
 */
#include "project/SpatialAccessor.h"

#include "decode/sp/PingEditList.h"
#include "history/UndoItem.h"
#include "history/UndoKind.h"
#include "project/ProjectManagement.h"
#include "project/QueryPingIterator.h"
#include "util/ProgressDummy.h"

SpatialAccessor::SpatialAccessor(ProjectManagement &project)
    : m_project(project)
{ }

SpatialAccessor::SpatialAccessor(
    ProjectManagement &project, int undoKind, const QString &title, bool recordUndo)
    : m_project(project)
    , m_readOnly(false)
    , m_recordUndo(recordUndo)
    , m_undoItem(std::make_unique<UndoItem>(undoKind, title))
{ }

SpatialAccessor::~SpatialAccessor()
{
    // Also reached on the way out of a failed run (memory run out), where a step that cannot
    // be kept leaves no older one to take back part of what was written.
    try {
        // Does nothing if the step was already handed over. An exception leaving a destructor
        // would end the program, so whatever the release throws stops here.
        release(true);
    } catch (...) {
        m_project.discardUndoHistory();
    }
}

Tvl::Sp::Index &SpatialAccessor::getIndex()
{
    return m_project.getIndex();
}

Tvl::Grid::Grid &SpatialAccessor::getGrid()
{
    return m_project.getGrid();
}

double SpatialAccessor::getTransducerHeight() const
{
    return m_project.getTransducerHeight();
}

std::shared_ptr<Tvl::Sp::PingResultIterator> SpatialAccessor::createPingIterator(
    const Tvl::Sp::FileQueryResults &query)
{
    return std::make_shared<Tvl::Sp::QueryPingIterator>(query, m_project.fileCache());
}

bool SpatialAccessor::writePingEdits(Tvl::Sp::PingEditList &edits, Tvl::Util::IProgress &progress)
{
    Tvl::Sp::PointFileCache &files = m_project.fileCache();
    // Taken before applyEdits moves the count on: with 40 writes so far, this call's own start at
    // 41, which is how keepWrittenFrom below tells them from earlier ones.
    const qint64 firstSequence = files.writeCount() + 1;
    qint64 unwritten = 0;
    const bool written = files.applyEdits(edits, &progress, &unwritten);
    m_unwritten += unwritten;
    for (const Tvl::Sp::PingEdit &edit : edits.edits) {
        if (edit.pingMissing)
            m_movedFiles.insert(edit.fileId);
    }
    if (edits.isEmpty())
        return written;
    // Also after a partly failed write, so the area may cover records that kept their old state.
    m_changedArea.unite(edits.area);
    if (!m_undoItem)
        return written;
    if (written) {
        m_undoItem->addEdits(edits);
    } else {
        // A record that was not written has no old state to go back to.
        Tvl::Sp::PingEditList reached = edits;
        // Trimmed on a copy, so the caller's list stays whole.
        reached.keepWrittenFrom(firstSequence);
        if (!reached.isEmpty())
            m_undoItem->addEdits(reached);
    }
    return written;
}

QStringList SpatialAccessor::movedFiles() const
{
    QStringList paths;
    const Tvl::Sp::Index &index = m_project.getIndex();
    for (const qint32 id : m_movedFiles) {
        const auto entry = index.find(id);
        if (entry != index.end())
            paths << index.getFilePath(entry);
    }
    return paths;
}

bool SpatialAccessor::writePingEdits(Tvl::Sp::PingEditList &edits)
{
    Tvl::Util::ProgressDummy progress;
    return writePingEdits(edits, progress);
}

SpatialAccessor::UndoOutcome SpatialAccessor::release(bool push)
{
    if (!m_undoItem)
        return UndoOutcome::NoStep;
    // Moving the step out makes a second call, such as the destructor's after an explicit release,
    // return NoStep above.
    std::unique_ptr<UndoItem> item = std::move(m_undoItem);
    item->markEnd();
    // An undo or redo run is logged even with m_recordUndo off, but the push below still requires
    // m_recordUndo.
    const bool undoRun = item->kind() == UndoUndoRedo;
    if (m_recordUndo || undoRun) {
        m_project.historyLog().logEdit(
            item->kind(), item->text(), double(item->durationSeconds()));
        m_project.markValidationRectangleEdited();
    }
    const bool wroteEdits = !item->edits().isEmpty();
    if (m_recordUndo && item->kind() != UndoNone && wroteEdits) {
        if (push)
            return m_project.pushUndoItem(std::move(item));
        // A failed run still changed the files: the older steps would now take back part of
        // it on undo.
        m_project.discardUndoHistory();
        return UndoOutcome::Discarded;
    }
    return UndoOutcome::NoStep;
}

SpatialAccessor::UndoOutcome SpatialAccessor::releaseInto(UndoItem &top)
{
    // Taken before the checks, so the step is gone whatever the outcome and the destructor has
    // nothing left to log or push.
    std::unique_ptr<UndoItem> item = std::move(m_undoItem);
    if (!item || !m_recordUndo || item->edits().isEmpty())
        return UndoOutcome::NoStep;
    return m_project.joinUndoItem(top, *item);
}
