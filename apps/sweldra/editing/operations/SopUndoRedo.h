#pragma once

#include "editing/operations/ISpatialOperation.h"

#include <QtGlobal>

class UndoItem;

// Writes the old (undo) or the new (redo) states of a step on the stack back into the point
// files; Failed when a record could not be written (the runner says how many). The step is
// not owned; the stack holds it while this runs.
class SopUndoRedo : public ISpatialOperation
{
public:
    SopUndoRedo(const UndoItem &item, bool undo);

    bool isCancellable() const override { return false; }
    int undoKind() const override;
    QString name() const override;
    bool recordsUndo() const override { return false; }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

private:
    const UndoItem &m_item;
    bool m_undo;
};
