#include "util/ProcessUsageSampler.h"

#include <QFile>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

constexpr qint64 minimumPeriodMs = 1000;
constexpr double bytesPerMB = 1048576.0;

double residentMemoryMB()
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0.0;
    const double pages = fields.at(1).toDouble();
    return pages * double(sysconf(_SC_PAGESIZE)) / bytesPerMB;
#else
    return 0.0;
#endif
}

} // namespace

ProcessUsageSampler::ProcessUsageSampler()
{
    m_wall.start();
    m_lastCpu = std::clock();
}

ProcessUsageSampler::Usage ProcessUsageSampler::sample()
{
    const qint64 wallMs = m_wall.elapsed();
    if (m_measured && wallMs - m_lastWallMs < minimumPeriodMs)
        return m_last;

    const std::clock_t cpu = std::clock();
    const double wallSeconds = double(wallMs - m_lastWallMs) / 1000.0;
    const double cpuSeconds = double(cpu - m_lastCpu) / double(CLOCKS_PER_SEC);
    const int processors = std::max(1, QThread::idealThreadCount());
    m_last.processCpuPercent
        = wallSeconds > 0.0 ? 100.0 * cpuSeconds / wallSeconds / processors : 0.0;
    m_last.memoryMB = residentMemoryMB();

    m_lastCpu = cpu;
    m_lastWallMs = wallMs;
    m_measured = true;
    return m_last;
}

} // namespace Tvl::Util
