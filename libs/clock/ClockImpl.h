#pragma once

#include <QReadWriteLock>
#include <QtGlobal>

#include <utility>

// The one clock of the process: the operating system's UTC time, or a time
// synchronised to an outside reference at a performance-counter reading and
// carried on by the counter. All times are seconds since 1970-01-01 UTC;
// seconds since start-up count from the performance counter's own origin, so
// they agree between processes.
//
// Fetch the library's instance with GetClockImplementation; every thread may
// read it, the clock handling sets and ends the synchronisation.
class ClockImpl
{
public:
    ClockImpl();
    ~ClockImpl();

    ClockImpl(const ClockImpl &) = delete;
    ClockImpl &operator=(const ClockImpl &) = delete;

    bool isSyncActive();
    double getAccuracy();
    // Seconds from the synchronisation's counter reading to now.
    double getAgeOfLastSync();
    double getCurrentTime();
    // (clock time, seconds since start-up) of one counter reading.
    std::pair<double, double> getCurrentTimeAndSecSinceStartup();
    double getCurrentSecSinceStartup();
    // Clock time of a moment given in seconds since start-up; the fallback
    // while no synchronisation is in force.
    double getTimeFromSecSinceStartup(double secSinceStartup, double fallbackTime);
    // Returns the jump against the previous synchronisation at that reading
    // (0 for a first one). A time of 0 leaves the clock on system time.
    double setClock(qint64 counter, double time, double accuracy);
    void restoreToSystemClock();

private:
    // Time of the synchronisation at that counter reading; needs the lock.
    double syncedTimeAt(qint64 counter) const;

    QReadWriteLock m_lock;
    qint64 m_syncCounter = 0;
    double m_syncTime = 0.0;
    double m_accuracy = 0.0;
};

// The library's single instance, alive while the library is loaded.
ClockImpl *GetClockImplementation();
