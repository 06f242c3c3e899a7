#include "logging/LogSession.h"

#include "acquisition/timing/ClockAccess.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/TvlVehiclePosConversion.h"
#include "logging/HeldLocks.h"
#include "logging/LogFileBackup.h"
#include "util/FilePaths.h"
#include "util/RecordingLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr float runInSeconds = 3.0f;
constexpr float runOutSeconds = 3.0f;

Tvl::Decode::TvlHeaderSystems headerSystems(const Tvl::Data::ESSystemInfoContainer &systems)
{
    Tvl::Decode::TvlHeaderSystems result;
    for (const auto &entry : systems.systems())
        result.addSystemInfo(
            entry.second.systemId, QString::fromStdWString(entry.second.name), entry.second.value);
    return result;
}

Tvl::Decode::TvlFixRecord fixRecord(const Tvl::Data::FixResult &fix)
{
    Tvl::Decode::TvlFixRecord record;
    record.fixFlags = fix.fixFlags;
    record.timeTag = fix.timeTag;
    record.time = fix.time;
    record.actualInterval = fix.actualInterval;
    record.timeToNext = fix.timeToNext;
    record.fixValue = fix.fixValue;
    record.fixNumber = fix.fixNumber;
    record.easting = fix.easting;
    record.northing = fix.northing;
    record.height = fix.height;
    record.fixValue2 = fix.fixValue2;
    return record;
}

// Creates the file only when nothing exists at the path, so that an open never truncates
// a recorded file.
bool createNewFile(const QString &path, QString &error)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    // One another account made first is named as its.
    const QString owner = Tvl::Util::otherAccountNote(path);
    error = !owner.isEmpty()
        ? QStringLiteral("The file \"%1\" already exists and is not overwritten: %2.").arg(path, owner)
        : QFile::exists(path)
        ? QStringLiteral("The file \"%1\" already exists and is not overwritten.").arg(path)
        : QStringLiteral("The file \"%1\" cannot be created: %2.").arg(path, file.errorString());
    return false;
}

// The file writers say only that a write fell short. The disk is asked for its reason with one
// more page at the end of the file that was refused, cut off again; empty when it takes it.
QString refusalOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 size = file.size();
    const QByteArray page(4096, '\0');
    QString reason;
    // A write that fills the last free page falls short without an error; the rest gives it.
    qint64 written = 0;
    if (!file.seek(size))
        reason = file.errorString();
    while (reason.isEmpty() && written < page.size()) {
        const qint64 part = file.write(page.constData() + written, page.size() - written);
        if (part <= 0)
            reason = file.errorString();
        written += std::max<qint64>(part, 0);
    }
    file.resize(size);
    return reason == QLatin1String("Unknown error") ? QString() : reason;
}

// A lock naming this process that no session of it holds: its file was finished while the disk
// was gone, which kept the lock there. A live session at the path shares its lock instead.
bool leftByThisProcess(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid()
        && host == QSysInfo::machineHostName();
}

// Whether the lock's lines name a process of this computer, as QLockFile judges it.
bool namesThisComputer(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application)
        && (host.isEmpty() || host == QSysInfo::machineHostName());
}

} // namespace

struct LogSession::Opening
{
    LogSessionOpenParams params;
    bool started = false;
    QString rawPath;
    QString resultPath;
    QElapsedTimer since;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    bool done = false;
    bool opened = false;
};

LogSession::LogSession() = default;

LogSession::~LogSession()
{
    if (isOpening())
        completeOpen();
    if (isOpen())
        finish();
}

const QString &LogSession::rawPath() const
{
    return m_opening ? m_opening->rawPath : m_rawPath;
}

const QString &LogSession::resultPath() const
{
    return m_opening ? m_opening->resultPath : m_resultPath;
}

QString LogSession::lockPath() const
{
    return m_opening || !m_lock ? QString() : m_lockPath;
}

void LogSession::shareLockWith(const LogSession &closing)
{
    if (!closing.isOpening() && closing.m_lock)
        m_lockCandidates.emplace_back(closing.m_lock, closing.m_lockPath);
}

void LogSession::takeMovedPath(const QString &rawPath)
{
    if (m_rawPath.isEmpty() || isOpening())
        return;
    const auto quoted
        = [](const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); };
    // A loss kept before the move is told under the names the files have now.
    m_writeFailure.replace(quoted(m_rawPath), quoted(rawPath));
    m_writeFailure.replace(quoted(m_resultPath), quoted(resultPathFor(rawPath)));
    m_rawPath = rawPath;
    m_resultPath = resultPathFor(rawPath);
}

