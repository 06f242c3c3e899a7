#pragma once

#include "decode/sp/PingEditList.h"

#include <QDateTime>
#include <QString>
#include <QUndoCommand>
#include <QtGlobal>

#include <memory>

class IUndoExecuter;

// One undo step: the point edits of one run with their old and new states. The edits are in
// the point files when the step is pushed, so undo and redo only ask the executer to write
// the old or the new states; until an executer is attached they do nothing.
class UndoItem : public QUndoCommand
{
public:
    // 500 MiB of edits; beyond it further edits are not kept and the step is not kept either.
    static constexpr quint64 memoryLimit = 524288000ull;

    UndoItem(int kind, const QString &operationText);

    void undo() override;
    void redo() override;
    int id() const override { return -1; }

    int kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    QDateTime startTime() const { return m_start; }
    QDateTime endTime() const { return m_end; }
    void markEnd();
    // For tests and runs that took their time elsewhere.
    void setTimes(const QDateTime &start, const QDateTime &end);
    // Whole seconds between start and end.
    qint64 durationSeconds() const;

    // False once the edits passed the memory limit; from then on nothing more is kept.
    bool addEdits(const Tvl::Sp::PingEditList &edits);
    bool isOverflowed() const { return m_overflowed; }
    quint64 memorySize() const { return quint64(m_edits.estimatedSize); }
    // Tests stand in for a step of that size without building one.
    void setMemorySize(quint64 bytes) { m_edits.estimatedSize = qint64(bytes); }
    const Tvl::Sp::PingEditList &edits() const { return m_edits; }
    // The old states, in the order that leaves a record changed twice in its first state.
    Tvl::Sp::PingEditList editsForUndo() const;
    // The new states, in the order they were written.
    Tvl::Sp::PingEditList editsForRedo() const;

    // Expires with the step: whoever keeps it never takes another step made at the same
    // address for this one.
    std::weak_ptr<const int> life() const { return m_life; }

    void setExecuter(IUndoExecuter *executer) { m_executer = executer; }
    IUndoExecuter *executer() const { return m_executer; }

private:
    int m_kind;
    QString m_text;
    QDateTime m_start;
    QDateTime m_end;
    Tvl::Sp::PingEditList m_edits;
    bool m_overflowed = false;
    IUndoExecuter *m_executer = nullptr;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
