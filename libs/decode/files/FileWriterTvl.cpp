#include "decode/files/FileWriterTvl.h"

#include "data/results/PingResult.h"
#include "decode/files/TvlRecords.h"
#include "util/FilePaths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Tvl::Decode {

namespace {

// Mapping offsets keep to the coarsest granularity of the platforms (64 KiB on Windows).
constexpr qint64 mapAlignment = 64 * 1024;
constexpr qint64 mapWindow = 8 * 1024 * 1024;
constexpr int lengthFieldSize = 4;

// The file grown to size with its blocks allocated, so that stores into the mapping never meet a
// full disk (which would end the process). A file system that cannot allocate ahead gets no
// window: growing the file there would leave a hole.
bool reserve(QFile &file, qint64 size)
{
    const qint64 current = file.size();
    if (size <= current)
        return true;
#ifdef Q_OS_UNIX
    return posix_fallocate(file.handle(), current, size - current) == 0;
#else
    return file.resize(size);
#endif
}

#ifdef Q_OS_UNIX
// After a failed write-back the kernel counts the pages clean though the disk may not hold them;
// written over with their own bytes they are dirty again and go with the next sync. At most the
// latest 64 MiB, so that a disk that keeps failing does not have every sync rewrite all since.
// False when some of [from, until) was not written again: those pages may never reach the disk.
bool redirty(int fd, qint64 from, qint64 until)
{
    constexpr qint64 chunk = 1024 * 1024;
    const qint64 span = FileWriterTvl::rewrittenAfterFailure;
    const bool whole = from >= until - span;
    from = std::max(from, until - span);
    if (from >= until)
        return true;
    std::vector<char> bytes(size_t(std::min(chunk, until - from)));
    for (qint64 at = from; at < until;) {
        const ssize_t got = ::pread(fd, bytes.data(), size_t(std::min(chunk, until - at)), at);
        if (got <= 0 || ::pwrite(fd, bytes.data(), size_t(got), at) != got)
            return false;
        at += got;
    }
    return whole;
}
#endif

} // namespace

// What one sync covers: the file's records up to end; after a failure, from on is written again.
struct FileWriterTvl::SyncRange
{
    int fd = -1;
    qint64 from = 0;
    qint64 end = 0;
    // The last sync failed: its write-back may have taken pages written while it ran, behind the
    // range it was given, and counted them clean. Written again before this sync.
    bool rewrite = false;
};

// Runs one sync at a time off the writer's thread. The writer hands it a range only while none
// runs, and takes the result before closing the file or rewriting its header, so that the worker
// never meets a closed descriptor and its rewrite after a failure never meets a header written
// meanwhile (records are only appended behind its range).
class FileWriterTvl::SyncWorker
{
public:
    struct Result
    {
        SyncRange range;
        int failure = 0;
        bool gap = false;
    };

    SyncWorker()
        : m_thread([this] { run(); })
    {
    }
    ~SyncWorker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    SyncWorker(const SyncWorker &) = delete;
    SyncWorker &operator=(const SyncWorker &) = delete;

    void start(const SyncRange &range)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = Result { range, 0, false };
            m_given = true;
            m_busy = true;
            m_ended = false;
        }
        m_changed.notify_all();
    }
    // A range was given whose result was not taken.
    bool busy() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_busy;
    }
    bool running() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_busy && !m_ended;
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy || m_ended; });
    }
    Result take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy || m_ended; });
        m_busy = false;
        return m_result;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_given || m_quit; });
            if (!m_given)
                return;
            m_given = false;
            const SyncRange range = m_result.range;
            lock.unlock();
            int failure = 0;
            bool gap = false;
#ifdef Q_OS_UNIX
            gap = range.rewrite && !redirty(range.fd, range.from, range.end);
            // On Linux this also writes the pages stored through a shared mapping.
            if (::fdatasync(range.fd) != 0) {
                failure = errno;
                gap = !redirty(range.fd, range.from, range.end) || gap;
            }
