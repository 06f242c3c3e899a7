#pragma once

#include "editing/operations/EditStateRecords.h"
#include "editing/operations/ISpatialOperation.h"

#include <map>

// Merges the edits of an edit-state file into the pings of the project's files, found by
// name, matched by ping number or time. Only adds: nothing is accepted or removed.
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
    void processBatch(SpatialAccessor &accessor);

    QString m_path;
    bool m_includeDisabled;
    std::map<int32_t, EditStateRecords::FileEntry> m_files;
    std::vector<EditStateRecords::PingEdit> m_batch;
    int32_t m_batchId = 0;
    uint64_t m_modified = 0;
    uint64_t m_unmatched = 0;
};