QString LogSession::pathOf(const Tvl::Decode::FileWriterTvl &writer) const
{
    const QString &path = &writer == &m_rawWriter ? m_rawPath : m_resultPath;
    return path.isEmpty() ? writer.fileName() : path;
}

QString LogSession::resultPathFor(const QString &rawPath)
{
    return Tvl::Util::withExtension(rawPath, QStringLiteral("tvlres"), false);
}

QString LogSession::lockPathFor(const QString &rawPath)
{
    return Tvl::Util::recordingLockPath(rawPath);
}

void LogSession::stampLock(const QString &lockPath, qint64 freshMs)
{
    if (lockPath.isEmpty())
        return;
    QFile lock(lockPath);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime stamped = QFileInfo(lock).fileTime(QFileDevice::FileModificationTime);
    if (stamped.isValid() && qAbs(stamped.msecsTo(now)) < freshMs)
        return;
    // A lock that cannot be stamped leaves the recording as it is; the reader then waits for
    // the files alone.
    if (!lock.open(QIODevice::ReadOnly))
        return;
#ifdef Q_OS_UNIX
    // Both times in one call: exfat-fuse answers a change of the modification time alone as
    // done and keeps the old time.
    const qint64 ms = now.toMSecsSinceEpoch();
    const struct timespec stamp { time_t(ms / 1000), long(ms % 1000) * 1000000L };
    const struct timespec times[2] { stamp, stamp };
    ::futimens(lock.handle(), times);
#else
    lock.setFileTime(now, QFileDevice::FileModificationTime);
#endif
}

bool LogSession::open(const LogSessionOpenParams &params)
{
    prepareOpen(params);
    return endOpen(params.rawPath, openFiles(params));
}

void LogSession::beginOpen(const LogSessionOpenParams &params, bool deferred)
{
    prepareOpen(params);
    m_opening = std::make_unique<Opening>();
    m_opening->params = params;
    m_opening->rawPath = params.rawPath;
    m_opening->resultPath = resultPathFor(params.rawPath);
    m_opening->since.start();
    if (!deferred)
        startOpen();
}

bool LogSession::openDeferred() const
{
    return m_opening && !m_opening->started;
}

void LogSession::startOpen()
{
    if (!openDeferred())
        return;
    Opening *const opening = m_opening.get();
    opening->started = true;
    // Until completeOpen() joins it, this thread alone touches the writers, headers and lock.
    opening->thread = std::thread([this, opening] {
        const bool opened = openFiles(opening->params);
        std::lock_guard<std::mutex> lock(opening->mutex);
        opening->opened = opened;
        opening->done = true;
        opening->ended.notify_all();
    });
}

bool LogSession::openEnded() const
{
    return waitForOpen(0);
}

bool LogSession::waitForOpen(int ms) const
{
    if (!m_opening)
        return true;
    if (!m_opening->started)
        return false;
    std::unique_lock<std::mutex> lock(m_opening->mutex);
    return m_opening->ended.wait_for(
        lock, std::chrono::milliseconds(ms), [this] { return m_opening->done; });
}

qint64 LogSession::openingMs() const
{
    return m_opening ? m_opening->since.elapsed() : 0;
}

QString LogSession::unmadeLoss() const
{
    if (!isOpening() || m_waiting.empty())
        return QString();
    return QStringLiteral("\"%1\" was not made by the program's end, its disk not answering for "
                          "%2 s: the %3 records (%4 KiB) that waited for it are lost.")
        .arg(rawPath())
        .arg(openingMs() / 1000)
        .arg(m_waiting.size())
        .arg((m_waitingBytes + 1023) / 1024);
}

bool LogSession::completeOpen()
{
    if (!m_opening)
        return isOpen();
    startOpen();
    m_opening->thread.join();
    const bool opened = m_opening->opened;
    const QString rawPath = m_opening->rawPath;
    m_opening.reset();
    endOpen(rawPath, opened);
    std::vector<std::function<bool()>> waiting;
    waiting.swap(m_waiting);
    m_waitingBytes = 0;
    m_waitingRawBytes = 0;
    m_waitingResultBytes = 0;
    // What came before the run-out ended goes in, also when it ended while the files were made.
    const bool runOutEnded = m_runOutEnded;
    m_runOutEnded = false;
    if (opened)
        for (const auto &write : waiting)
            write();
    m_runOutEnded = runOutEnded;
    return opened;
}

