#pragma once

#include "math/Rect2D.h"
#include "store/FileQueryResult.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <set>

class ProjectManagement;
class UndoItem;

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Sp {
class Index;
class PingEditList;
class PingResultIterator;
} // namespace Tvl::Sp
namespace Tvl::Util {
class IProgress;
}

// The scoped access of one operation to the open project's points and grid. The editing form
// writes edit lists into the point files, collects the area they changed and keeps them in its
// undo step, which release hands to the project's undo stack. Made on the stack for one
// operation; GUI thread only.
class SpatialAccessor
{
public:
    // What became of the undo step at release.
    enum class UndoOutcome
    {
        NoStep, // nothing to keep: read only, nothing recorded or nothing written
        Pushed,
        PushedAlone, // the step was so large that the older ones were dropped first
        // The run wrote edits that cannot be undone (failed, too large); the older steps were
        // dropped with it, since undoing them would take back part of this run.
        Discarded,
    };

    explicit SpatialAccessor(ProjectManagement &project);
    SpatialAccessor(
        ProjectManagement &project, int undoKind, const QString &title, bool recordUndo);
    virtual ~SpatialAccessor();
    SpatialAccessor(const SpatialAccessor &) = delete;
    SpatialAccessor &operator=(const SpatialAccessor &) = delete;

    ProjectManagement &project() { return m_project; }
    Tvl::Sp::Index &getIndex();
    Tvl::Grid::Grid &getGrid();
    double getTransducerHeight() const;
    std::shared_ptr<Tvl::Sp::PingResultIterator> createPingIterator(
        const Tvl::Sp::FileQueryResults &query);

    // True when every record was written. The changed area takes the list whatever the
    // outcome, the undo step the records that were written.
    bool writePingEdits(Tvl::Sp::PingEditList &edits, Tvl::Util::IProgress &progress);
    bool writePingEdits(Tvl::Sp::PingEditList &edits);
    // Ping records that could not be written through this accessor.
    qint64 unwrittenCount() const { return m_unwritten; }
    // The point files in which an edit found another ping at its ping's place.
    QStringList movedFiles() const;
    Tvl::Math::Rect2D getChangedArea() const { return m_changedArea; }

    bool isReadOnly() const { return m_readOnly; }
    bool recordsUndo() const { return m_recordUndo; }
    // Decided once the edits are written: a step that wrote nothing is neither logged nor kept.
    void setRecordsUndo(bool record) { m_recordUndo = record; }
    // Null for the read-only form and after release.
    const UndoItem *undoItem() const { return m_undoItem.get(); }
    // Ends the step: end time, the "#EDITED" history line, then with push (a run that did not
    // fail) the undo stack. Once only; the destructor releases with push.
    UndoOutcome release(bool push);
    // Ends the step as the rest of top, the step on the undo stack an earlier part of it made:
    // its edits go there, nothing is logged or pushed anew.
    UndoOutcome releaseInto(UndoItem &top);

private:
    ProjectManagement &m_project;
    Tvl::Math::Rect2D m_changedArea;
    bool m_readOnly = true;
    bool m_recordUndo = false;
    std::unique_ptr<UndoItem> m_undoItem;
    qint64 m_unwritten = 0;
    std::set<qint32> m_movedFiles;
};
