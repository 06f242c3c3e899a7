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
    if (m_current)
        m_current->finish();
    for (const auto &session : m_closing)
        session->finish();
}

bool LogSessionContainer::open(const LogSessionOpenParams &params)
{
    m_current.reset();
    m_lastError.clear();
    auto session = std::make_shared<LogSession>();
    session->setBacklogLimit(m_backlogLimit);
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
    const QString rawPath = m_current->rawPath();
    QTimer::singleShot(m_runOutMs, this, [this, rawPath] { finishClosing(rawPath); });
    m_closing.push_back(std::move(m_current));
    m_current.reset();
}

void LogSessionContainer::markLastClosedAsLastFile()
{
    if (!m_closing.empty())
        m_closing.back()->setLastFile(true);
}

void LogSessionContainer::finishClosing(const QString &rawPath)
{
    const auto it = std::find_if(m_closing.begin(), m_closing.end(),
        [&rawPath](const LogSession_Ptr &session) { return session->rawPath() == rawPath; });
    if (it == m_closing.end())
        return;
    const LogSession_Ptr session = *it;
    // Behind a slow disk the files are finished once their syncs have put the records there, so
    // that the close's own sync holds this thread no longer than a last few records take.
    // A disk that refuses the syncs gets no more waiting; one only behind does, also after the bound.
    session->endRunOut();
    if (!session->syncFailing() && !session->lostForGood()
        && (session->syncRunning() || session->unsyncedBytes() > finishedUnsyncedBytes)) {
        if (!session->syncRunning()) {
            session->startSync();
            tellFailure(session, rawPath);
        }
        QTimer::singleShot(finishPollMs, this, [this, rawPath] { finishClosing(rawPath); });
        return;
    }
    session->finish();
    m_closing.erase(it);
    // The closing sync is the last word on what reached the disk.
    tellFailure(session, rawPath);
    emit fileClosed(rawPath);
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