#endif
            lock.lock();
            m_result.failure = failure;
            m_result.gap = gap;
            m_ended = true;
            m_changed.notify_all();
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Result m_result;
    bool m_given = false;
    bool m_busy = false;
    bool m_ended = false;
    bool m_quit = false;
    std::thread m_thread;
};

FileWriterTvl::FileWriterTvl() = default;

FileWriterTvl::~FileWriterTvl()
{
    close();
}

bool FileWriterTvl::open(bool append, const QString &path, int kind)
{
    close();
    auto file = std::make_unique<QFile>(path);
    // Not QIODevice::Append: on POSIX it would send the closing header rewrite to the end.
    QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (!append)
        mode |= QIODevice::Truncate;
    const bool made = !file->exists();
    if (!file->open(mode))
        return false;
    // In a folder its group shares (a team's survey or project folder), the group's as well.
    if (made)
        Util::takeFolderGroupAccess(int(file->handle()), QFileInfo(path).absolutePath());
    m_file = std::move(file);
    m_kind = kind;
    m_fileLost = false;
    m_syncGap = false;
    m_syncError.clear();
    m_syncedEnd = 0;
    m_rewriteOwed = false;
    if (append) {
        if (!m_file->isSequential() && !m_file->seek(m_file->size())) {
            close();
            return false;
        }
        m_syncedEnd = m_file->pos();
        m_end = m_syncedEnd;
        return true;
    }
    m_end = 0;
    TvlFileHeader header;
    if (writeHeader(header) != TvlFileHeader::size) {
        close();
        return false;
    }
    m_mapping = m_mapRequested && !m_file->isSequential();
    m_windowLost = false;
    m_fileLost = false;
    m_end = TvlFileHeader::size;
    return true;
}

bool FileWriterTvl::openFile(const QString &path, bool raw)
{
    return open(false, path, raw ? TvlFileKind::Raw : TvlFileKind::Result);
}

bool FileWriterTvl::isOpen() const
{
    return m_file != nullptr && m_file->isOpen();
}

void FileWriterTvl::unmapWindow()
{
    m_guard.release();
    if (m_map != nullptr)
        m_file->unmap(m_map);
    m_map = nullptr;
    m_mapSize = 0;
}

void FileWriterTvl::endMapping()
{
    if (!m_mapping)
        return;
    unmapWindow();
    m_mapping = false;
    // The reserved tail goes again; a file that lost pages is cut to its records too, unless
    // another program cut it shorter still.
    if (m_fileLost && m_file->size() <= m_end)
        return;
    m_file->resize(m_end);
    m_file->seek(m_end);
}

bool FileWriterTvl::mapWindowFor(qint64 bytes)
{
    if (m_map != nullptr && m_end + bytes <= m_mapOffset + m_mapSize)
        return true;
    unmapWindow();
    const qint64 offset = m_end - m_end % mapAlignment;
    const qint64 needed = m_end - offset + bytes;
    const qint64 size = std::max(mapWindow, (needed + mapAlignment - 1) / mapAlignment * mapAlignment);
    if (!reserve(*m_file, offset + size))
        return false;
    m_map = m_file->map(offset, size);
    if (m_map == nullptr)
        return false;
    // Not faulted in writable ahead: a page made writable is dirty, and the next sync would
    // write the whole window to the disk, used or not.
    m_guard = Util::MappingGuard(m_map, size, m_file->fileName(), offset);
    m_mapOffset = offset;
    m_mapSize = size;
    return true;
}

