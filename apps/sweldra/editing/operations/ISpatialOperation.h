#pragma once

#include <QString>

class SpatialAccessor;

namespace Tvl::Util {
class IProgress;
}

// One change of the open project's points, run by SpatialOperationRunner and nothing else.
class ISpatialOperation
{
public:
    enum OperationResult : int { Failed = 0, Cancelled = 1, Done = 2 };

    virtual ~ISpatialOperation() = default;

    virtual bool isCancellable() const = 0;
    virtual int undoKind() const = 0;
    virtual bool showsProgress() const { return true; }
    virtual bool updatesGrid() const { return true; }
    // The full text: undo text and history line; its first line is the title.
    virtual QString name() const = 0;
    virtual bool recordsUndo() const { return true; }
    // False: no message.
    virtual bool resultMessage(QString &text, bool &isWarning) const
    {
        Q_UNUSED(text);
        Q_UNUSED(isWarning);
        return false;
    }
    virtual void beforeExecute() { }
    virtual OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) = 0;

    // The caption of the progress dialog and of every message of the run.
    QString title() const;
};
