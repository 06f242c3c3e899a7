/*
 * Turns undo kinds into names and builds the text of a step from its kind and the operation's
 * text. undoItemText falls back on undoKindText for the kinds whose name goes in front, and
 * firstLine cuts a text to one line.
 */
#include "history/UndoKind.h"

QString undoKindText(int kind)
{
    switch (kind) {
    case UndoFilter:
        return QStringLiteral("Filter");
    case UndoFilterInspectionArea:
        return QStringLiteral("Filter (Inspection Area)");
    case UndoSliceViewEdit:
        return QStringLiteral("Slice View Edit");
    case Undo3DViewEdit:
        return QStringLiteral("3D View Edit");
    case UndoEditByList:
        return QStringLiteral("Edit By List");
    case UndoResetHeightShifts:
        return QStringLiteral("Reset Height Shifts");
    case UndoHeightShiftToNeighbors:
        return QStringLiteral("Height Shift To Neighbors");
    case UndoManualHeightShift:
        return QStringLiteral("Manual Height Shift");
    case UndoUndoRedo:
        return QStringLiteral("Undo-Redo");
    case UndoPluginEdit:
        return QStringLiteral("Plugin-Edit");
    case UndoHeightShiftByFile:
        return QStringLiteral("Height Shift By File");
    case UndoHeightShiftByGridReference:
        return QStringLiteral("Height Shift By Grid Reference");
    case UndoSaveFilterPreview:
        return QStringLiteral("Save Filter Preview");
    case UndoSaveEditState:
        return QStringLiteral("Save Edit State");
    case UndoLoadEditState:
        return QStringLiteral("Load Edit State");
    default:
        return QStringLiteral("??????");
    }
}

QString undoItemText(int kind, const QString &operationText)
{
    switch (kind) {
    case UndoFilter:
    case UndoResetHeightShifts:
    case UndoHeightShiftToNeighbors:
    case UndoManualHeightShift:
    case UndoPluginEdit:
    case UndoHeightShiftByFile:
    case UndoHeightShiftByGridReference:
    case UndoSaveFilterPreview:
    case UndoLoadEditState:
        return operationText;
    default:
        break;
    }
    QString text = undoKindText(kind);
    if (!operationText.isEmpty())
        text += QStringLiteral(" - ") + operationText;
    return text;
}

QString firstLine(const QString &text)
{
    // A text without a line feed comes back whole; one that starts with a line feed gives an empty
    // text.
    const int end = text.indexOf(QLatin1Char('\n'));
    return end < 0 ? text : text.left(end);
}