qint64 FileWriterTvl::appendMapped(const char *payload, qint64 payloadSize)
{
    const qint64 head = m_buffer.size();
    const qint64 tail = payload != nullptr ? std::max<qint64>(payloadSize, 0) : 0;
    const qint64 total = head + tail;
    if (total == 0 || m_fileLost)
        return 0;
    // Records this large cost a write call less than their copy into fresh pages.
    if (total >= writtenRecordSize || m_windowLost)
        return appendWritten(payload, tail);
    if (!mapWindowFor(total)) {
        dropWindow();
        return appendWritten(payload, tail);
    }
    uchar *to = m_map + (m_end - m_mapOffset);
    // Bytes [from, until) of the buffer followed by the payload.
    const auto copy = [&](qint64 from, qint64 until) {
        if (from < head) {
            const qint64 end = std::min(until, head);
            std::memcpy(to + from, m_buffer.constData() + from, size_t(end - from));
            from = end;
        }
        if (from < until)
            std::memcpy(to + from, payload + (from - head), size_t(until - from));
    };
    const qint64 first = std::min<qint64>(lengthFieldSize, total);
    copy(first, total);
    // Until the length is stored the record reads as the end of the file.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    copy(0, first);
    if (m_guard.isLost()) {
        unmapWindow();
        m_windowLost = true;
        m_fileLost = true;
        return 0;
    }
    m_end += total;
    return total;
}

void FileWriterTvl::dropWindow()
{
    // No room for a window: the rest of the file goes by write calls, each record as far as the
    // disk holds it, and what a failed reservation grew goes again.
    unmapWindow();
    m_windowLost = true;
    m_file->resize(m_end);
}

qint64 FileWriterTvl::appendWritten(const char *payload, qint64 payloadSize)
{
    // One call, so that a kill never parts the record; beside the mapping, the same pages.
    if (payloadSize > 0)
        m_buffer.append(payload, static_cast<int>(payloadSize));
    if (!m_file->seek(m_end))
        return 0;
    const qint64 written = m_file->write(m_buffer.constData(), m_buffer.size());
    if (written == m_buffer.size()) {
        m_end += written;
        return written;
    }
    // A torn record: cut off again, or, with a window behind it, a zero length makes it the end
    // for readers and close cuts it off.
    if (written > 0 && m_map == nullptr)
        m_file->resize(m_end);
    else if (written > 0 && m_file->seek(m_end))
        m_file->write(QByteArray(lengthFieldSize, '\0'));
    return 0;
}

void FileWriterTvl::close()
{
    if (m_file != nullptr) {
        finishSync();
        endMapping();
        m_file->close();
        m_file.reset();
    }
}

bool FileWriterTvl::flush()
{
    // Mapped records are in the file's pages already.
    return isOpen() && (m_mapping || m_file->flush());
}

FileWriterTvl::SyncRange FileWriterTvl::syncRange()
{
    SyncRange range;
    range.fd = m_file->handle();
    // The end of the records, also after a header rewrite has moved the position of a file
    // written by calls back to the start.
    range.end = m_end;
    // From the page of the first record the last sync did not reach.
    range.from = m_syncedEnd - m_syncedEnd % mapAlignment;
    range.rewrite = m_rewriteOwed;
    return range;
}

bool FileWriterTvl::endSync(const SyncRange &range, int failure, bool gap)
{
    // The records go on: a disk that failed once may take the next sync (the kernel reports a
    // failed write-back once), and what it takes then is kept.
    m_syncGap = m_syncGap || gap;
    m_rewriteOwed = false;
    if (failure != 0) {
        m_syncError = QString::fromLocal8Bit(std::strerror(failure));
        return false;
    }
    // Pages that were not written again left a gap on the disk, where every reader stops: no
    // later sync puts the records behind it within their reach.
    if (m_syncGap) {
        m_syncError = QStringLiteral("records written while the disk failed did not reach it");
        return false;
    }
    m_syncError.clear();
    m_syncedEnd = std::max(m_syncedEnd, range.end);
    return true;
}

bool FileWriterTvl::finishSync()
{
    if (m_syncWorker == nullptr || !m_syncWorker->busy())
        return true;
    const SyncWorker::Result result = m_syncWorker->take();
    const bool ended = endSync(result.range, result.failure, result.gap);
    // Records went on while it ran; a sync in this thread leaves none behind its range.
    m_rewriteOwed = result.failure != 0;
    return ended;
}

bool FileWriterTvl::syncRunning() const
{
    return m_syncWorker != nullptr && m_syncWorker->running();
}

