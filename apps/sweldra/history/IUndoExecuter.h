#pragma once

class UndoItem;

// Runs the undo or redo of a step on the stack; the main window, which owns the runner.
class IUndoExecuter
{
public:
    virtual ~IUndoExecuter() = default;
    virtual void executeUndoItem(UndoItem *item, bool undo) = 0;
};
