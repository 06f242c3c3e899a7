/*
 * Reads an edit-state file record by record, gathers consecutive ping records of one file id into
 * a batch, and merges each batch into the pings of the project file with the saved name. The file
 * table has to come before the ping records, since a batch finds its saved name in m_files. Damage
 * does not fail the operation: execute still returns Done and leaves counters and a damage state,
 * which resultMessage turns into text.
 */
#include "editing/operations/SopLoadEdits.h"

#include "decode/files/TvlFileHeader.h"
#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "editing/operations/RecordMatching.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <vector>

using namespace EditStateRecords;

namespace {

constexpr int RecordHead = 8;
constexpr qint64 LargestRecord = qint64(1) << 30;

enum class Frame
{
    Whole,
    End,
    // The file ends inside the record.
    Cut,
    // A length no record can have.
    BadLength
};

// The next whole record; how reading stopped otherwise.
Frame readRecord(QFile &file, QByteArray &record)
{
    record = file.read(RecordHead);
    // No bytes at all is the regular end; one to seven bytes are a head that was broken off.
    if (record.isEmpty())
        return Frame::End;
    if (record.size() < RecordHead)
        return Frame::Cut;
    // The length is little-endian and counts the head too: a record of length 20 has 12 more bytes
    // to read.
    const quint32 length = qFromLittleEndian<quint32>(record.constData());
    // Checked before the read: a length below the head's would wrap in the unsigned subtraction
    // below, and a huge one would ask for more than 1 GiB.
    if (length < RecordHead || length > LargestRecord)
        return Frame::BadLength;
    record += file.read(length - RecordHead);
    return record.size() == int(length) ? Frame::Whole : Frame::Cut;
}

} // namespace

SopLoadEdits::SopLoadEdits(const QString &path, bool includeDisabled, bool /*merge*/)
    : m_path(path)
    , m_includeDisabled(includeDisabled)
{ }

int SopLoadEdits::undoKind() const
{
    return UndoLoadEditState;
}

QString SopLoadEdits::name() const
{
    return QStringLiteral("Load Project Edits");
}

bool SopLoadEdits::resultMessage(QString &text, bool &isWarning) const
{
    text = QStringLiteral("Edit File: ") + QFileInfo(m_path).fileName() + QLatin1Char('\n');
    if (m_modified > 0)
        text += QStringLiteral("Modifications were made to ") + QString::number(m_modified)
            + QStringLiteral(" ") + QStringLiteral(" ping(s).");
    else
        text += QStringLiteral("No pings were modified.");
    if (m_unmatched > 0)
        text += QLatin1Char('\n') + QStringLiteral("Warning: For ") + QString::number(m_unmatched)
            + QStringLiteral(" edit records a matching ping could not be found.");
    const QString records = QString::number(m_recordsRead);
    switch (m_damage) {
    case Damage::None:
        break;
    case Damage::CannotOpen:
        text += QStringLiteral("\nWarning: The file could not be opened.");
        break;
    case Damage::NotEditFile:
        text += QStringLiteral("\nWarning: The file is not an edit-state file.");
        break;
    case Damage::Cut:
        text += QStringLiteral("\nWarning: The file ends inside a record after ") + records
            + QStringLiteral(" records.");
        break;
    case Damage::BadLength:
        text += QStringLiteral("\nWarning: The file is damaged after ") + records
            + QStringLiteral(" records: the next record's length cannot be right.");
        break;
    }
    // A file that was not opened or is of another kind has its own warning already, so the table
    // is not mentioned on top of it.
    if (m_damage != Damage::CannotOpen && m_damage != Damage::NotEditFile && !m_tableRead)
        text += QStringLiteral("\nWarning: The file table is missing or cannot be read.");
    if (m_skipped > 0)
        text += QStringLiteral("\nWarning: ") + QString::number(m_skipped)
            + QStringLiteral(" damaged record(s) were skipped.");
    isWarning = m_unmatched > 0 || m_damage != Damage::None || !m_tableRead || m_skipped > 0;
    return true;
}

