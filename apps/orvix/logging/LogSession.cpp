#include "logging/LogSession.h"

#include "acquisition/timing/ClockAccess.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/TvlVehiclePosConversion.h"
#include "util/FilePaths.h"
#include "util/RecordingLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <algorithm>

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

} // namespace

LogSession::LogSession() = default;

LogSession::~LogSession()
{
    if (isOpen())
        finish();
}

QString LogSession::resultPathFor(const QString &rawPath)
{
    return Tvl::Util::withExtension(rawPath, QStringLiteral("tvlres"), false);
}

QString LogSession::lockPathFor(const QString &rawPath)
{
    return Tvl::Util::recordingLockPath(rawPath);
}

void LogSession::keepLockFresh(qint64 freshMs)
{
    if (!m_lock || m_rawPath.isEmpty())
        return;
    QFile lock(lockPathFor(m_rawPath));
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
    if (isOpen())
        finish();
    m_rawWriter.close();
    m_resultWriter.close();
    m_rawPath.clear();
    m_resultPath.clear();
    m_lastError.clear();
    m_writeFailure.clear();
    m_failureTold = false;
    m_slowSyncTold = false;
    m_runOutEnded = false;
    m_finishing = false;
    m_closingSyncs = 0;
    m_refusedRecords = 0;

    m_sequenceNumber = params.sequenceNumber;
    m_splitIndex = params.splitIndex;
    m_recordingNumber = params.recordingNumber;
    m_remoteSystemId = params.remoteSystemId;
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

    const QString resultPath = resultPathFor(params.rawPath);
    if (!createNewFile(params.rawPath, m_lastError))
        return false;
    if (!createNewFile(resultPath, m_lastError)) {
        QFile::remove(params.rawPath); // the empty file just created here
        return false;
    }
    // Without the lock the recording still runs; a crash then leaves its files as they are.
    if (!m_lock) {
        m_lock = std::make_shared<QLockFile>(lockPathFor(params.rawPath));
        if (!m_lock->tryLock(0) && !(leftByThisProcess(*m_lock) && m_lock->removeStaleLockFile()
                && m_lock->tryLock(0)))
            m_lock.reset();
    }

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
    m_rawPath = params.rawPath;
    m_resultPath = resultPath;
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
                             .arg(writer.fileName(), writer.syncError());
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
    return m_rawWriter.syncRunning() || m_resultWriter.syncRunning();
}

qint64 LogSession::unsyncedBytes() const
{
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
                             .arg(writer.fileName())
                             .arg(waiting / (1024 * 1024));
    return false;
}

bool LogSession::isOpen() const
{
    return m_rawWriter.isOpen() && m_resultWriter.isOpen();
}

void LogSession::setLastFile(bool lastFile)
{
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
    if (!isOpen())
        return false;
    return m_rawWriter.writeDataRecord(id, number, time, qCompress(bytes)) > 0;
}

bool LogSession::writeRawPacket(int deviceId, int recordType, int decoderKind, double clockTime,
    double secondsSinceStartup, const char *bytes, int byteCount)
{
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
    if (!isOpen() || !takesRecords(m_resultWriter))
        return false;
    return m_resultWriter.writeVehiclePosResult(Tvl::Decode::vehiclePosRecordOf(position)) > 0;
}

bool LogSession::writeClockRecord(int code, const QByteArray &bytes)
{
    if (!isOpen())
        return false;
    const auto [clockTime, upTime] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    return m_rawWriter.writeClockRecord(code, clockTime, upTime, bytes) > 0;
}

bool LogSession::writeStateRecord(int code)
{
    if (!isOpen())
        return false;
    const auto [clockTime, upTime] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    return m_rawWriter.writeStateRecord(code, clockTime, upTime, static_cast<int>(m_sequenceNumber),
               static_cast<int>(m_splitIndex), static_cast<int>(m_remoteSystemId), runInSeconds,
               runOutSeconds)
        > 0;
}

bool LogSession::writeResultRecord(const Tvl::Data::FixResult &fix)
{
    if (!isOpen() || (fix.fixFlags & 0x1) == 0 || !takesRecords(m_resultWriter))
        return false;
    return m_resultWriter.writeEncodedRecord(fixRecord(fix)) > 0;
}
