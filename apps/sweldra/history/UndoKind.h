#pragma once

#include <QString>

// What kind of change an undo step holds; also the kind of its "#EDITED" history line.
enum UndoKind : int
{
    UndoNone = 0,
    UndoFilter = 1,
    UndoFilterInspectionArea = 2,
    UndoSliceViewEdit = 3,
    Undo3DViewEdit = 4,
    UndoEditByList = 5,
    UndoResetHeightShifts = 6,
    UndoHeightShiftToNeighbors = 7,
    UndoManualHeightShift = 8,
    UndoUndoRedo = 9,
    UndoPluginEdit = 10,
    UndoHeightShiftByFile = 11,
    UndoHeightShiftByGridReference = 12,
    UndoSaveFilterPreview = 13,
    UndoSaveEditState = 14,
    UndoLoadEditState = 15,
};

// "??????" for a kind not listed.
QString undoKindText(int kind);
// The text of a step of that kind made by an operation of that text: the kinds whose name
// says what happened keep the operation's text, the others put their name before it.
QString undoItemText(int kind, const QString &operationText);
// The text up to the first line feed.
QString firstLine(const QString &text);
