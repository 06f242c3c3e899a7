#include "logging/LogSessionContainer.h"

#include "data/results/FixResult.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

struct LogSessionContainer::LeftLocks
{
    std::mutex mutex;
    QStringList paths;
};

namespace {

// Whether the path names nothing on its disk: false also while the disk does not answer (a
// pulled stick answers ENOTCONN), so that a lock is looked at again once it is back.
bool surelyGone(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status
    { };
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT;
#else
    return !QFileInfo::exists(path);
#endif
}

// The file at a lock's path as it is now: its device, inode and lines; empty while unreadable.
QByteArray lockIdentity(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray identity;
#ifdef Q_OS_UNIX
    struct stat status
    { };
    if (::fstat(file.handle(), &status) != 0)
        return QByteArray();
    identity = QByteArray::number(quint64(status.st_dev)) + ':'
        + QByteArray::number(quint64(status.st_ino)) + '\n';
#endif
    const QByteArray lines = file.readAll();
    return file.error() == QFileDevice::NoError ? identity + lines : QByteArray();
}

// Removes each lock of this process that no session holds under a name the disk may take as the
// same; keeps those it could not judge or remove for the next time. Judged and removed under the
// guard the opens take their locks under, against the locks held then (a recording may have
// started at the path since the chore was asked for), and only the very file that was judged.
void clearLeftLocks(QStringList &paths, const QStringList &held, HeldLocks &live)
{
    QStringList kept;
    for (const QString &path : paths) {
        const bool holdsIt = std::any_of(held.begin(), held.end(),
            [&path](const QString &lock) { return lock.compare(path, Qt::CaseInsensitive) == 0; });
        if (holdsIt) {
            kept << path;
            continue;
        }
        std::lock_guard<std::mutex> guard(live.guard());
        if (live.holds(path)) {
            kept << path;
            continue;
        }
        if (surelyGone(path))
            continue;
        const QByteArray judged = lockIdentity(path);
        QLockFile lock(path);
        qint64 pid = 0;
        QString host;
        QString application;
        if (judged.isEmpty() || !lock.getLockInfo(&pid, &host, &application)) {
            kept << path;
            continue;
        }
        // Another program's, or one taken since: not this one's to remove.
        if (pid != QCoreApplication::applicationPid() || host != QSysInfo::machineHostName())
            continue;
        if (lockIdentity(path) != judged || !lock.removeStaleLockFile())
            kept << path;
    }
    paths = kept;
}

// Two paths that a case-insensitive disk may take as one file, not spelled the same.
bool aliases(const QString &path, const QString &other)
{
    return path != other && path.compare(other, Qt::CaseInsensitive) == 0;
}

// Whether the disk finds a file at the path under another spelling only (a disk that ignores
// case, with a closing file of that name there): same, other, or not known while it does not
// answer. A name it does not find, or finds spelled as asked, is a file of its own.
int spellingOnDisk(const QString &path, int same, int other, int unknown)
{
#ifdef Q_OS_UNIX
    struct stat status
    { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? other : unknown;
#else
    if (!QFileInfo::exists(path))
        return other;
#endif
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        return unknown;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return names.contains(info.fileName(), Qt::CaseSensitive) ? other : same;
}

} // namespace

LogSessionContainer::LogSessionContainer(QObject *parent, int runOutMs, qint64 backlogLimit)
    : QObject(parent)
    , m_runOutMs(runOutMs)
    , m_backlogLimit(backlogLimit)
    , m_syncTimer(new QTimer(this))
    , m_openTimer(new QTimer(this))
    , m_leftLocks(std::make_shared<LeftLocks>())
    , m_heldLocks(std::make_shared<HeldLocks>())
{
    connect(m_syncTimer, &QTimer::timeout, this, &LogSessionContainer::syncSessions);
    m_syncTimer->start(syncIntervalMs);
    m_openTimer->setInterval(finishPollMs);
    connect(m_openTimer, &QTimer::timeout, this, &LogSessionContainer::pollOpens);
}

void LogSessionContainer::syncSessions()
{
    if (m_current)
        syncSession(m_current);
    for (const auto &session : m_closing)
        if (!session->isFinishing())
            syncSession(session);
    // After the loops: the receiver moves the current session to the closing ones.
    if (m_current && m_current->lostForGood())
        emit currentLostForGood();
}

void LogSessionContainer::syncSession(const LogSession_Ptr &session)
{
    // The last second's sync still running: the disk takes less than the data for now.
    if (session->takeUntoldSlowSync())
        emit diskSlow(session->rawPath(), session->unsyncedBytes());
    session->startSync();
    tellFailure(session, session->rawPath());
}

void LogSessionContainer::tellFailure(const LogSession_Ptr &session, const QString &rawPath)
{
    if (session->takeUntoldFailure())
        emit writeFailed(rawPath, session->writeFailure(), session->recordingNumber());
}

LogSessionContainer::~LogSessionContainer()
{
    finishAll();
}

void LogSessionContainer::finishAll()
{
    // At once, the disk's refusal told as at any other finish: the program ends, and a loss
    // found now would otherwise go without a word.
    std::list<LogSession_Ptr> sessions;
    sessions.swap(m_closing);
    if (m_current)
        sessions.push_front(std::move(m_current));
    m_current.reset();
    QElapsedTimer since;
    since.start();
    for (const auto &session : sessions) {
        const QString rawPath = session->rawPath();
        if (session->isOpening()) {
            session->startOpen();
            const qint64 leftMs = std::max<qint64>(0, endWaitMs - since.elapsed());
            if (!session->waitForOpen(static_cast<int>(leftMs))) {
                // Held by its disk: the end goes on, and the session ends with the thread.
                const QString loss = session->unmadeLoss();
                const quint64 recordingNumber = session->recordingNumber();
                std::thread([session] { session->finish(); }).detach();
                if (!loss.isEmpty())
                    emit writeFailed(rawPath, loss, recordingNumber);
                continue;
            }
        }
        session->finish();
        tellFailure(session, rawPath);
        emit fileClosed(rawPath);
    }
}

bool LogSessionContainer::open(const LogSessionOpenParams &params)
{
    m_current.reset();
    m_lastError.clear();
    auto session = std::make_shared<LogSession>();
    session->setBacklogLimit(m_backlogLimit);
    session->setHeldLocks(m_heldLocks);
    // A FUSE disk that takes two spellings as one name (exFAT) still calls a file open under the
    // one by that path: a new file made under the other would take a closing file's last calls
    // (its cut to length at the close). It is made once that file is finished.
    const bool waits = waitsForClosing(*session, params.rawPath, false);
    // A file recorded again at the path of one still closing: the lock there marks both. One
    // that waits shares it when it starts.
    if (!waits)
        for (const auto &closing : m_closing)
            session->shareLockWith(*closing);
    session->beginOpen(params, waits);
    if (std::any_of(m_closing.begin(), m_closing.end(), [&params](const LogSession_Ptr &closing) {
            return aliases(closing->rawPath(), params.rawPath);
        })) {
        // Only a disk that takes the two spellings as one name needs the wait.
        auto answer = std::make_shared<std::atomic<int>>(SpellingAsked);
        m_spellings.insert(params.rawPath, answer);
        m_chores.post(QStringLiteral("spelling ") + params.rawPath, [answer, path = params.rawPath] {
            answer->store(spellingOnDisk(path, SpellingSame, SpellingOther, SpellingAsked));
        });
    }
    if (waits || !session->waitForOpen(openWaitMs)) {
        m_current = std::move(session);
        m_openTimer->start();
        return true;
    }
    if (!session->completeOpen()) {
        m_lastError = session->lastError();
        return false;
    }
    m_current = std::move(session);
    opensEnded(m_current, true);
    return true;
}

bool LogSessionContainer::waitsForClosing(
    const LogSession &session, const QString &rawPath, bool spelledApart) const
{
    // One still being made at the same path: the new one would move its files aside meanwhile.
    // One under another spelling, unless the disk told the two names apart.
    return std::any_of(m_closing.begin(), m_closing.end(),
        [&session, &rawPath, spelledApart](const LogSession_Ptr &closing) {
            return closing.get() != &session
                && ((closing->isOpening() && closing->rawPath() == rawPath)
                    || (!spelledApart && aliases(closing->rawPath(), rawPath)));
        });
}

void LogSessionContainer::pollOpens()
{
    std::vector<LogSession_Ptr> sessions(m_closing.begin(), m_closing.end());
    if (m_current)
        sessions.push_back(m_current);
    bool stillOpening = false;
    for (const auto &session : sessions) {
        if (!session->isOpening())
            continue;
        if (session->openDeferred()) {
            const auto answer = m_spellings.value(session->rawPath());
            const bool spelledApart = answer && answer->load() == SpellingOther;
            if (!waitsForClosing(*session, session->rawPath(), spelledApart)) {
                m_spellings.remove(session->rawPath());
                // The files it waited for are made now: their lock is shared as at an open, not
                // one under a spelling the disk told apart from this name.
                for (const auto &closing : m_closing)
                    if (closing != session
                        && !(spelledApart && aliases(closing->rawPath(), session->rawPath())))
                        session->shareLockWith(*closing);
                session->startOpen();
            }
        }
        if (!session->openEnded()) {
            stillOpening = true;
            const bool told = std::any_of(m_slowTold.begin(), m_slowTold.end(),
                [&session](const auto &was) { return was.lock() == session; });
            if (!told && session->openingMs() >= openSlowMs) {
                m_slowTold.push_back(session);
                emit openSlow(session->rawPath(), session->openingMs(), session->recordingNumber());
            }
            continue;
        }
        const QString rawPath = session->rawPath();
        const bool wasCurrent = session == m_current;
        if (session->completeOpen()) {
            opensEnded(session, true);
            if (wasCurrent)
                emit opened(rawPath);
            continue;
        }
        if (wasCurrent)
            m_current.reset();
        m_closing.remove(session);
        emit openRefused(rawPath, session->lastError(), wasCurrent);
    }
    m_slowTold.erase(std::remove_if(m_slowTold.begin(), m_slowTold.end(),
                         [](const auto &was) { return was.expired(); }),
        m_slowTold.end());
    if (!stillOpening)
        m_openTimer->stop();
}

void LogSessionContainer::opensEnded(const LogSession_Ptr &session, bool opened)
{
    if (!opened || session->movedAside().isEmpty())
        return;
    // The file moved aside is a closing session's when it sat at this path, or at a spelling the
    // disk takes as this one (the two share the lock).
    const QString lock = session->lockPath();
    LogSession_Ptr holder;
    for (const auto &closing : m_closing) {
        if (closing->isOpening() || closing->rawPath().isEmpty())
            continue;
        if (closing->rawPath() == session->rawPath()) {
            holder = closing;
            break;
        }
        if (!lock.isEmpty() && closing->lockPath() == lock
            && LogSession::lockPathFor(closing->rawPath()) == lock)
            holder = closing;
    }
    if (holder)
        holder->takeMovedPath(session->movedAside());
}

QStringList LogSessionContainer::heldLocks(bool withOpening) const
{
    QStringList held;
    const auto add = [&held, withOpening](const LogSession_Ptr &session) {
        const QString lock = !session->isOpening() ? session->lockPath()
            : withOpening                          ? LogSession::lockPathFor(session->rawPath())
                                                   : QString();
        if (!lock.isEmpty() && !held.contains(lock))
            held << lock;
    };
    if (m_current)
        add(m_current);
    for (const auto &session : m_closing)
        add(session);
    return held;
}

QStringList LogSessionContainer::leftLocks() const
{
    std::lock_guard<std::mutex> lock(m_leftLocks->mutex);
    return m_leftLocks->paths;
}

void LogSessionContainer::closeCurrent(bool lastFile)
{
    if (!m_current)
        return;
    m_current->setLastFile(lastFile);
    scheduleFinish(m_current, m_runOutMs);
    m_closing.push_back(std::move(m_current));
    m_current.reset();
}

void LogSessionContainer::markLastClosedAsLastFile()
{
    if (!m_closing.empty())
        m_closing.back()->setLastFile(true);
}

void LogSessionContainer::scheduleFinish(const LogSession_Ptr &session, int ms)
{
    // The session itself, not its path: a file recorded again at that path may close meanwhile.
    const std::weak_ptr<LogSession> closing = session;
    QTimer::singleShot(ms, this, [this, closing] { finishClosing(closing.lock()); });
}

void LogSessionContainer::finishClosing(const LogSession_Ptr &session)
{
    const auto it = std::find(m_closing.begin(), m_closing.end(), session);
    if (!session || it == m_closing.end())
        return;
    // The split's next file still being made: whether this one is the recording's last waits for
    // that open, and so does its header.
    const bool nextOpening = m_current && m_current->isOpening() && !m_current->openDeferred()
        && session == m_closing.back();
    if (session->isOpening() || (nextOpening && !session->isFinishing())) {
        session->endRunOut();
        scheduleFinish(session, finishPollMs);
        return;
    }
    const QString rawPath = session->rawPath();
    const QString lock = session->lockPath();
    // In steps, so that a slow or refusing disk never holds this thread: the last records and the
    // headers reach the disk in the files' workers, looked at every finishPollMs.
    if (!session->finishStep()) {
        scheduleFinish(session, finishPollMs);
        return;
    }
    m_closing.erase(it);
    // Its disk may have kept the lock (it was gone at the release): cleared once it is back.
    if (!lock.isEmpty()) {
        std::lock_guard<std::mutex> held(m_leftLocks->mutex);
        if (!m_leftLocks->paths.contains(lock))
            m_leftLocks->paths << lock;
    }
    // The closing sync is the last word on what reached the disk.
    tellFailure(session, rawPath);
    emit fileClosed(rawPath);
}

void LogSessionContainer::keepLocksFresh(qint64 freshMs)
{
    // A file still closing is recorded until it is finished, for every reader.
    const QStringList held = heldLocks(false);
    m_chores.post(QStringLiteral("stamps"), [held, freshMs] {
        for (const QString &lock : held)
            LogSession::stampLock(lock, freshMs);
    });
    if (leftLocks().isEmpty())
        return;
    m_chores.post(QStringLiteral("left locks"),
        [left = m_leftLocks, live = m_heldLocks, held = heldLocks(true)] {
            QStringList paths;
            {
                std::lock_guard<std::mutex> lock(left->mutex);
                paths = left->paths;
            }
            const QStringList before = paths;
            clearLeftLocks(paths, held, *live);
            std::lock_guard<std::mutex> lock(left->mutex);
            // Those added meanwhile stay.
            for (const QString &path : before)
                if (!paths.contains(path))
                    left->paths.removeAll(path);
        });
}

bool LogSessionContainer::writeRawPacket(bool toCurrent, bool skipClosing, bool toClosing,
    int deviceId, int recordType, int decoderKind, double clockTime, double secondsSinceStartup,
    const char *bytes, int byteCount)
{
    bool written = false;
    if (toCurrent && m_current)
        written = m_current->writeRawPacket(
            deviceId, recordType, decoderKind, clockTime, secondsSinceStartup, bytes, byteCount);
    if (m_closing.empty() || skipClosing || !toClosing)
        return written;
    for (const auto &session : m_closing)
        written = session->writeRawPacket(deviceId, recordType, decoderKind, clockTime,
                      secondsSinceStartup, bytes, byteCount)
            || written;
    return written;
}

bool LogSessionContainer::writeDataRecord(int id, int number, double time, const QByteArray &bytes)
{
    return m_current && m_current->writeCompressedRecord(id, number, time, bytes);
}

bool LogSessionContainer::writeClockRecord(int code, const QByteArray &bytes)
{
    return m_current && m_current->writeClockRecord(code, bytes);
}

bool LogSessionContainer::writeStateRecord(int code)
{
    return m_current && m_current->writeStateRecord(code);
}

bool LogSessionContainer::writePingResult(const Tvl::Data::PingResult &ping)
{
    return m_current && m_current->writePingResult(ping);
}

bool LogSessionContainer::writeVehiclePosResult(const Tvl::Data::VehiclePosResult &position)
{
    return m_current && m_current->writeVehiclePosResult(position);
}

bool LogSessionContainer::writeFixResult(const Tvl::Data::FixResult &fix)
{
    if (m_current)
        return m_current->writeResultRecord(fix);
    if ((fix.fixFlags & Tvl::Data::FixResult::FlagEndOfLine) == 0)
        return false;
    bool written = false;
    for (const auto &session : m_closing)
        written = session->writeResultRecord(fix) || written;
    return written;
}

QString LogSessionContainer::currentRawPath() const
{
    return m_current ? m_current->rawPath() : QString();
}

QString LogSessionContainer::currentResultPath() const
{
    return m_current ? m_current->resultPath() : QString();
}

qint64 LogSessionContainer::currentRawSize() const
{
    return m_current ? m_current->rawSize() : 0;
}

qint64 LogSessionContainer::currentResultSize() const
{
    return m_current ? m_current->resultSize() : 0;
}