ISpatialOperation::OperationResult SopLoadEdits::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    // The results stay in the members for resultMessage, so a second run has to start from zero.
    m_modified = 0;
    m_unmatched = 0;
    m_recordsRead = 0;
    m_skipped = 0;
    m_tableRead = false;
    m_damage = Damage::None;
    m_files.clear();
    m_batch.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_damage = Damage::CannotOpen;
        return Done;
    }
    const QByteArray headerBytes = file.read(Tvl::Decode::TvlFileHeader::size);
    if (headerBytes.size() < Tvl::Decode::TvlFileHeader::size
        || headerBytes.left(7)
            != Tvl::Decode::TvlFileHeader::tagOf(Tvl::Decode::TvlFileKind::Edit).left(7)) {
        m_damage = Damage::NotEditFile;
        return Done;
    }
    const ProjectManagement::NarrowedSystems systems(accessor.project(), {});
    const qint64 total = std::max<qint64>(1, file.size());
    bool cancelled = false;
    QByteArray record;
    while (!cancelled) {
        // What comes after a damaged frame cannot be found again: the edits read so far are
        // applied, and the result names the damage.
        const Frame frame = readRecord(file, record);
        if (frame == Frame::Cut)
            m_damage = Damage::Cut;
        else if (frame == Frame::BadLength)
            m_damage = Damage::BadLength;
        if (frame != Frame::Whole)
            break;
        ++m_recordsRead;
        // Byte 4 comes right after the length. A record of a type other than the two below counts
        // as read and is passed over.
        const uint8_t type = uint8_t(record[4]);
        if (type == FileTableType) {
            // Cleared before decoding, so a table that cannot be decoded leaves no entries of an
            // earlier one.
            m_files.clear();
            FileTable table;
            m_tableRead = decodeFileTable(record, table);
            if (m_tableRead)
                for (const auto &f : table.files)
                    m_files[f.fileId] = f;
        } else if (type == PingEditType) {
            PingEdit edit;
            if (decodePingEdit(record, edit)) {
                // A new file id closes the batch: with ids 3, 3, 5 the batch of file 3 is
                // processed when the 5 arrives. processBatch looks the file up by m_batchId, so it
                // must run before the id changes.
                if (edit.fileId != m_batchId) {
                    processBatch(accessor);
                    m_batchId = edit.fileId;
                }
                m_batch.push_back(std::move(edit));
            } else {
                ++m_skipped;
            }
        }
        cancelled = progress.setProgress(int(file.pos() * 100 / total));
    }
    file.close();
    // The last batch has no following id to close it. This also runs after a cancel or a damaged
    // frame, so the records gathered until then are still applied.
    processBatch(accessor);
    return cancelled ? Cancelled : Done;
}

void SopLoadEdits::processBatch(SpatialAccessor &accessor)
{
    if (m_batch.empty())
        return;
    std::vector<PingEdit> batch;
    // The swap empties m_batch at once, so each return below leaves it ready for the next file.
    batch.swap(m_batch);
    const auto saved = m_files.find(m_batchId);
    if (saved == m_files.end())
        return;
    Tvl::Sp::Index &index = accessor.getIndex();
    const auto target = index.findFileByName(saved->second.name);
    if (target == index.end()) {
        m_unmatched += batch.size();
        return;
    }
    // Records of a disabled file that is not wanted are passed over without counting as unmatched.
    if (!target->second.enabled && !m_includeDisabled)
        return;
    const int32_t fileId = target->first;
    const ProjectManagement::EnabledFile enable(accessor.project(), fileId);
    Tvl::Sp::FileQueryResults query;
    index.readPingsOfFile(query, fileId);
    // First pass: matchRecords judges the pings of the file together, so the evidence has to be
    // complete before the first ping is written.
    std::vector<PingEvidence> evidence;
    {
        auto pings = accessor.createPingIterator(query);
        while (pings->next())
            evidence.push_back(evidenceOf(pings->ping()));
    }
    const std::vector<size_t> records = matchRecords(batch, evidence, saved->second);
    uint64_t matched = 0;
    PingShiftWriter writer(accessor);
    // Second pass over the same query. records[p] belongs to the p-th ping, so this iterator must
    // give the pings in the same order as the first one.
    auto pings = accessor.createPingIterator(query);
    for (size_t p = 0; p < records.size() && pings->next(); ++p) {
        if (records[p] == NoRecord)
            continue;
        ++matched;
        Tvl::Data::PingResult merged = pings->ping();
        // A matched record that changes nothing is not written and not counted as modified, but it
        // still counts as matched.
        if (mergeInto(batch[records[p]], merged)) {
            writer.write(merged);
            ++m_modified;
        }
    }
    writer.flush();
    // Both numbers are unsigned, so the test keeps the difference from wrapping. A batch of 10
    // records with 7 matches adds 3.
    m_unmatched += batch.size() > matched ? batch.size() - matched : 0;
}
