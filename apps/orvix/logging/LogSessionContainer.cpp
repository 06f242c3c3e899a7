#include "logging/LogSessionContainer.h"

#include "data/results/FixResult.h"

#include <QTimer>

#include <algorithm>

LogSessionContainer::LogSessionContainer(QObject *parent, int runOutMs, qint64 backlogLimit)
    : QObject(parent)
    , m_runOutMs(runOutMs)
    , m_backlogLimit(backlogLimit)
    , m_syncTimer(new QTimer(this))
{
    connect(m_syncTimer, &QTimer::timeout, this, &LogSessionContainer::syncSessions);
    m_syncTimer->start(syncIntervalMs);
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
    for (const auto &session : sessions) {
        const QString rawPath = session->rawPath();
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
    // A file recorded again at the path of one still closing: the lock there marks both.
    for (const auto &closing : m_closing)
        if (closing->rawPath() == params.rawPath)
            session->shareLockWith(*closing);
    if (!session->open(params)) {
        m_lastError = session->lastError();
        return false;
    }
    m_current = std::move(session);
    return true;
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
    const QString rawPath = session->rawPath();
    // In steps, so that a slow or refusing disk never holds this thread: the last records and the
    // headers reach the disk in the files' workers, looked at every finishPollMs.
    if (!session->finishStep()) {
        scheduleFinish(session, finishPollMs);
        return;
    }
    m_closing.erase(it);
    // The closing sync is the last word on what reached the disk.
    tellFailure(session, rawPath);
    emit fileClosed(rawPath);
}

void LogSessionContainer::keepLocksFresh(qint64 freshMs)
{
    // A file still closing is recorded until it is finished, for every reader.
    if (m_current)
        m_current->keepLockFresh(freshMs);
    for (const auto &session : m_closing)
        session->keepLockFresh(freshMs);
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