bool LogSession::waitForFiles(bool raw, qint64 bytes, std::function<bool()> write)
{
    if (m_runOutEnded)
        return false;
    if (m_waitingBytes + bytes > m_backlogLimit) {
        ++m_refusedRecords;
        if (m_writeFailure.isEmpty())
            m_writeFailure = QStringLiteral("\"%1\" is not made yet, its disk has not answered for "
                                            "%2 s: %3 MiB wait for it. What comes meanwhile is not "
                                            "recorded; the recording goes on once it is made.")
                                 .arg(rawPath())
                                 .arg(openingMs() / 1000)
                                 .arg(m_waitingBytes / (1024 * 1024));
        return false;
    }
    m_waitingBytes += bytes;
    (raw ? m_waitingRawBytes : m_waitingResultBytes) += bytes;
    m_waiting.push_back(std::move(write));
    return true;
}

void LogSession::prepareOpen(const LogSessionOpenParams &params)
{
    if (isOpening())
        completeOpen();
    if (isOpen())
        finish();
    m_rawWriter.close();
    m_resultWriter.close();
    m_rawPath.clear();
    m_resultPath.clear();
    m_lastError.clear();
    m_writeFailure.clear();
    m_movedAside.clear();
    m_failureTold = false;
    m_slowSyncTold = false;
    m_runOutEnded = false;
    m_finishing = false;
    m_closingSyncs = 0;
    m_refusedRecords = 0;
    m_waiting.clear();
    m_waitingBytes = 0;
    m_waitingRawBytes = 0;
    m_waitingResultBytes = 0;

    m_sequenceNumber = params.sequenceNumber;
    m_splitIndex = params.splitIndex;
    m_recordingNumber = params.recordingNumber;
    m_remoteSystemId = params.remoteSystemId;
}

bool LogSession::endOpen(const QString &rawPath, bool opened)
{
    if (opened) {
        m_rawPath = rawPath;
        m_resultPath = resultPathFor(rawPath);
    }
    return opened;
}

void LogSession::takeLock(const QString &lockPath)
{
    std::vector<std::pair<std::shared_ptr<QLockFile>, QString>> candidates;
    candidates.swap(m_lockCandidates);
    m_lock.reset();
    m_lockPath.clear();
    const std::pair<std::shared_ptr<QLockFile>, QString> *folded = nullptr;
    for (const auto &held : candidates) {
        if (held.second == lockPath) {
            std::tie(m_lock, m_lockPath) = held;
            return;
        }
        if (held.second.compare(lockPath, Qt::CaseInsensitive) == 0)
            folded = &held;
    }
    // A disk that finds a file under this name where this process holds a lock under another
    // spelling (exFAT, FAT, SMB) takes them as one: that lock is shared, never taken over, as
    // removing it removes a file a session holds open.
    if (folded && QFileInfo::exists(lockPath)) {
        std::tie(m_lock, m_lockPath) = *folded;
        return;
    }
    auto lock = std::make_shared<QLockFile>(lockPath);
    // A lock naming a process of this computer is taken over only when that process is gone,
    // however long ago it was stamped. One of another computer, or one that cannot be read (a
    // kill between making and writing it), is judged by its age, as it always was.
    if (namesThisComputer(*lock))
        lock->setStaleLockTime(0);
    if (lock->tryLock(0)
        || (!folded && leftByThisProcess(*lock) && lock->removeStaleLockFile()
            && lock->tryLock(0))) {
        m_lock = std::move(lock);
        m_lockPath = lockPath;
    }
}

