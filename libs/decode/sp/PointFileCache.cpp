#include "decode/sp/PointFileCache.h"

#include "decode/files/ChangedWhileRead.h"
#include "decode/files/LineRecordInfo.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/files/TvlResultRecords.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingQuery.h"
#include "decode/sp/PointFileSummary.h"
#include "platform/openfiles/OpenFileLimit.h"
#include "util/ByteReader.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace Tvl::Sp {

namespace {

constexpr int summaryReadSize = 256;
// Where the ping flag that lets the ping's vertical correction apply lives.
constexpr quint16 pingCorrectionFlag = Data::PingResult::FlagApplyCorrections;
constexpr quint8 beamCorrectionFlag = Data::PingResult::BeamFlagApplyCorrection;

// The file's size and header: what tells it from another file at its path where the disk numbers
// files anew. Edits rewrite pings only, never these.
QByteArray contentOf(QFile &file)
{
    const qint64 at = file.pos();
    if (!file.seek(0))
        return QByteArray();
    QByteArray content = file.read(Decode::TvlFileHeader::size);
    content.append(QByteArray::number(file.size()));
    file.seek(at);
    return content;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? contentOf(file) : QByteArray();
}

} // namespace

PointFileCache::PointFileCache()
{
    Platform::raiseOpenFileLimit(openFileLimit);
}

PointFileCache::~PointFileCache()
{
    closeAll();
}

bool PointFileCache::isStreamOpen(qint32 fileId) const
{
    const auto it = m_files.find(fileId);
    return it != m_files.end() && it->second.stream != nullptr;
}

bool PointFileCache::seek(qint32 fileId, const QString &path, qint64 position, bool force)
{
    const bool wasCurrent
        = m_current != nullptr && m_currentId == fileId && m_current->stream != nullptr;
    if (!wasCurrent) {
        dropDeadStream(fileId);
        auto it = m_files.find(fileId);
        if (it == m_files.end() || !it->second.stream) {
            if (!open(fileId, path))
                return false;
            it = m_files.find(fileId);
            if (it == m_files.end() || !it->second.stream)
                return false;
        }
        m_current = &it->second;
        m_currentId = fileId;
    }
    QFile &stream = *m_current->stream;
    if (wasCurrent && !force && stream.pos() == position)
        return true;
    return position >= 0 && stream.seek(position);
}

bool PointFileCache::open(qint32 fileId, const QString &path)
{
    if (static_cast<int>(m_openOrder.size()) >= maxOpenFiles)
        close(0, true);
    QString name = path;
    if (name.isEmpty()) {
        const auto it = m_files.find(fileId);
        if (it == m_files.end() || it->second.path.isEmpty())
            return false;
        name = it->second.path;
    }
    // Never creates a file: a point file that is gone stays gone.
    auto stream = std::make_unique<QFile>(name);
    // A file that takes no writes (a disk gone read-only) is still read; a write opens it anew.
    if (!stream->open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
        && !stream->open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        noteUnopened(name, stream->errorString());
        return false;
    }
    Entry &entry = m_files[fileId];
    // Opened again after a while closed: still the file first opened, or nothing is read.
    const Util::FileIdentity identity = Util::fileIdentity(stream->handle());
    if (!isNotedFile(entry, identity, stream.get())) {
        note(name, Unread::Replaced);
        return false;
    }
    if (!entry.identity.exists())
        noteIdentity(entry, identity, stream.get());
    if (entry.stream) {
        m_openOrder.erase(
            std::remove(m_openOrder.begin(), m_openOrder.end(), fileId), m_openOrder.end());
        if (m_current == &entry)
            m_current = nullptr;
    }
    entry.path = name;
    entry.stream = std::move(stream);
    m_openOrder.push_back(fileId);
    return true;
}

void PointFileCache::remember(qint32 fileId, const QString &path)
{
    Entry &entry = m_files[fileId];
    entry.path = path;
    noteIdentity(entry, Util::fileIdentity(path), nullptr);
}

