#pragma once

#include "history/IUndoExecuter.h"
#include "editing/operations/ISpatialOperation.h"
#include "math/Rect2D.h"
#include "project/SpatialAccessor.h"

#include <QObject>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class IOperationFeedback;
class ProjectManagement;

// Runs every spatial operation: accessor and undo step, progress, execute, history line and
// undo push, grid update over the changed area, then the result's message. Also runs the undo
// and redo of the project's steps. One run at a time; GUI thread only.
class SpatialOperationRunner : public QObject, public IUndoExecuter
{
    Q_OBJECT

public:
    struct Outcome
    {
        ISpatialOperation::OperationResult result = ISpatialOperation::Failed;
        qint64 unwrittenRecords = 0;
        // The point files found replaced or removed by another program.
        QStringList changedFiles;
        // The point files in which an edit found another ping at its place (imported again).
        QStringList movedFiles;
        // For the user, each point file the run and its grid update could not read.
        QStringList unreadFiles;
        SpatialAccessor::UndoOutcome undo = SpatialAccessor::UndoOutcome::NoStep;
        Tvl::Math::Rect2D updatedArea;
    };
    // Regrids the project over an area; the default rebuilds the cells the area touches.
    using GridUpdate = std::function<void(const Tvl::Math::Rect2D &, Tvl::Util::IProgress &)>;

    // Neither is owned. Becomes the project's undo executer.
    SpatialOperationRunner(ProjectManagement &project, IOperationFeedback &feedback);
    ~SpatialOperationRunner() override;

    // Failed at once while another run goes on, without an open project or while refused.
    Outcome run(ISpatialOperation &operation);
    void executeUndoItem(UndoItem *item, bool undo) override;
    bool isRunning() const { return m_running; }
    void setGridUpdate(GridUpdate update) { m_gridUpdate = std::move(update); }
    // How long the progress display is given to appear; 10 ms.
    void setSettleMilliseconds(int ms) { m_settleMs = ms; }
    // While it answers true no run begins.
    void setRefusal(std::function<bool()> refuses) { m_refuses = std::move(refuses); }

signals:
    void runningChanged(bool running);

private:
    void updateGrid(const Tvl::Math::Rect2D &area, bool showProgress);
    void report(const ISpatialOperation &operation, const Outcome &outcome);

    ProjectManagement &m_project;
    IOperationFeedback &m_feedback;
    GridUpdate m_gridUpdate;
    std::function<bool()> m_refuses;
    bool m_running = false;
    int m_settleMs = 10;
};
