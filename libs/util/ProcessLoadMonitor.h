#pragma once

#include "util/LoadSample.h"

#include <QtGlobal>

namespace Tvl::Util {

// The processor load of the system and of this process and the process's private memory,
// measured at most once a second. One thread only.
class ProcessLoadMonitor
{
public:
    ProcessLoadMonitor();

    // Within a second of the last measurement its figures again; zeros in the first second.
    LoadSample sample();
    // Share of the whole machine's processor capacity used by this process since the last call.
    double processCpuPercent();
    // Share of all processors busy since the last call.
    double systemCpuPercent();
    // The system's idle, kernel and user times in 100-ns units; the kernel time includes the
    // idle time.
    static void systemTimes(quint64 &idle, quint64 &kernel, quint64 &user);

private:
    int m_processorCount = 1;
    quint64 m_lastWallTime = 0;
    quint64 m_lastProcessKernel = 0;
    quint64 m_lastProcessUser = 0;
    quint64 m_lastSystemIdle = 0;
    quint64 m_lastSystemKernel = 0;
    quint64 m_lastSystemUser = 0;
    double m_lastSampleTime = 0.0;
    LoadSample m_cachedSample;
};

} // namespace Tvl::Util
