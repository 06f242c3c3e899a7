#include "editing/operations/SopLoadEdits.h"

#include "decode/files/TvlFileHeader.h"
#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "editing/operations/SystemSelectionGuard.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <optional>

using namespace EditStateRecords;

namespace {

constexpr int RecordHead = 8;
constexpr qint64 LargestRecord = qint64(1) << 30;

// The next whole record, or none at the end or at a frame that cannot be a record.
std::optional<QByteArray> readRecord(QFile &file)
{
    const QByteArray head = file.read(RecordHead);
    if (head.size() < RecordHead)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(head.constData());
    if (length < RecordHead || length > LargestRecord)
        return std::nullopt;
    QByteArray record = head + file.read(length - RecordHead);
    if (record.size() != int(length))
        return std::nullopt;
    return record;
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
    isWarning = m_unmatched > 0;
    if (isWarning)
        text += QLatin1Char('\n') + QStringLiteral("Warning: For ") + QString::number(m_unmatched)
            + QStringLiteral(" edit records a matching ping could not be found.");
    return true;
}

ISpatialOperation::OperationResult SopLoadEdits::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    m_modified = 0;
    m_unmatched = 0;
    m_files.clear();
    m_batch.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return Done;
    const QByteArray headerBytes = file.read(Tvl::Decode::TvlFileHeader::size);
    if (headerBytes.size() < Tvl::Decode::TvlFileHeader::size
        || headerBytes.left(7)
            != Tvl::Decode::TvlFileHeader::tagOf(Tvl::Decode::TvlFileKind::Edit).left(7))
        return Done;
    SystemSelectionGuard systems(accessor.getIndex());
    const qint64 total = std::max<qint64>(1, file.size());
    bool cancelled = false;
    while (!cancelled) {
        const auto record = readRecord(file);
        if (!record)
            break;
        const uint8_t type = uint8_t((*record)[4]);
        if (type == FileTableType) {
            m_files.clear();
            FileTable table;
            if (decodeFileTable(*record, table))
                for (const auto &f : table.files)
                    m_files[f.fileId] = f;
        } else if (type == PingEditType) {
            PingEdit edit;
            if (decodePingEdit(*record, edit)) {
                if (edit.fileId != m_batchId) {
                    processBatch(accessor);
                    m_batchId = edit.fileId;
                }
                m_batch.push_back(std::move(edit));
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
    Tvl::Sp::Index &index = accessor.getIndex();
    const auto target = index.findFileByName(saved->second.name);
    if (target == index.end()) {
        m_unmatched += batch.size();
        return;
    }
    if (!target->second.enabled && !m_includeDisabled)
        return;
    const int32_t fileId = target->first;
    FileEnableGuard enable(index, fileId);
    Tvl::Sp::FileQueryResults query;
    index.readPingsOfFile(query, fileId);
    uint64_t matched = 0;
    PingShiftWriter writer(accessor);
    auto pings = accessor.createPingIterator(query);
    while (pings->next()) {
        const auto &ping = pings->ping();
        const uint64_t number = uint64_t(uint32_t(ping.pingNumber));
        const int32_t count = int32_t(ping.beams.size());
        const auto found = std::find_if(batch.begin(), batch.end(), [&](const PingEdit &e) {
            const bool same = !byTime && number != 0 ? e.pingNumber == number : e.time == ping.time;
            return same && e.systemId == ping.systemId && e.footprintCount == count;
        });
        if (found == batch.end())
            continue;
        ++matched;
        Tvl::Data::PingResult merged = ping;
        if (mergeInto(*found, merged)) {
            writer.write(merged);
            ++m_modified;
        }
    }
    writer.flush();
    m_unmatched += batch.size() > matched ? batch.size() - matched : 0;
}
