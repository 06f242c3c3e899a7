/*
 * Writes the project's edits as one edit-state file: a header, a file table, then a record for
 * each visited ping that has something to save. The table stands in front but holds statistics
 * known only after the pings were visited, so its room is filled with zeros first and overwritten
 * at the end. In the same way a record is written at once, and its shared-places byte is set when
 * the whole point file has been judged. The statistics per file feed both the table and
 * resultMessage.
 */
#include "editing/operations/SopSaveEdits.h"

#include "decode/files/TvlFileHeader.h"
#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/EditStateRecords.h"
#include "editing/operations/PingShiftWriter.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

using namespace EditStateRecords;

// The time is fixed here, in seconds. Both the file name and the table's saveTime come from it, so
// a second execute aims at the same path as long as the project name is the same.
SopSaveEdits::SopSaveEdits(
    const QString &editStateFolder, bool includeDisabled, const QString &description)
    : m_includeDisabled(includeDisabled)
    , m_description(description)
    , m_folder(editStateFolder)
    , m_creationTime(QDateTime::currentMSecsSinceEpoch() / 1000.0)
{ }

int SopSaveEdits::undoKind() const
{
    return UndoSaveEditState;
}

QString SopSaveEdits::name() const
{
    return QStringLiteral("Save Project Edits to file");
}

QString SopSaveEdits::fileNameOf(double creationTime, const QString &projectName)
{
    // UTC makes the name independent of the local time zone: time 0.0 and project A give
    // 19700101_000000_A.tvledt.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(creationTime * 1000.0), Qt::UTC);
    return time.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('_') + projectName
        + QStringLiteral(".tvledt");
}

bool SopSaveEdits::resultMessage(QString &text, bool &isWarning) const
{
    uint64_t saved = 0;
    // Counts pings with footprint edits only; a ping with nothing but other edits gets a record
    // yet is not in this number.
    for (const auto &[id, s] : m_statistics)
        saved += s.pingsWithFootprints;
    text = QStringLiteral("Saved ") + QString::number(saved) + QStringLiteral(" ")
        + QStringLiteral(" ping edits from ") + QString::number(m_statistics.size())
        + QStringLiteral(" file(s) to:") + QLatin1Char('\n') + m_path;
    for (const auto &[file, count] : m_heldOut)
        text += QStringLiteral("\nWarning: %1 point edit(s) the project holds are not in this "
                               "state: the project's point file %2 did not take them yet.")
                    .arg(count)
                    .arg(QDir::toNativeSeparators(file));
    isWarning = !m_heldOut.empty();
    return true;
}

