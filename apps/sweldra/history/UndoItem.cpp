/*
 * Keeps the edits of one undo step and hands the step to an attached executer for undo and redo.
 * addEdits gathers edits until the memory limit is passed; editsForUndo and editsForRedo then work
 * on copies, so the gathered list can serve both directions repeatedly.
 */
#include "history/UndoItem.h"

#include "history/IUndoExecuter.h"
#include "history/UndoKind.h"

UndoItem::UndoItem(int kind, const QString &operationText)
    : m_kind(kind)
    , m_text(undoItemText(kind, operationText))
    , m_start(QDateTime::currentDateTimeUtc())
{
    setText(firstLine(m_text));
}

void UndoItem::undo()
{
    if (m_executer)
        m_executer->executeUndoItem(this, true);
}

void UndoItem::redo()
{
    if (m_executer)
        m_executer->executeUndoItem(this, false);
}

void UndoItem::markEnd()
{
    m_end = QDateTime::currentDateTimeUtc();
}

void UndoItem::setTimes(const QDateTime &start, const QDateTime &end)
{
    m_start = start.toUTC();
    m_end = end.toUTC();
}

qint64 UndoItem::durationSeconds() const
{
    if (!m_start.isValid() || !m_end.isValid())
        return 0;
    return qAbs(m_start.secsTo(m_end));
}

bool UndoItem::addEdits(const Tvl::Sp::PingEditList &edits)
{
    if (!m_overflowed)
        m_edits.merge(edits);
    // Checked after the merge, so the list that crosses the limit is still in m_edits; a size of
    // exactly memoryLimit does not count as overflow.
    if (quint64(m_edits.estimatedSize) > memoryLimit)
        m_overflowed = true;
    return !m_overflowed;
}

Tvl::Sp::PingEditList UndoItem::editsForUndo() const
{
    Tvl::Sp::PingEditList list = m_edits;
    list.makeUndo();
    list.replayInWriteOrder = false;
    return list;
}

Tvl::Sp::PingEditList UndoItem::editsForRedo() const
{
    Tvl::Sp::PingEditList list = m_edits;
    list.replayInWriteOrder = true;
    return list;
}
