#include "acquisition/timing/QSynchronizedTimer.h"

#include "acquisition/timing/ClockAccess.h"
#include "acquisition/timing/TimerSchedule.h"

#include <QTimer>

#include <cmath>
#include <limits>

namespace Tvl::OrvixShared {

namespace {

constexpr double deviationWindowSeconds = 5.0;
// A mean deviation beyond this, over ticks spanning more than the time below,
// counts as persistent.
constexpr double persistentDeviationMs = 3.0;
constexpr double persistentSpanSeconds = 3.0;

qint32 absoluteInterval(qint32 intervalMs)
{
    if (intervalMs == std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::max();
    return intervalMs < 0 ? -intervalMs : intervalMs;
}

} // namespace

QSynchronizedTimer::QSynchronizedTimer(QObject *parent)
    : QObject(parent)
    , m_periodic(new QTimer(parent))
    , m_alignment(new QTimer(parent))
    , m_deviations(deviationWindowSeconds)
{
    m_periodic->setTimerType(Qt::PreciseTimer);
    m_alignment->setTimerType(Qt::PreciseTimer);
    m_alignment->setSingleShot(true);
    connect(m_periodic, &QTimer::timeout, this, &QSynchronizedTimer::onTick);
    connect(m_alignment, &QTimer::timeout, this, &QSynchronizedTimer::onAligned);
}

QSynchronizedTimer::~QSynchronizedTimer()
{
    stop();
    delete m_periodic.data();
    delete m_alignment.data();
}

void QSynchronizedTimer::setInterval(qint32 intervalMs, qint32 offsetMs)
{
    const qint32 interval = absoluteInterval(intervalMs);
    if (m_periodic)
        m_periodic->setInterval(interval);
    m_offset = offsetMs < interval ? offsetMs : 0;
    // A zero interval would fire on every pass of the event loop.
    if (interval == 0)
        stop();
}

qint32 QSynchronizedTimer::interval() const
{
    return m_periodic ? m_periodic->interval() : 0;
}

void QSynchronizedTimer::start(qint32 intervalMs, qint32 offsetMs)
{
    setInterval(intervalMs, offsetMs);
    start();
}

void QSynchronizedTimer::start()
{
    stop();
    if (interval() <= 0)
        return;
    alignAt(schedule().wait);
}

void QSynchronizedTimer::stop()
{
    if (m_alignment)
        m_alignment->stop();
    if (m_periodic)
        m_periodic->stop();
}

bool QSynchronizedTimer::isActive() const
{
    return (m_alignment && m_alignment->isActive()) || (m_periodic && m_periodic->isActive());
}

TimerSchedule QSynchronizedTimer::schedule() const
{
    return TimerSchedule::at(currentClockTime(), interval(), m_offset);
}

void QSynchronizedTimer::alignAt(qint32 waitMs)
{
    if (m_alignment)
        m_alignment->start(waitMs);
}

void QSynchronizedTimer::onAligned()
{
    m_deviations.clear();
    if (m_periodic)
        m_periodic->start();
    emit timeout();
}

void QSynchronizedTimer::onTick()
{
    const TimerSchedule now = schedule();
    emit timeout();
    // A receiver that stopped or restarted the timer has the last word.
    if (!m_periodic || !m_periodic->isActive())
        return;

    m_deviations.add(now.deviation, now.now);
    if (m_deviations.span() > persistentSpanSeconds
        && std::fabs(m_deviations.mean()) > persistentDeviationMs) {
        stop();
        alignAt(now.wait);
    }
}

} // namespace Tvl::OrvixShared
