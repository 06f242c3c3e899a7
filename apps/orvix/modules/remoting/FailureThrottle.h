#pragma once

#include <QHash>
#include <QString>

namespace Remoting {

// Slows down a peer address that keeps failing the link handshake: a few failures are free,
// then each further one doubles the time during which that address is refused outright.
class FailureThrottle
{
public:
    static constexpr int FreeFailures = 3;
    static constexpr double FirstPauseSeconds = 2.0;
    static constexpr double LongestPauseSeconds = 60.0;
    // Addresses quiet this long are forgotten.
    static constexpr double MemorySeconds = 600.0;
    static constexpr int MostAddresses = 1024;

    // Times are seconds of any steady clock.
    bool admits(const QString &address, double now) const;
    // Seconds until the address is admitted again; 0 when it is.
    double pauseLeft(const QString &address, double now) const;
    void failed(const QString &address, double now);
    void succeeded(const QString &address);

private:
    struct Entry
    {
        int failures = 0;
        double lastFailure = 0.0;
        double refusedUntil = 0.0;
    };
    void forgetOld(double now);

    QHash<QString, Entry> m_entries;
};

} // namespace Remoting
