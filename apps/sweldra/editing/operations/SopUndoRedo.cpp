#include "editing/operations/SopUndoRedo.h"

#include "decode/sp/PingEditList.h"
#include "history/UndoItem.h"
#include "history/UndoKind.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

SopUndoRedo::SopUndoRedo(const UndoItem &item, bool undo)
    : m_item(item)
    , m_undo(undo)
{ }

int SopUndoRedo::undoKind() const
{
    return UndoUndoRedo;
}

QString SopUndoRedo::name() const
{
    return (m_undo ? QStringLiteral("Undo - ") : QStringLiteral("Redo - ")) + m_item.text();
}

ISpatialOperation::OperationResult SopUndoRedo::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setProgress(0);
    Tvl::Sp::PingEditList edits = m_undo ? m_item.editsForUndo() : m_item.editsForRedo();
    return accessor.writePingEdits(edits, progress) ? Done : Failed;
}