bool LogSession::openFiles(const LogSessionOpenParams &params)
{
    const double now = Tvl::OrvixShared::currentClockTime();

    m_resultHeader.reset();
    m_resultHeader.setProgramVersion();
    m_resultHeader.sessionId = params.sessionId;
    m_resultHeader.systems = headerSystems(params.systems);
    // On disk the file counter holds the recording's sequence number and the sequence
    // field the file's number within it.
    m_resultHeader.fileCounter = static_cast<int>(params.sequenceNumber);
    m_resultHeader.sequenceNumber = static_cast<int>(params.splitIndex);
    m_rawHeader = m_resultHeader;

    if (params.moveAside
        && !LogFileBackup::moveAside(params.rawPath, &m_lastError, &m_movedAside)) {
        m_lockCandidates.clear();
        return false;
    }
    const QString resultPath = resultPathFor(params.rawPath);
    if (!createNewFile(params.rawPath, m_lastError)) {
        m_lockCandidates.clear();
        return false;
    }
    if (!createNewFile(resultPath, m_lastError)) {
        QFile::remove(params.rawPath); // the empty file just created here
        m_lockCandidates.clear();
        return false;
    }
    // Without the lock the recording still runs; a crash then leaves its files as they are.
    {
        // Taken and counted as held in one step, where no lock left behind is being removed.
        std::unique_lock<std::mutex> guard;
        if (m_heldLocks)
            guard = std::unique_lock<std::mutex>(m_heldLocks->guard());
        takeLock(lockPathFor(params.rawPath));
        if (m_heldLocks && m_lock)
            m_heldLocks->add(m_lockPath, m_lock);
    }
    m_lockCandidates.clear();

    const bool rawOpened = openRaw(params.rawPath, now, params);
    const bool opened = rawOpened && openResult(resultPath, now, params);
    if (!opened) {
        // Asked while the lock and the writers still hold their pages, which the refused write
        // may have missed by one.
        if (m_lastError.isEmpty()) {
            const QString failed = rawOpened ? resultPath : params.rawPath;
            const QString reason = refusalOf(failed);
            m_lastError = reason.isEmpty()
                ? QStringLiteral("Writing the start of \"%1\" failed.").arg(failed)
                : QStringLiteral("Writing the start of \"%1\" failed: %2.").arg(failed, reason);
        }
        m_rawWriter.close();
        m_resultWriter.close();
        m_lock.reset();
        // Both files were made by this open and hold no recording: left, every refused start
        // on a full disk would add a pair, and their backups would use up the backup names.
        QFile::remove(params.rawPath);
        QFile::remove(resultPath);
        return false;
    }
    return true;
}

bool LogSession::openRaw(const QString &path, double now, const LogSessionOpenParams &params)
{
    // Raw packets are many and small: copied into the file's mapped pages, no call per packet,
    // and still in the file when the process is killed.
    m_rawWriter.setAppendThroughMapping(true);
    return m_rawWriter.openFile(path, true) && m_rawWriter.writeHeader(m_rawHeader) > 0
        && m_rawWriter.writeDataRecord(-1, 0, now, params.configurationBytes) > 0
        && m_rawWriter.writeRecord(params.line, now) > 0;
}

bool LogSession::openResult(const QString &path, double now, const LogSessionOpenParams &params)
{
    return m_resultWriter.openFile(path, false) && m_resultWriter.writeHeader(m_resultHeader) > 0
        && m_resultWriter.writeRecord(params.line, now) > 0;
}

void LogSession::finish()
{
    if (isOpening())
        completeOpen();
    // A refusal of the workers' last sync is told, though the closing sync writes it again.
    takeSyncResults();
    // Each file on the disk with its final header before it is closed.
    if (m_rawWriter.isOpen()) {
        m_rawWriter.writeHeader(m_rawHeader);
        m_rawWriter.sync();
        keepSyncFailure(m_rawWriter);
    }
    m_rawWriter.close();
    m_rawPath.clear();
    if (m_resultWriter.isOpen()) {
        m_resultWriter.writeHeader(m_resultHeader);
        m_resultWriter.sync();
        keepSyncFailure(m_resultWriter);
    }
    m_resultWriter.close();
    m_resultPath.clear();
    m_lock.reset();
}

bool LogSession::finishStep()
{
    // The owner takes the open's result first.
    if (isOpening())
        return false;
    Tvl::Decode::FileWriterTvl *const writers[] = { &m_rawWriter, &m_resultWriter };
    if (!m_rawWriter.isOpen() && !m_resultWriter.isOpen()) {
        finish();
        return true;
    }
    m_runOutEnded = true;
    if (syncRunning())
        return false;
    // The result of the sync that ended: a refusal is written again by the next.
    takeSyncResults();
    if (m_finishing && (!syncFailing() || lostForGood() || ++m_closingSyncs >= closingSyncAttempts)) {
        for (auto *writer : writers)
            writer->close();
        m_rawPath.clear();
        m_resultPath.clear();
        m_lock.reset();
        return true;
    }
    m_finishing = true;
    // With each attempt: a refused one leaves the headers' pages off the disk too, and the
    // rewrite after a refusal starts at the first record it did not reach.
    for (auto *writer : writers)
        writer->writeHeader(writer == &m_rawWriter ? m_rawHeader : m_resultHeader);
    for (auto *writer : writers)
        writer->startSync();
    return false;
}