ISpatialOperation::OperationResult SopSaveEdits::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(QCoreApplication::translate("SopSaveEdits", "Saving Edits..."));
    progress.setProgress(0);
    m_statistics.clear();
    m_heldOut.clear();
    Tvl::Sp::Index &index = accessor.getIndex();
    const int n = m_includeDisabled ? int(index.fileCount()) : index.enabledFileCount();

    ProjectManagement &project = accessor.project();
    m_path = QDir::cleanPath(
        m_folder + QLatin1Char('/') + fileNameOf(m_creationTime, project.getProjectName()));
    // Written aside and put in place whole: a run stopped on its way leaves no file.
    Tvl::Util::FileReplacement file(m_path);
    if (!file.open())
        return Failed;
    Tvl::Decode::TvlFileHeader header;
    header.setProgramVersion();
    QByteArray headerBytes;
    Tvl::Decode::TvlFileHeader::encode(Tvl::Decode::TvlFileKind::Edit, headerBytes, header);
    // The room is worked out from all files of the index, disabled ones too, since the table at
    // the end lists each of them. The records start right behind it, so the encoded table must not
    // be longer than this.
    const qint64 tableSize = FileTableHead + qint64(FileEntrySize) * qint64(index.fileCount());
    bool written = file.write(headerBytes) == headerBytes.size()
        && file.write(QByteArray(int(tableSize), '\0')) == tableSize;

    bool cancelled = false;
    {
        const ProjectManagement::NarrowedSystems systems(project, {});
        int fileIndex = 0;
        for (const auto &[id, entry] : index.entries()) {
            if (cancelled || !written)
                break;
            if (!entry.enabled && !m_includeDisabled)
                continue;
            FileStatistics stats;
            Tvl::Sp::FileQueryResults query;
            {
                const ProjectManagement::EnabledFile enable(project, id);
                index.readPingsOfFile(query, id);
            }
            // Judged over every ping, edited or not, system by system: a record names its
            // system, so two heads or channels of one time are told apart by it.
            SavedFileEvidence evidence;
            // Where each record went, to mark those whose places another ping had.
            struct Written
            {
                qint64 at;
                int32_t systemId;
                int32_t footprintCount;
                uint64_t places;
            };
            std::vector<Written> records;
            uint64_t sequence = 0;
            auto pings = accessor.createPingIterator(query);
            while (!cancelled && pings->next()) {
                const auto &ping = pings->ping();
                // Raised before the test for edits, so it is the ping's place in the file, from 1,
                // and not the record's: if only pings 2 and 5 are edited, their records are
                // composed with 2 and 5.
                ++sequence;
                ++stats.pingsVisited;
                stats.footprintsVisited += ping.beams.size();
                PingEdit edit = composePingEdit(ping, sequence);
                edit.systemPlace = evidence.visit(ping);
                if (!edit.isEmpty()) {
                    const QByteArray record = encodePingEdit(edit);
                    // The position is noted before the write, so it is that of the record's first
                    // byte, from which PlacesSharedAt is counted.
                    records.push_back({ file.pos(), edit.systemId, edit.footprintCount, edit.places });
                    // Once a write has failed, the && keeps later ones from being tried and the
                    // failure stays noted.
                    written = written && file.write(record) == record.size();
                    if (!edit.footprints.empty()) {
                        ++stats.pingsWithFootprints;
                        stats.footprintEntries += edit.footprints.size();
                    }
                }
                cancelled = progress.setProgress(filePercent(pings->progress(), fileIndex, n));
            }
            stats.systemsRepeatingTimes = evidence.systemsRepeatingTimes();
            stats.distinctTimes = stats.systemsRepeatingTimes.empty();
            // Noted before the seeks back into the records, so that the next file's records go on
            // behind the last one.
            const qint64 end = file.pos();
            const char shared = 1;
            // This has to wait for the last ping: when the first of two pings with the same places
            // was written, the second had not been seen yet.
            for (const Written &r : records)
                if (written && evidence.placesShared(r.systemId, r.footprintCount, r.places))
                    written = file.seek(r.at + PlacesSharedAt) && file.write(&shared, 1) == 1;
            written = written && file.seek(end);
            m_statistics[id] = stats;
            ++fileIndex;
        }
    }

    // The state is read from the point files: edits one still refuses are named, never passed
    // over as saved.
    for (const auto &[id, count] : project.heldEditCounts()) {
        const auto entry = index.find(id);
        // Only files saved in this run are named. Held edits of a disabled file that was left out
        // are not missing from this state.
        if (count > 0 && m_statistics.count(id) > 0 && entry != index.end())
            m_heldOut.emplace_back(index.getFilePath(entry), count);
    }

    FileTable table;
    table.saveTime = m_creationTime;
    table.projectName = project.getProjectName();
    table.description = m_description;
    table.userText = ProjectManagement::getUserIdentification();
    for (auto entry = index.entries().begin(); entry != index.entries().end(); ++entry) {
        FileEntry f;
        f.name = QString::fromStdWString(entry->second.name);
        f.size = QFileInfo(index.getFilePath(entry)).size();
        f.fileId = entry->first;
        f.fileKind = entry->second.fileType;
        f.startTime = entry->second.startTime;
        f.endTime = entry->second.endTime;
        const auto stats = m_statistics.find(entry->first);
        // A file that was left out still gets its entry, but without statistics and with
        // systemTimesKnown not set.
        if (stats != m_statistics.end()) {
            f.pingsVisited = stats->second.pingsVisited;
            f.pingsWithFootprints = stats->second.pingsWithFootprints;
            // A file in which some system repeats a ping time is entered with equal start and end
            // times; the systems themselves are listed below.
            if (!stats->second.distinctTimes)
                f.endTime = f.startTime;
            f.systemTimesKnown = true;
            f.systemsRepeatingTimes = stats->second.systemsRepeatingTimes;
        }
        table.files.push_back(f);
    }
    const QByteArray tableBytes = encodeFileTable(table);
    // Writing the header again from position 0 brings the file position to the start of the room
    // kept for the table.
    written = written && file.seek(0) && file.write(headerBytes) == headerBytes.size()
        && file.write(tableBytes) == tableBytes.size();
    // A partial file would load as a complete edit state.
    if (!cancelled && written)
        written = file.commit();
    else
        file.cancelWriting();
    if (cancelled || !written) {
        // After a failed write or commit no file is in place, so no statistics are kept that
        // resultMessage would count as saved.
        if (!written)
            m_statistics.clear();
        return cancelled ? Cancelled : Failed;
    }
    return Done;
}
