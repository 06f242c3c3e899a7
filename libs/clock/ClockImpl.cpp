/*
 * Keeps a clock that reads the system time until setClock() ties a time to a performance-counter
 * reading, after which the time is that sync time plus the counter seconds elapsed since. The
 * three sync members change together under the write lock, and readers of them take the read lock.
 * A sync time of 0.0 doubles as the mark for "not synchronised".
 */
#include "clock/ClockImpl.h"

#include "clock/CounterSeconds.h"
#include "platform/systemclock/PerformanceCounter.h"
#include "util/TimeConversion.h"

using Tvl::Clock::counterAtSeconds;
using Tvl::Clock::counterSecondsBetween;

namespace {

// Read once when the library is loaded; defined before the instance, which
// is initialised after it.
const qint64 counterFrequency = Tvl::Platform::performanceFrequency();

// Seconds since start-up count from the counter's own origin.
constexpr qint64 startupCounter = 0;

ClockImpl theClock;

double secondsSince(qint64 earlier, qint64 later)
{
    return counterSecondsBetween(earlier, later, counterFrequency);
}

} // namespace

ClockImpl::ClockImpl()
    : m_lock(QReadWriteLock::Recursive)
{ }

ClockImpl::~ClockImpl() = default;

bool ClockImpl::isSyncActive()
{
    QReadLocker locker(&m_lock);
    return m_syncTime != 0.0;
}

double ClockImpl::getAccuracy()
{
    QReadLocker locker(&m_lock);
    return m_accuracy;
}

double ClockImpl::getAgeOfLastSync()
{
    const qint64 now = Tvl::Platform::performanceCounter();
    QReadLocker locker(&m_lock);
    // Without a synchronisation m_syncCounter is 0, so the age is then the time since start-up.
    return secondsSince(m_syncCounter, now);
}

double ClockImpl::getCurrentTime()
{
    QReadLocker locker(&m_lock);
    if (m_syncTime != 0.0)
        return syncedTimeAt(Tvl::Platform::performanceCounter());
    return Tvl::Util::currentTimeSeconds();
}

std::pair<double, double> ClockImpl::getCurrentTimeAndSecSinceStartup()
{
    QReadLocker locker(&m_lock);
    // While synchronised, both results come from this one reading and so describe the same
    // instant.
    const qint64 now = Tvl::Platform::performanceCounter();
    const double time = m_syncTime != 0.0 ? syncedTimeAt(now) : Tvl::Util::currentTimeSeconds();
    return { time, secondsSince(startupCounter, now) };
}

double ClockImpl::getCurrentSecSinceStartup()
{
    return secondsSince(startupCounter, Tvl::Platform::performanceCounter());
}

double ClockImpl::getTimeFromSecSinceStartup(double secSinceStartup, double fallbackTime)
{
    QReadLocker locker(&m_lock);
    if (m_syncTime == 0.0)
        return fallbackTime;
    return syncedTimeAt(counterAtSeconds(secSinceStartup, counterFrequency) + startupCounter);
}

double ClockImpl::setClock(qint64 counter, double time, double accuracy)
{
    QWriteLocker locker(&m_lock);
    double jump = 0.0;
    // Worked out before the members are overwritten, since it needs the old synchronisation. If
    // that was 1000.0 and two seconds have been counted since, a new time of 1002.5 gives a jump
    // of 0.5.
    if (m_syncTime != 0.0)
        jump = time - syncedTimeAt(counter);
    m_syncCounter = counter;
    m_syncTime = time;
    m_accuracy = accuracy;
    return jump;
}

void ClockImpl::restoreToSystemClock()
{
    QWriteLocker locker(&m_lock);
    m_syncCounter = 0;
    m_syncTime = 0.0;
    m_accuracy = 0.0;
}

double ClockImpl::syncedTimeAt(qint64 counter) const
{
    return m_syncTime + secondsSince(m_syncCounter, counter);
}

ClockImpl *GetClockImplementation()
{
    return &theClock;
}