void LogSession::takeSyncResults()
{
    for (auto *writer : { &m_rawWriter, &m_resultWriter }) {
        if (writer->isOpen()) {
            writer->finishSync();
            keepSyncFailure(*writer);
        }
    }
}

void LogSession::keepSyncFailure(const Tvl::Decode::FileWriterTvl &writer)
{
    if (!writer.syncError().isEmpty() && m_writeFailure.isEmpty())
        m_writeFailure = QStringLiteral("The disk did not take \"%1\": %2. The recording "
                                        "goes on; its last second or so may be lost.")
                             .arg(pathOf(writer), writer.syncError());
}

bool LogSession::syncEach(bool (Tvl::Decode::FileWriterTvl::*syncOf)())
{
    if (!isOpen())
        return false;
    for (auto *writer : { &m_rawWriter, &m_resultWriter }) {
        (writer->*syncOf)();
        keepSyncFailure(*writer);
    }
    return m_writeFailure.isEmpty();
}

bool LogSession::sync()
{
    return syncEach(&Tvl::Decode::FileWriterTvl::sync);
}

bool LogSession::startSync()
{
    return syncEach(&Tvl::Decode::FileWriterTvl::startSync);
}

bool LogSession::syncRunning() const
{
    return !isOpening() && (m_rawWriter.syncRunning() || m_resultWriter.syncRunning());
}

qint64 LogSession::unsyncedBytes() const
{
    if (isOpening())
        return m_waitingBytes;
    return std::max(m_rawWriter.unsyncedBytes(), m_resultWriter.unsyncedBytes());
}

bool LogSession::takeUntoldFailure()
{
    if (m_writeFailure.isEmpty() || m_failureTold)
        return false;
    m_failureTold = true;
    return true;
}

bool LogSession::takeUntoldSlowSync()
{
    if (m_slowSyncTold || !syncRunning())
        return false;
    m_slowSyncTold = true;
    return true;
}

bool LogSession::takesRecords(const Tvl::Decode::FileWriterTvl &writer)
{
    if (m_runOutEnded)
        return false;
    const qint64 waiting = writer.unsyncedBytes();
    if (waiting < m_backlogLimit)
        return true;
    ++m_refusedRecords;
    if (m_writeFailure.isEmpty())
        m_writeFailure = QStringLiteral("The disk takes \"%1\" slower than the data comes: %2 MiB "
                                        "wait to be written. What comes meanwhile is not recorded; "
                                        "the recording goes on once the disk has caught up.")
                             .arg(pathOf(writer))
                             .arg(waiting / (1024 * 1024));
    return false;
}

bool LogSession::isOpen() const
{
    return !isOpening() && m_rawWriter.isOpen() && m_resultWriter.isOpen();
}

void LogSession::setLastFile(bool lastFile)
{
    if (isOpening()) {
        m_waiting.push_back([this, lastFile] {
            setLastFile(lastFile);
            return true;
        });
        return;
    }
    for (auto *header : { &m_rawHeader, &m_resultHeader }) {
        if (lastFile)
            header->value237 |= LastFileFlag;
        else
            header->value237 &= ~LastFileFlag;
    }
}

void LogSession::extendTimes(Tvl::Decode::TvlFileHeader &header, double time)
{
    if (header.firstTime == 0.0 && header.lastTime == 0.0) {
        header.firstTime = time;
        header.lastTime = time;
    } else if (time < header.firstTime) {
        header.firstTime = time;
    } else if (time > header.lastTime) {
        header.lastTime = time;
    }
}

bool LogSession::writeCompressedRecord(int id, int number, double time, const QByteArray &bytes)
{
    if (isOpening())
        return waitForFiles(true, bytes.size(), [this, id, number, time, bytes] {
            return writeCompressedRecord(id, number, time, bytes);
        });
    if (!isOpen())
        return false;
    return m_rawWriter.writeDataRecord(id, number, time, qCompress(bytes)) > 0;
}

