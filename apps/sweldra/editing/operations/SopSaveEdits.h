#pragma once

#include "editing/operations/ISpatialOperation.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

// Writes the edit state of the project's pings (shifts, rejections, offsets) into a new
// edit-state file named from the time of creation and the project.
class SopSaveEdits : public ISpatialOperation
{
public:
    struct FileStatistics
    {
        uint64_t pingsVisited = 0;
        uint64_t pingsWithFootprints = 0;
        uint64_t footprintsVisited = 0;
        uint64_t footprintEntries = 0;
        // No two pings of one system share a time; the systems whose pings do.
        bool distinctTimes = true;
        std::vector<int32_t> systemsRepeatingTimes;
    };

    SopSaveEdits(const QString &editStateFolder, bool includeDisabled,
        const QString &description = QStringLiteral("Sweldra Project Edits"));

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    bool updatesGrid() const override { return false; }
    bool recordsUndo() const override { return false; }
    QString name() const override;
    bool resultMessage(QString &text, bool &isWarning) const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    const QString &writtenPath() const { return m_path; }
    const std::map<int32_t, FileStatistics> &statistics() const { return m_statistics; }
    // "yyyyMMdd_hhmmss_<project>.tvledt" of a UTC time in seconds since 1970.
    static QString fileNameOf(double creationTime, const QString &projectName);

private:
    bool m_includeDisabled;
    QString m_description;
    QString m_folder;
    double m_creationTime;
    QString m_path;
    std::map<int32_t, FileStatistics> m_statistics;
    // Point files of the saved files that still refuse edits the project holds, with how many:
    // those edits are not in the state.
    std::vector<std::pair<QString, qint64>> m_heldOut;
};