qint64 FileWriterTvl::unsyncedBytes() const
{
    return isOpen() ? std::max<qint64>(0, m_end - m_syncedEnd) : 0;
}

bool FileWriterTvl::sync()
{
    if (!isOpen())
        return false;
    finishSync();
    if (m_fileLost) {
        if (m_syncError.isEmpty())
            m_syncError = QStringLiteral("the file lost its pages");
        return false;
    }
    // A device or a pipe keeps nothing to sync.
    if (m_file->isSequential())
        return true;
#ifdef Q_OS_UNIX
    const SyncRange range = syncRange();
    int failure = 0;
    const bool rewriteGap = range.rewrite && !redirty(range.fd, range.from, range.end);
    if (m_map != nullptr && range.end > m_mapOffset) {
        const qint64 from = std::max(m_mapOffset, range.from);
        const qint64 until = std::min(range.end, m_mapOffset + m_mapSize);
        if (from < until && ::msync(m_map + (from - m_mapOffset), size_t(until - from), MS_SYNC) != 0)
            failure = errno;
    }
    // Also the pages of windows given up since, and what went by write calls.
    if (failure == 0 && ::fdatasync(range.fd) != 0)
        failure = errno;
    const bool gap = (failure != 0 && !redirty(range.fd, range.from, range.end)) || rewriteGap;
    return endSync(range, failure, gap);
#else
    if (!m_file->flush()) {
        m_syncError = m_file->errorString();
        return false;
    }
    m_syncError.clear();
    m_syncedEnd = std::max(m_syncedEnd, m_end);
    return true;
#endif
}

bool FileWriterTvl::startSync()
{
    if (!isOpen())
        return false;
    if (syncRunning())
        return true;
    const bool ended = finishSync();
    if (m_fileLost || m_file->isSequential())
        return sync() && ended;
#ifdef Q_OS_UNIX
    const SyncRange range = syncRange();
    // The mapping stays with this thread, which may move it on meanwhile: its pages are handed to
    // the write-back here, and the worker's fdatasync waits for them.
    if (m_map != nullptr && range.end > m_mapOffset) {
        const qint64 from = std::max(m_mapOffset, range.from);
        const qint64 until = std::min(range.end, m_mapOffset + m_mapSize);
        if (from < until)
            ::msync(m_map + (from - m_mapOffset), size_t(until - from), MS_ASYNC);
    }
    if (m_syncWorker == nullptr)
        m_syncWorker = std::make_unique<SyncWorker>();
    m_syncWorker->start(range);
    return ended;
#else
    return sync() && ended;
#endif
}

qint64 FileWriterTvl::position() const
{
    if (!isOpen())
        return 0;
    return m_mapping ? m_end : m_file->pos();
}

QString FileWriterTvl::fileName() const
{
    return isOpen() ? m_file->fileName() : QString();
}

