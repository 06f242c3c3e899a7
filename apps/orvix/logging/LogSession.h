#pragma once

#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "logging/LogSessionOpenParams.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HeldLocks;
class QLockFile;

namespace Tvl::Data {
class FixResult;
class PingResult;
class VehiclePosResult;
} // namespace Tvl::Data

// One pair of files being recorded: the raw file and the result file of the same base
// name. Keeps both headers' counts and times and writes them back when finished.
//
// While open, a lock beside the raw file (lockPathFor) marks the recording as running; it goes
// when the session finishes, so that one a crashed program left behind tells the next start
// which files were never closed (UnclosedRecordings).
//
// Opening never overwrites: both files are created new, and the open fails (with the
// reason in lastError) when either already exists. Moving old files aside is the caller's
// job (LogFileBackup).
class LogSession
{
public:
    // Codes of the state records.
    static constexpr int StateStart = 1;
    static constexpr int StateSplitStart = 2;
    static constexpr int StateStop = 3;
    static constexpr int StatePause = 4;
    static constexpr int StateResume = 5;
    // Codes of the clock records.
    static constexpr int ClockStart = 1;
    static constexpr int ClockAdjusted = 2;
    static constexpr int ClockStop = 3;
    // Bit of the raw header's flags word marking the last file of a recording.
    static constexpr int LastFileFlag = 0x1;

    LogSession();
    // Finishes the session when both files are open.
    ~LogSession();

    LogSession(const LogSession &) = delete;
    LogSession &operator=(const LogSession &) = delete;

    bool open(const LogSessionOpenParams &params);
    // The same open in a thread of its own, returning at once, so that a disk slow to make the
    // files (or to sync the new lock) holds no caller. Until completeOpen() the session is opening:
    // its paths are those asked for, its sizes what waits for each file, and the records written
    // meanwhile wait in memory, up to the backlog limit, to go into the files in their order once
    // they are open. Deferred: the thread starts at startOpen(), the files waiting for another
    // session first.
    void beginOpen(const LogSessionOpenParams &params, bool deferred = false);
    void startOpen();
    bool isOpening() const { return m_opening != nullptr; }
    // Opening, its thread not started.
    bool openDeferred() const;
    // The open's thread is done (or none runs): completeOpen() returns at once.
    bool openEnded() const;
    // Waits at most ms for the open's thread; true when it is done.
    bool waitForOpen(int ms) const;
    // How long the open has run; 0 when none runs.
    qint64 openingMs() const;
    // What is lost when the program ends before the files are made: the records that wait for
    // them, named with the file. Empty when none waits.
    QString unmadeLoss() const;
    // Takes the open's result, waiting for its thread when still running: true when both files
    // are open, the records that waited written into them; false with lastError() saying why.
    bool completeOpen();
    // Rewrites both headers, syncs and closes both files; the paths become empty. A refused sync
    // is kept in writeFailure().
    void finish();
    // The same in steps that never wait for the disk, for the owner's thread to call until it
    // answers true: the headers are rewritten once no sync runs, and the closing sync (which
    // writes again what a refused one left) runs in each file's worker. A refused closing sync
    // is tried again at the next step, closingSyncAttempts in all, before the files are closed
    // with the loss kept in writeFailure().
    bool finishStep();
    // finishStep() has begun: no more records, no syncs but its own.
    bool isFinishing() const { return m_finishing; }
    static constexpr int closingSyncAttempts = 3;
    bool isOpen() const;
    // A session of this process still closing: when its lock is the one this session's path
    // takes (the same name, or one the disk takes as the same), the open shares it, so that the
    // lock stays while either records and is never taken over; call before open().
    void shareLockWith(const LogSession &closing);
    // Where the open counts the lock it takes, under whose guard it takes it; call before open().
    void setHeldLocks(std::shared_ptr<HeldLocks> heldLocks) { m_heldLocks = std::move(heldLocks); }
    // The path of the recording lock this session holds; empty when it holds none (or opens).
    QString lockPath() const;
    // Stamps the lock at the path with the time now once it is older than freshMs: another
    // computer takes a recording whose lock and files stayed the same for a while as finished,
    // and a paused recording or silent sensors change no file. Calls the disk.
    static void stampLock(const QString &lockPath, qint64 freshMs);
    // Where the open moved the file that was at its path (moveAside), empty when none was there.
    const QString &movedAside() const { return m_movedAside; }
    // The files were moved to another name (a new recording took theirs): losses are told
    // under it.
    void takeMovedPath(const QString &rawPath);

    bool writeCompressedRecord(int id, int number, double time, const QByteArray &bytes);
    bool writeRawPacket(int deviceId, int recordType, int decoderKind, double clockTime,
        double secondsSinceStartup, const char *bytes, int byteCount);
    bool writePingResult(const Tvl::Data::PingResult &ping);
    bool writeVehiclePosResult(const Tvl::Data::VehiclePosResult &position);
    // bytes: the 104-byte clock synchronisation status.
    bool writeClockRecord(int code, const QByteArray &bytes);
    bool writeStateRecord(int code);
    // Only fixes with bit 0 of their flags set (new fixes) are written.
    bool writeResultRecord(const Tvl::Data::FixResult &fix);

    // What either file may hold that no sync has put on the disk: a disk slower than the data
    // gets no more records until it has caught up, so that nothing waits without bound. Below
    // what a failed sync writes again by room for page alignment and a large record, so that a
    // disk failing for as long as the bound holds leaves no gap.
    static constexpr qint64 defaultBacklogLimit =
        Tvl::Decode::FileWriterTvl::rewrittenAfterFailure - 4 * 1024 * 1024;