bool PointFileCache::dropDeadStream(qint32 fileId)
{
    const auto it = m_files.find(fileId);
    if (it == m_files.end() || !it->second.stream
        || Util::fileIdentity(it->second.stream->handle()).exists())
        return false;
    m_openOrder.erase(
        std::remove(m_openOrder.begin(), m_openOrder.end(), fileId), m_openOrder.end());
    if (m_current == &it->second)
        m_current = nullptr;
    it->second.stream.reset();
    return true;
}

void PointFileCache::noteIdentity(Entry &entry, const Util::FileIdentity &now, QFile *opened)
{
    entry.identity = now;
    entry.content.clear();
    if (now.exists() && !now.numbersKept)
        entry.content = opened != nullptr ? contentOf(*opened) : contentOf(entry.path);
}

bool PointFileCache::isNotedFile(Entry &entry, const Util::FileIdentity &now, QFile *opened)
{
    if (!entry.identity.exists())
        return true;
    if (!now.exists())
        return false;
    if (entry.identity.numbersKept && now.numbersKept)
        return now.sameNumbers(entry.identity);
    // The numbers hold while a stream holds the file, and then tell a copy put in its place from
    // it; else its content tells.
    if (entry.stream) {
        const Util::FileIdentity held = Util::fileIdentity(entry.stream->handle());
        if (held.exists())
            return now.sameNumbers(held);
    }
    const QByteArray content = opened != nullptr ? contentOf(*opened) : contentOf(entry.path);
    if (content.isEmpty() || content != entry.content)
        return false;
    entry.identity.device = now.device;
    entry.identity.inode = now.inode;
    return true;
}

bool PointFileCache::close(qint32 fileId, bool evictOldest)
{
    if (evictOldest) {
        if (m_openOrder.empty())
            return false;
        fileId = m_openOrder.front();
        m_openOrder.pop_front();
    } else {
        m_openOrder.erase(
            std::remove(m_openOrder.begin(), m_openOrder.end(), fileId), m_openOrder.end());
    }
    const auto it = m_files.find(fileId);
    if (it == m_files.end())
        return false;
    if (m_current == &it->second)
        m_current = nullptr;
    it->second.stream.reset();
    if (!evictOldest)
        m_files.erase(it);
    return true;
}

void PointFileCache::closeAll()
{
    m_current = nullptr;
    m_openOrder.clear();
    m_files.clear();
    // The mark keeps growing: a command's mark taken before stays behind every later note.
    m_unreadFiles.clear();
}

void PointFileCache::closeStreams()
{
    m_current = nullptr;
    m_openOrder.clear();
    for (auto &file : m_files)
        file.second.stream.reset();
}

void PointFileCache::flushAll()
{
    for (auto &file : m_files) {
        if (file.second.stream)
            file.second.stream->flush();
    }
}

bool PointFileCache::readRecord(qint64 length)
{
    if (length <= 0 || length > std::numeric_limits<int>::max() || m_current == nullptr)
        return false;
    m_buffer.resize(static_cast<int>(length));
    return m_current->stream->read(m_buffer.data(), length) == length;
}

bool PointFileCache::decodeRecord(Data::PingResult &ping)
{
    Util::ByteReader reader(m_buffer);
    const quint32 declared = reader.u32();
    const quint8 type = reader.u8();
    if (!reader.ok() || type != Decode::TvlRecordType::Ping || declared > quint32(m_buffer.size()))
        return false;
    return m_codec.decodePing(ping, m_buffer.constData(), m_buffer.size()) == int(declared);
}

