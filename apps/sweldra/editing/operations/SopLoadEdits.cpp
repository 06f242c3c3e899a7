#include "editing/operations/SopLoadEdits.h"

#include "decode/files/TvlFileHeader.h"
#include "decode/sp/PingEdit.h"
#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

using namespace EditStateRecords;

namespace {

// A ping's number, system and footprint count; its time with them; its time and number.
using NumberKey = std::tuple<uint64_t, int32_t, int32_t>;
using TimeKey = std::tuple<double, int32_t, int32_t>;
using TimeNumberKey = std::tuple<double, uint64_t, int32_t, int32_t>;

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
    if (record.isEmpty())
        return Frame::End;
    if (record.size() < RecordHead)
        return Frame::Cut;
    const quint32 length = qFromLittleEndian<quint32>(record.constData());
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
        const uint8_t type = uint8_t(record[4]);
        if (type == FileTableType) {
            m_files.clear();
            FileTable table;
            m_tableRead = decodeFileTable(record, table);
            if (m_tableRead)
                for (const auto &f : table.files)
                    m_files[f.fileId] = f;
        } else if (type == PingEditType) {
            PingEdit edit;
            if (decodePingEdit(record, edit)) {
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
    processBatch(accessor);
    return cancelled ? Cancelled : Done;
}

void SopLoadEdits::processBatch(SpatialAccessor &accessor)
{
    if (m_batch.empty())
        return;
    std::vector<PingEdit> batch;
    batch.swap(m_batch);
    const auto saved = m_files.find(m_batchId);
    if (saved == m_files.end())
        return;
    const bool byTime
        = saved->second.startTime != 0.0 && saved->second.startTime != saved->second.endTime;
    // The save found two pings of one time (two heads, a clock's repeat): a time that one ping
    // alone has now may have been shared with a ping the re-import dropped.
    const bool timesTold = saved->second.startTime != saved->second.endTime;
    Tvl::Sp::Index &index = accessor.getIndex();
    const auto target = index.findFileByName(saved->second.name);
    if (target == index.end()) {
        m_unmatched += batch.size();
        return;
    }
    if (!target->second.enabled && !m_includeDisabled)
        return;
    const int32_t fileId = target->first;
    const ProjectManagement::EnabledFile enable(accessor.project(), fileId);
    Tvl::Sp::FileQueryResults query;
    index.readPingsOfFile(query, fileId);
    // A line imported again with other pings than the save visited: a place says nothing.
    uint64_t visitable = 0;
    for (const Tvl::Sp::FileQueryResult &file : query)
        visitable += file.values.size();
    const bool placesHold = visitable == saved->second.pingsVisited;
    // How many of the file's pings each key names: a key one ping alone has is that ping.
    std::map<NumberKey, uint64_t> pingsOfNumber;
    std::map<TimeKey, uint64_t> pingsOfTime;
    std::map<TimeNumberKey, uint64_t> pingsOfTimeAndNumber;
    {
        auto pings = accessor.createPingIterator(query);
        while (pings->next()) {
            const auto &ping = pings->ping();
            const uint64_t number = uint64_t(uint32_t(ping.pingNumber));
            const int32_t count = int32_t(ping.beams.size());
            if (number != 0)
                ++pingsOfNumber[{ number, ping.systemId, count }];
            ++pingsOfTime[{ ping.time, ping.systemId, count }];
            ++pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }];
        }
    }
    std::map<NumberKey, std::vector<size_t>> recordsOfNumber;
    std::map<TimeKey, std::vector<size_t>> recordsOfTime;
    for (size_t r = 0; r < batch.size(); ++r) {
        const PingEdit &e = batch[r];
        if (e.pingNumber != 0)
            recordsOfNumber[{ e.pingNumber, e.systemId, e.footprintCount }].push_back(r);
        recordsOfTime[{ e.time, e.systemId, e.footprintCount }].push_back(r);
    }
    std::vector<bool> used(batch.size(), false);
    uint64_t matched = 0;
    PingShiftWriter writer(accessor);
    auto pings = accessor.createPingIterator(query);
    uint64_t place = 0;
    const std::vector<size_t> none;
    while (pings->next()) {
        const auto &ping = pings->ping();
        ++place;
        const uint64_t number = uint64_t(uint32_t(ping.pingNumber));
        const int32_t count = int32_t(ping.beams.size());
        // By number, where the times do not tell the pings apart, else by time: the same
        // system and footprint count.
        const bool byNumber = !byTime && number != 0;
        const auto records = [&]() -> const std::vector<size_t> & {
            if (byNumber) {
                const auto found = recordsOfNumber.find({ number, ping.systemId, count });
                return found == recordsOfNumber.end() ? none : found->second;
            }
            const auto found = recordsOfTime.find({ ping.time, ping.systemId, count });
            return found == recordsOfTime.end() ? none : found->second;
        }();
        if (records.empty())
            continue;
        const TimeKey timeKey { ping.time, ping.systemId, count };
        const uint64_t sharing
            = byNumber ? pingsOfNumber[{ number, ping.systemId, count }] : pingsOfTime[timeKey];
        // The record of a ping whose soundings lie where they were saved; without places (a
        // file of an earlier version), while the file holds the pings the save visited, the
        // record of the ping at its place among them.
        const uint64_t places = Tvl::Sp::PingEdit::placesOf(ping);
        const auto whereSaved = [&](const PingEdit &e) {
            return e.places != 0 ? e.places == places : placesHold && e.sequence == place;
        };
        // Many formats number pings by their order in the file, so after a re-import that added
        // or removed pings before it a number names another ping, of other soundings: a number
        // holds only with a time that is this ping's and one record's alone in a line whose
        // saved times told its pings apart, or with the soundings where they were saved; so does
        // a time in a line whose saved times did not.
        const auto recordsAtTime = recordsOfTime.find(timeKey);
        const bool ownTime = pingsOfTime[timeKey] == 1 && recordsAtTime != recordsOfTime.end()
            && recordsAtTime->second.size() == 1;
        const bool namedByTime = byTime || (timesTold && (!byNumber || ownTime));
        std::vector<size_t> candidates;
        for (const size_t r : records) {
            if (used[r])
                continue;
            if (byNumber && batch[r].time != ping.time)
                continue;
            if (!namedByTime && !whereSaved(batch[r]))
                continue;
            candidates.push_back(r);
        }
        // One ping and one record of the key.
        bool told = sharing == 1 && records.size() == 1;
        // Pings sharing a time (two heads, a clock's repeat, a file of an earlier version that
        // judged the times among the edited pings only) are told apart by their numbers where
        // the soundings agree, and pings sharing a number by their times.
        if (!told && (byNumber || number != 0)
            && pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }] == 1) {
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                 [&](size_t r) {
                                     return byNumber
                                         ? batch[r].time != ping.time
                                         : batch[r].pingNumber != number || !whereSaved(batch[r]);
                                 }),
                candidates.end());
            told = candidates.size() == 1;
        }
        size_t chosen = batch.size();
        if (told && candidates.size() == 1) {
            chosen = candidates.front();
        } else if (!candidates.empty()) {
            // Still more than one: the record whose soundings lie where they were saved.
            const auto found = std::find_if(candidates.begin(), candidates.end(),
                [&](size_t r) { return whereSaved(batch[r]); });
            if (found != candidates.end())
                chosen = *found;
        }
        if (chosen == batch.size())
            continue;
        used[chosen] = true;
        ++matched;
        Tvl::Data::PingResult merged = ping;
        if (mergeInto(batch[chosen], merged)) {
            writer.write(merged);
            ++m_modified;
        }
    }
    writer.flush();
    m_unmatched += batch.size() > matched ? batch.size() - matched : 0;
}