bool LogSession::writeRawPacket(int deviceId, int recordType, int decoderKind, double clockTime,
    double secondsSinceStartup, const char *bytes, int byteCount)
{
    if (isOpening()) {
        const QByteArray copy(bytes, byteCount);
        return waitForFiles(true, copy.size(),
            [this, deviceId, recordType, decoderKind, clockTime, secondsSinceStartup, copy] {
                return writeRawPacket(deviceId, recordType, decoderKind, clockTime,
                    secondsSinceStartup, copy.constData(), copy.size());
            });
    }
    if (!isOpen() || !takesRecords(m_rawWriter))
        return false;
    if (m_rawWriter.writeRawPacket(
            deviceId, recordType, decoderKind, clockTime, secondsSinceStartup, bytes, byteCount)
        <= 0)
        return false;
    extendTimes(m_rawHeader, clockTime);
    ++m_rawHeader.recordCount;
    return true;
}

bool LogSession::writePingResult(const Tvl::Data::PingResult &ping)
{
    if (isOpening()) {
        const auto copy = std::make_shared<Tvl::Data::PingResult>(ping);
        return waitForFiles(false,
            qint64(sizeof(ping) + ping.beams.size() * sizeof(ping.beams.front())),
            [this, copy] { return writePingResult(*copy); });
    }
    if (!isOpen())
        return false;
    // The counts include a ping whose write fails, as the headers always have.
    extendTimes(m_resultHeader, ping.getTime());
    ++m_resultHeader.recordCount;
    m_resultHeader.soundingCount += static_cast<qint64>(ping.beams.size());
    return takesRecords(m_resultWriter) && m_resultWriter.writePingResult(ping) > 0;
}

bool LogSession::writeVehiclePosResult(const Tvl::Data::VehiclePosResult &position)
{
    if (isOpening()) {
        const auto copy = std::make_shared<Tvl::Data::VehiclePosResult>(position);
        return waitForFiles(
            false, qint64(sizeof(position)), [this, copy] { return writeVehiclePosResult(*copy); });
    }
    if (!isOpen() || !takesRecords(m_resultWriter))
        return false;
    return m_resultWriter.writeVehiclePosResult(Tvl::Decode::vehiclePosRecordOf(position)) > 0;
}

bool LogSession::writeClockRecord(int code, const QByteArray &bytes)
{
    const auto [clockTime, upTime] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    return writeClockRecordAt(code, clockTime, upTime, bytes);
}

bool LogSession::writeClockRecordAt(
    int code, double clockTime, double upTime, const QByteArray &bytes)
{
    // Stamped with the time of the event, not of the open that let it into the file.
    if (isOpening())
        return waitForFiles(true, bytes.size(), [this, code, clockTime, upTime, bytes] {
            return writeClockRecordAt(code, clockTime, upTime, bytes);
        });
    if (!isOpen())
        return false;
    return m_rawWriter.writeClockRecord(code, clockTime, upTime, bytes) > 0;
}

bool LogSession::writeStateRecord(int code)
{
    const auto [clockTime, upTime] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    return writeStateRecordAt(code, clockTime, upTime);
}

bool LogSession::writeStateRecordAt(int code, double clockTime, double upTime)
{
    if (isOpening())
        return waitForFiles(true, 64, [this, code, clockTime, upTime] {
            return writeStateRecordAt(code, clockTime, upTime);
        });
    if (!isOpen())
        return false;
    return m_rawWriter.writeStateRecord(code, clockTime, upTime, static_cast<int>(m_sequenceNumber),
               static_cast<int>(m_splitIndex), static_cast<int>(m_remoteSystemId), runInSeconds,
               runOutSeconds)
        > 0;
}

bool LogSession::writeResultRecord(const Tvl::Data::FixResult &fix)
{
    if (isOpening() && (fix.fixFlags & 0x1) != 0)
        return waitForFiles(
            false, qint64(sizeof(fix)), [this, fix] { return writeResultRecord(fix); });
    if (!isOpen() || (fix.fixFlags & 0x1) == 0 || !takesRecords(m_resultWriter))
        return false;
    return m_resultWriter.writeEncodedRecord(fixRecord(fix)) > 0;
}
