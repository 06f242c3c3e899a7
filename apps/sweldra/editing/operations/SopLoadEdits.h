#pragma once

#include "editing/operations/EditStateRecords.h"
#include "editing/operations/ISpatialOperation.h"

#include <map>

// Merges the edits of an edit-state file into the pings of the project's files, found by
// name, each record on the ping it names (RecordMatching). Only adds: nothing is accepted or removed.
class SopLoadEdits : public ISpatialOperation
{
public:
    // Loading always merges; the flag is taken for the callers' sake.
    SopLoadEdits(const QString &path, bool includeDisabled, bool merge = true);

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    QString name() const override;
    bool resultMessage(QString &text, bool &isWarning) const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    uint64_t modifiedPings() const { return m_modified; }
    uint64_t unmatchedRecords() const { return m_unmatched; }

private:
    // Why reading stopped before the end of the file, or did not begin.
    enum class Damage
    {
        None,
        CannotOpen,
        NotEditFile,
        Cut,
        BadLength
    };

    void processBatch(SpatialAccessor &accessor);

    QString m_path;
    bool m_includeDisabled;
    std::map<int32_t, EditStateRecords::FileEntry> m_files;
    std::vector<EditStateRecords::PingEdit> m_batch;
    int32_t m_batchId = 0;
    uint64_t m_modified = 0;
    uint64_t m_unmatched = 0;
    // Whole records read, the file table among them; ping records that did not decode.
    uint64_t m_recordsRead = 0;
    uint64_t m_skipped = 0;
    bool m_tableRead = false;
    Damage m_damage = Damage::None;
};
