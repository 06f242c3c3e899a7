#pragma once

#include "logging/LogSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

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
class LogSessionContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultRunOutMs = 3000;
    static constexpr int syncIntervalMs = 1000;
    // After its run-out a closing session is finished in steps, each this long after the last.
    static constexpr int finishPollMs = 100;

    explicit LogSessionContainer(QObject *parent = nullptr, int runOutMs = defaultRunOutMs,
        qint64 backlogLimit = LogSession::defaultBacklogLimit);
    // Finishes the current and the closing sessions at once, without signals.
    ~LogSessionContainer() override;

    // A new session becomes current (a previous current one is finished) and is opened;
    // when that fails nothing is current and lastError says why.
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
    // told by writeFailed() and each file by fileClosed().
    void finishAll();
    // Stamps the recording locks of the current and the closing sessions.
    void keepLocksFresh(qint64 freshMs);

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

private:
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
};