bool PointFileCache::readPing(
    Data::PingResult &ping, qint32 fileId, const QString &path, const PingQueryRecord &record)
{
    try {
        if (!seek(fileId, path, record.recordPosition, false))
            return false;
        bool read = readRecord(record.recordLength);
        // The disk dropped under the stream and may be back: read once more through a new one.
        if (!read && dropDeadStream(fileId))
            read = seek(fileId, path, record.recordPosition, false)
                && readRecord(record.recordLength);
        if (!read) {
            // The index knows the record: a file that ends before it was cut.
            if (m_current != nullptr && m_current->stream->size() < record.recordPosition + record.recordLength)
                noteCut(m_current->path,
                    Decode::changedWhileRead(m_current->path,
                        std::min(m_current->stream->size(), record.recordPosition),
                        QStringLiteral("pings")));
            return false;
        }
        if (!decodeRecord(ping))
            return false;
        ping.fileId = fileId;
        // The record keeps the ping's place in its source file; the cache's own edits key the
        // ping by its place here.
        ping.storedRecordPosition = ping.recordPosition;
        ping.storedRecordLength = ping.recordLength;
        ping.recordPosition = record.recordPosition;
        ping.recordLength = record.recordLength;
        ping.updateBeamsFromHeader();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool PointFileCache::readFileSummary(PointFileSummary &summary, qint32 fileId, const QString &path)
{
    summary = PointFileSummary();
    try {
        if (!seek(fileId, path, Decode::TvlFileHeader::size, true) || !readRecord(summaryReadSize))
            return false;
        Decode::LineRecordInfo info;
        m_codec.decodeLineRecord(info, m_buffer.constData(), m_buffer.size());
        if (info.recordLength > m_buffer.size()) {
            // The rest of a record longer than the first read.
            const int have = m_buffer.size();
            m_buffer.resize(info.recordLength);
            const qint64 rest = info.recordLength - have;
            if (m_current->stream->read(m_buffer.data() + have, rest) != rest)
                return false;
            m_codec.decodeLineRecord(info, m_buffer.constData(), m_buffer.size());
        }
        if (!info.valid)
            return false;
        summary.outline = info.vertices;
        summary.value = info.lineId;
        summary.text = info.name;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool PointFileCache::applyEdits(PingEditList &list, Util::IProgress *progress, qint64 *unwritten)
{
    list.sort();
    qint64 failed = 0;
    const qint64 count = static_cast<qint64>(list.edits.size());
    int reported = 0;
    for (qint64 i = 0; i < count; ++i) {
        if (!applyPingEdit(list.edits[static_cast<size_t>(i)]))
            ++failed;
        const int percent = static_cast<int>(i * 100 / count);
        if (percent != reported && progress != nullptr) {
            reported = percent;
            progress->setProgress(percent);
        }
    }
    flushAll();
    if (unwritten != nullptr)
        *unwritten = failed;
    return failed == 0;
}

bool PointFileCache::applyPingEdit(PingEdit &edit)
{
    if (edit.beamEdits.empty() && !edit.hasCorrectionEdit)
        return true;
    try {
        return rewrite(edit);
    } catch (const std::exception &) {
        return false;
    }
}

void PointFileCache::note(const QString &path, Unread cause, const QString &reason)
{
    m_unreadFiles[path] = { ++m_noteCount, UnreadFile { path, cause, reason } };
}

void PointFileCache::noteCut(const QString &path, const QString &reason)
{
    note(path, Unread::Cut, reason);
}

void PointFileCache::noteUnopened(const QString &path, const QString &reason)
{
    if (!QFileInfo::exists(path))
        note(path, Unread::Gone);
    else
        note(path, Unread::Unopened, reason);
}

std::vector<PointFileCache::UnreadFile> PointFileCache::unreadFilesSince(quint64 mark) const
{
    std::vector<UnreadFile> files;
    for (const auto &[path, noted] : m_unreadFiles) {
        if (noted.first > mark)
            files.push_back(noted.second);
    }
    return files;
}

bool PointFileCache::isOpenedFile(qint32 fileId)
{
    const auto it = m_files.find(fileId);
    if (it == m_files.end() || !it->second.identity.exists())
        return true;
    const Util::FileIdentity now = Util::fileIdentity(it->second.path);
    if (isNotedFile(it->second, now, nullptr)) {
        dropDeadStream(fileId);
        return true;
    }
    note(it->second.path, now.exists() ? Unread::Replaced : Unread::Gone);
    return false;
}

bool PointFileCache::reopenForWriting(qint32 fileId)
{
    const auto it = m_files.find(fileId);
    if (it == m_files.end())
        return false;
    auto stream = std::make_unique<QFile>(it->second.path);
    if (!stream->open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
        || !isNotedFile(it->second, Util::fileIdentity(stream->handle()), stream.get()))
        return false;
    it->second.stream = std::move(stream);
    m_current = &it->second;
    m_currentId = fileId;
    return true;
}

bool PointFileCache::rewrite(PingEdit &edit)
{
    if (!isOpenedFile(edit.fileId))
        return false;
    if (!seek(edit.fileId, QString(), edit.recordPosition, true) || !readRecord(edit.recordLength)
        || !decodeRecord(m_ping))
        return false;
    if (!edit.isOfPing(m_ping)) {
        edit.pingMissing = true;
        return false;
    }
    // Checked whole before anything changes, so that a bad index writes nothing.
    for (const BeamEdit &b : edit.beamEdits) {
        if (b.beamIndex < 0 || size_t(b.beamIndex) >= m_ping.beams.size())
            return false;
    }

    edit.previousCorrectionApplies = (m_ping.flags & pingCorrectionFlag) != 0;
    edit.previousCorrection = m_ping.verticalCorrection;
    if (edit.hasCorrectionEdit) {
        if (edit.correctionApplies) {
            m_ping.verticalCorrection = edit.correction;
            m_ping.flags |= pingCorrectionFlag;
        } else {
            // Switched off, the value stays as the edit carries it: nothing reads it while
            // the flag is clear, and an undo then puts back exactly what was stored.
            m_ping.verticalCorrection = edit.correction;
            m_ping.flags &= ~pingCorrectionFlag;
        }
    }
    for (BeamEdit &b : edit.beamEdits) {
        Data::PingBeam &beam = m_ping.beams[static_cast<size_t>(b.beamIndex)];
        b.previousHasCorrection = (beam.flags & beamCorrectionFlag) != 0;
        b.previousCorrection = beam.verticalCorrection;
        b.previousFlags = beam.flags;
        b.previousClassification = beam.classification;
        b.previousIntensity = beam.intensity;
        beam.flags = b.flags;
        beam.classification = b.classification;
        beam.intensity = b.intensity;
        // The offset is written whatever the flag: a height-shifted ping adds it to the height
        // even without 0x10, so a cleared offset must be 0 (what an edit carries then), and an
        // undo must put back the very value it replaced.
        beam.verticalCorrection = b.correction;
        if (b.hasCorrection)
            beam.flags |= beamCorrectionFlag;
    }

    // The record's flags never carry the uncertainty block's bit (in memory it marks computed
    // beam angles): a record that holds the block shows it by its length, and keeps it.
    if (Decode::pingRecordLength(m_ping) != edit.recordLength) {
        m_ping.flags |= Decode::tvlPingUncertaintyFlag;
        if (Decode::pingRecordLength(m_ping) != edit.recordLength)
            return false;
    }
    QByteArray bytes;
    m_codec.encodePing(
        bytes, m_ping, Decode::ICodec::AcceptedBeams | Decode::ICodec::RejectedBeams);
    // The edited values never change the layout; anything else would overwrite the next
    // record.
    if (bytes.size() != edit.recordLength)
        return false;
    // Opened for reading only when it took no writes: it may take them now.
    if (!m_current->stream->isWritable() && !reopenForWriting(edit.fileId))
        return false;
    if (!seek(edit.fileId, QString(), edit.recordPosition, true))
        return false;
    // Written only once the system took the bytes: a buffered write is answered by its flush.
    QFile &stream = *m_current->stream;
    if (stream.write(bytes) != bytes.size() || !stream.flush()) {
        // The refused bytes must not reach the file later, with the edit counted as unwritten.
        m_openOrder.erase(
            std::remove(m_openOrder.begin(), m_openOrder.end(), edit.fileId), m_openOrder.end());
        m_current->stream.reset();
        m_current = nullptr;
        return false;
    }
    edit.sequence = ++m_writeCount;
    return true;
}

} // namespace Tvl::Sp