    // Puts both files' records on the disk. False when the disk did not take them; the records
    // go on, and a later sync the disk takes puts them there. The first failure's reason stays in
    // writeFailure(), so that the session's loss is told once.
    bool sync();
    // The same in each file's sync worker, returning at once; a sync still running is left to
    // end, and a later call takes its result and starts the next. False once a failure is kept.
    bool startSync();
    bool syncRunning() const;
    // The most of one file's records that no ended sync has put on the disk.
    qint64 unsyncedBytes() const;
    void setBacklogLimit(qint64 bytes) { m_backlogLimit = bytes; }
    // The run-out is over: no more records are taken while the files wait to be finished.
    void endRunOut() { m_runOutEnded = true; }
    // Records not taken while the disk was behind.
    qint64 refusedRecords() const { return m_refusedRecords; }
    // Why the session first lost records (a failed sync, the disk behind); empty while none.
    const QString &writeFailure() const { return m_writeFailure; }
    // The latest sync of either file was refused (none since took).
    bool syncFailing() const
    {
        return !isOpening()
            && (!m_rawWriter.syncError().isEmpty() || !m_resultWriter.syncError().isEmpty());
    }
    // Either file can no longer be made whole: the recording's next records need another file.
    bool lostForGood() const
    {
        return !isOpening() && (m_rawWriter.lostForGood() || m_resultWriter.lostForGood());
    }
    // True once for a failure, so that its session's loss is told once.
    bool takeUntoldFailure();
    // True the first time a sync is found still running, so that a slow disk is told once.
    bool takeUntoldSlowSync();

    // Sets or clears the last-file flag in both headers.
    void setLastFile(bool lastFile);

    const QString &rawPath() const;
    const QString &resultPath() const;
    // While opening, what waits for each file.
    qint64 rawSize() const { return isOpening() ? m_waitingRawBytes : m_rawWriter.position(); }
    qint64 resultSize() const
    {
        return isOpening() ? m_waitingResultBytes : m_resultWriter.position();
    }
    const Tvl::Decode::TvlFileHeader &rawHeader() const { return m_rawHeader; }
    const Tvl::Decode::TvlFileHeader &resultHeader() const { return m_resultHeader; }
    unsigned int remoteSystemId() const { return m_remoteSystemId; }
    unsigned int sequenceNumber() const { return m_sequenceNumber; }
    unsigned int splitIndex() const { return m_splitIndex; }
    quint64 recordingNumber() const { return m_recordingNumber; }
    // Why the last open failed; empty after a successful one.
    const QString &lastError() const { return m_lastError; }

    // The result file's path for a raw file's path.
    static QString resultPathFor(const QString &rawPath);
    // The path of the lock that marks a raw file's recording as running.
    static QString lockPathFor(const QString &rawPath);

private:
    struct Opening;

    // The open's steps before its first call to the disk, and after its last.
    void prepareOpen(const LogSessionOpenParams &params);
    bool openFiles(const LogSessionOpenParams &params);
    bool endOpen(const QString &rawPath, bool opened);
    void takeLock(const QString &lockPath);
    // While opening: keeps the write for the files' open, or refuses it over the backlog limit.
    bool waitForFiles(bool raw, qint64 bytes, std::function<bool()> write);
    bool writeClockRecordAt(int code, double clockTime, double upTime, const QByteArray &bytes);
    bool writeStateRecordAt(int code, double clockTime, double upTime);
    // The file's path as this session names it (it may have been moved since it was opened).
    QString pathOf(const Tvl::Decode::FileWriterTvl &writer) const;
    bool openRaw(const QString &path, double now, const LogSessionOpenParams &params);
    bool openResult(const QString &path, double now, const LogSessionOpenParams &params);
    static void extendTimes(Tvl::Decode::TvlFileHeader &header, double time);
    void keepSyncFailure(const Tvl::Decode::FileWriterTvl &writer);
    // Waits for the files' worker syncs and keeps a refusal among their results.
    void takeSyncResults();
    bool syncEach(bool (Tvl::Decode::FileWriterTvl::*syncOf)());
    // False, with the loss kept, while the writer holds the limit of what waits for the disk.
    bool takesRecords(const Tvl::Decode::FileWriterTvl &writer);

    unsigned int m_remoteSystemId = 0;
    unsigned int m_sequenceNumber = 0;
    unsigned int m_splitIndex = 0;
    quint64 m_recordingNumber = 0;
    QString m_rawPath;
    Tvl::Decode::FileWriterTvl m_rawWriter;
    QString m_resultPath;
    Tvl::Decode::FileWriterTvl m_resultWriter;
    Tvl::Decode::TvlFileHeader m_rawHeader;
    Tvl::Decode::TvlFileHeader m_resultHeader;
    QString m_lastError;
    QString m_writeFailure;
    bool m_failureTold = false;
    bool m_slowSyncTold = false;
    bool m_runOutEnded = false;
    qint64 m_backlogLimit = defaultBacklogLimit;
    qint64 m_refusedRecords = 0;
    int m_closingSyncs = 0;
    bool m_finishing = false;
    std::shared_ptr<QLockFile> m_lock;
    QString m_lockPath;
    std::shared_ptr<HeldLocks> m_heldLocks;
    // Locks of this process's closing sessions the open may share, with their paths.
    std::vector<std::pair<std::shared_ptr<QLockFile>, QString>> m_lockCandidates;
    QString m_movedAside;
    std::unique_ptr<Opening> m_opening;
    // The writes that came while opening, in order, and their bytes.
    std::vector<std::function<bool()>> m_waiting;
    qint64 m_waitingBytes = 0;
    qint64 m_waitingRawBytes = 0;
    qint64 m_waitingResultBytes = 0;
};

using LogSession_Ptr = std::shared_ptr<LogSession>;