qint64 FileWriterTvl::writeHeader(const TvlFileHeader &header)
{
    if (!isOpen() || m_file->isSequential())
        return 0;
    // A running sync may write the first pages again after a failure.
    if (m_syncWorker != nullptr)
        m_syncWorker->wait();
    if (!m_file->seek(0))
        return 0;
    TvlFileHeader::encode(m_kind, m_buffer, header);
    if (m_mapping) {
        // In place at the start; the records go on at the end.
        const qint64 written = m_file->write(m_buffer.constData(), m_buffer.size());
        return written == m_buffer.size() ? written : 0;
    }
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writePingResult(const Data::PingResult &ping)
{
    if (!isOpen())
        return 0;
    m_codec.encodePing(m_buffer, ping, ICodec::AcceptedBeams | ICodec::RejectedBeams);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeEncodedRecord(const TvlFixRecord &fix)
{
    if (!isOpen())
        return 0;
    encodeFixRecord(m_buffer, fix);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeVehiclePosResult(const TvlVehiclePosRecord &position)
{
    if (!isOpen())
        return 0;
    encodeVehiclePosRecord(m_buffer, position);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeRecord(const PlannedLine &line, double time)
{
    if (!isOpen())
        return 0;
    m_codec.encodeLineRecord(m_buffer, time, line);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
    double secondsSinceStartup, const char *bytes, int length)
{
    if (!isOpen() || length < 0 || (bytes == nullptr && length > 0))
        return 0;
    TvlRawPacketHeader header;
    header.deviceId = deviceId;
    header.messageId = messageId;
    header.decoderKind = decoderKind;
    header.timeTag = time;
    header.readTime = secondsSinceStartup;
    encodeTvlRawPacketHeader(m_buffer, header, length);
    return writeRecordBytes(bytes, length);
}

qint64 FileWriterTvl::writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
    double secondsSinceStartup, const QByteArray &bytes)
{
    return writeRawPacket(deviceId, messageId, decoderKind, time, secondsSinceStartup,
        bytes.constData(), bytes.size());
}

qint64 FileWriterTvl::writeDataRecord(int id, int kind, double time, const QByteArray &payload)
{
    if (!isOpen())
        return 0;
    TvlDataBlockHeader header;
    header.blockId = id;
    header.time = time;
    header.blockKind = kind;
    encodeTvlDataBlockHeader(m_buffer, header, payload.size());
    return writeRecordBytes(payload.constData(), payload.size());
}

qint64 FileWriterTvl::writeClockRecord(
    int event, double clockTime, double secondsSinceStartup, const QByteArray &payload)
{
    if (!isOpen())
        return 0;
    TvlClockHeader header;
    header.event = event;
    header.secondsSinceStartup = secondsSinceStartup;
    header.clockTime = clockTime;
    encodeTvlClockHeader(m_buffer, header, payload.size());
    return writeRecordBytes(payload.constData(), payload.size());
}

qint64 FileWriterTvl::writeStateRecord(int state, double clockTime, double secondsSinceStartup,
    int fileCounter, int sequenceNumber, int mode, float valueA, float valueB)
{
    if (!isOpen())
        return 0;
    TvlStateRecord record;
    record.state = state;
    record.secondsSinceStartup = secondsSinceStartup;
    record.clockTime = clockTime;
    record.fileCounter = fileCounter;
    record.sequenceNumber = sequenceNumber;
    record.mode = mode;
    record.valueA = valueA;
    record.valueB = valueB;
    encodeTvlStateRecord(m_buffer, record);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeDelayedHeaveRecord(
    int sourceId, double time, double delayedHeave, double value18, double value26)
{
    if (!isOpen())
        return 0;
    TvlDelayedHeaveRecord record;
    record.sourceId = sourceId;
    record.time = time;
    record.delayedHeave = static_cast<float>(delayedHeave);
    record.value18 = static_cast<float>(value18);
    record.value26 = static_cast<float>(value26);
    encodeTvlDelayedHeaveRecord(m_buffer, record);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::append(const QByteArray &bytes)
{
    if (!isOpen())
        return 0;
    m_buffer.resize(0);
    return writeRecordBytes(bytes.constData(), bytes.size());
}

qint64 FileWriterTvl::append(const std::vector<char> &bytes)
{
    if (!isOpen())
        return 0;
    m_buffer.resize(0);
    return writeRecordBytes(bytes.data(), static_cast<qint64>(bytes.size()));
}

qint64 FileWriterTvl::writeRecordBytes(const char *payload, qint64 payloadSize)
{
    if (m_mapping)
        return appendMapped(payload, payloadSize);
    if (payload != nullptr && payloadSize > 0)
        m_buffer.append(payload, static_cast<int>(payloadSize));
    if (m_buffer.isEmpty())
        return 0;
    const qint64 start = m_file->pos();
    const qint64 written = m_file->write(m_buffer.constData(), m_buffer.size());
    if (written == m_buffer.size()) {
        m_end = std::max(m_end, start + written);
        return written;
    }
    // Cut a torn record off again, so that the next one follows the last complete one.
    if (written > 0 && start >= TvlFileHeader::size && m_file->resize(start))
        m_file->seek(start);
    return 0;
}

} // namespace Tvl::Decode
