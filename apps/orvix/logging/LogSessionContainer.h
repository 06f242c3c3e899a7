#pragma once

#include "logging/DiskChores.h"
#include "logging/HeldLocks.h"
#include "logging/LogSession.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <list>

// The session being recorded and the sessions still closing. A closed session keeps its
// files open for the run-out (3000 ms), so that late packets and the end-of-line fix still
// reach it, and is then finished. Lives in the logger's thread; its timers run there.
//
// Every second the open sessions' files are synced, from a timer of that thread and not in the
// path of a packet, so that a disk that goes away loses no more than that second. The syncs run
// in each file's own worker: a slow disk holds neither the packets nor the status. A sync still
// running at the next second is left to end; the disk is then slower than the data, and once
// a file holds the backlog limit unsynced it takes no more records until the disk catches up.
// A file that no sync can make whole again is reported, so that the recording leaves it.
// A closing session's last records and headers go to the disk in its files' workers too, and its
// recording lock is stamped until it is finished.
//
// A new session's files are made in a thread of their own: open() waits for that a short while
// (openWaitMs) and otherwise returns with the session opening, its records waiting in memory; the
// end of it is looked at every finishPollMs and told by opened() or openRefused(), and an open
// that takes longer than openSlowMs by openSlow(). Lock stamps and the clearing of locks left
// behind run in the chores' thread: none of this holds the owner's thread on a disk that hangs.
class LogSessionContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultRunOutMs = 3000;
    static constexpr int syncIntervalMs = 1000;
    // After its run-out a closing session is finished in steps, each this long after the last.
    static constexpr int finishPollMs = 100;
    // How long open() waits for the files to be made before it leaves that to their thread.
    static constexpr int openWaitMs = 250;
    // An open that has run this long is told, once.
    static constexpr int openSlowMs = 2000;

    explicit LogSessionContainer(QObject *parent = nullptr, int runOutMs = defaultRunOutMs,
        qint64 backlogLimit = LogSession::defaultBacklogLimit);
    // Finishes the current and the closing sessions at once, without signals.
    ~LogSessionContainer() override;

    // A new session becomes current (a previous current one is finished) and is opened;
    // when that fails nothing is current and lastError says why. True also while the open still
    // runs in its thread (current()->isOpening()).
    bool open(const LogSessionOpenParams &params);
    // Marks the current session as the last of its recording (or not, before a split) and
    // moves it to the closing sessions.
    void closeCurrent(bool lastFile);
    // The session closed last becomes the last of its recording: a split whose next file could
    // not be made ended the recording there.
    void markLastClosedAsLastFile();

    // To-current: to the current session; then, unless skipClosing is set or toClosing is
    // clear, to every closing session. True when any write succeeded.
    bool writeRawPacket(bool toCurrent, bool skipClosing, bool toClosing, int deviceId,
        int recordType, int decoderKind, double clockTime, double secondsSinceStartup,
        const char *bytes, int byteCount);
    bool writeDataRecord(int id, int number, double time, const QByteArray &bytes);
    bool writeClockRecord(int code, const QByteArray &bytes);
    bool writeStateRecord(int code);
    bool writePingResult(const Tvl::Data::PingResult &ping);
    bool writeVehiclePosResult(const Tvl::Data::VehiclePosResult &position);
    // To the current session; without one, a fix with bit 2 (end of line) set goes to
    // every closing session.
    bool writeFixResult(const Tvl::Data::FixResult &fix);

    bool hasCurrent() const { return m_current != nullptr; }
    const LogSession_Ptr &current() const { return m_current; }
    QString currentRawPath() const;
    QString currentResultPath() const;
    qint64 currentRawSize() const;
    qint64 currentResultSize() const;
    bool hasClosing() const { return !m_closing.empty(); }
    int closingCount() const { return static_cast<int>(m_closing.size()); }
    // Why the last open failed.
    const QString &lastError() const { return m_lastError; }

    // Syncs the current and the closing sessions (the timer's work).
    void syncSessions();
    // Finishes the current and the closing sessions at once (the program's end), each failure
    // told by writeFailed() and each file by fileClosed(). Files still being made are waited for
    // at most endWaitMs in all: those its disk has not made by then are finished in a thread of
    // their own once it answers, and the records waiting for them told lost by writeFailed().
    void finishAll();
    static constexpr int endWaitMs = 1000;
    // Stamps the recording locks of the current and the closing sessions, and removes the locks
    // of finished sessions that their disk kept (it was gone at the finish and came back), in
    // the chores' thread.
    void keepLocksFresh(qint64 freshMs);
    // The chores' thread, for the owner's other calls to the disk.
    DiskChores &chores() { return m_chores; }
    // The locks of finished sessions not yet seen gone from their disk.
    QStringList leftLocks() const;

signals:
    void fileClosed(const QString &sRawFile);
    // A session lost records: a sync of its files failed, or the disk fell that far behind
    // (reason says which and why); once per session, with the number of its recording.
    void writeFailed(const QString &rawPath, const QString &reason, quint64 recordingNumber);
    // A sync of the session's files took longer than a second; once per session.
    void diskSlow(const QString &rawPath, qint64 unsyncedBytes);
    // The current session's files can no longer be made whole (told by writeFailed before): the
    // recording goes on only in a new file. Each second until that is done.
    void currentLostForGood();
    // The current session's files were made after open() had returned.
    void opened(const QString &rawPath);
    // A session's files could not be made after open() had returned (wasCurrent: it was still
    // the current one, else it had been closed meanwhile); nothing of it is on the disk.
    void openRefused(const QString &rawPath, const QString &reason, bool wasCurrent);
    // The files of a session are not made openSlowMs after open(); once per session.
    void openSlow(const QString &rawPath, qint64 ms, quint64 recordingNumber);

private:
    // Takes the ends of the opens that ended.
    void pollOpens();
    // Whether a new session at the path waits for a closing one before its files are made.
    bool waitsForClosing(const LogSession &session, const QString &rawPath, bool spelledApart) const;
    // The open ended: its moved file renamed in the session that holds it, the open told.
    void opensEnded(const LogSession_Ptr &session, bool opened);
    // The lock paths of every session that holds one; withOpening: also those an open may take.
    QStringList heldLocks(bool withOpening) const;
    void scheduleFinish(const LogSession_Ptr &session, int ms);
    void finishClosing(const LogSession_Ptr &session);
    void syncSession(const LogSession_Ptr &session);
    void tellFailure(const LogSession_Ptr &session, const QString &rawPath);

    LogSession_Ptr m_current;
    std::list<LogSession_Ptr> m_closing;
    QString m_lastError;
    int m_runOutMs;
    qint64 m_backlogLimit;
    QTimer *m_syncTimer = nullptr;
    QTimer *m_openTimer = nullptr;
    // The sessions whose open already was told slow.
    std::vector<std::weak_ptr<LogSession>> m_slowTold;
    // Whether the disk takes a waiting new file's name as that of a closing file spelled
    // otherwise, by raw path: asked in the chores' thread, answered once.
    enum Spelling
    {
        SpellingAsked,
        SpellingSame,
        SpellingOther,
    };
    QHash<QString, std::shared_ptr<std::atomic<int>>> m_spellings;
    // Shared with the chores that clear them.
    struct LeftLocks;
    std::shared_ptr<LeftLocks> m_leftLocks;
    // The locks the sessions' opens took, shared with those opens and with the chores.
    std::shared_ptr<HeldLocks> m_heldLocks;
    // Last: its thread ends before what its chores use.
    DiskChores m_chores;
};
