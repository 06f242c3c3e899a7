#pragma once

#include <QElapsedTimer>

#include <ctime>

namespace Tvl::Util {

// The program's CPU use and memory, measured at most once a second.
class ProcessUsageSampler
{
public:
    struct Usage
    {
        double processCpuPercent = 0.0; // of all processors
        double memoryMB = 0.0; // bytes / 2^20
    };

    ProcessUsageSampler();

    // A call within 1 s of the last measurement returns its values.
    Usage sample();

private:
    QElapsedTimer m_wall;
    std::clock_t m_lastCpu = 0;
    qint64 m_lastWallMs = 0;
    bool m_measured = false;
    Usage m_last;
};

} // namespace Tvl::Util
