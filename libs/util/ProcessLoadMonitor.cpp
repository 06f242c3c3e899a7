#include "util/ProcessLoadMonitor.h"

#include "util/MemoryInfo.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QThread>

#include <algorithm>
#include <chrono>

#ifdef Q_OS_UNIX
#include <time.h>
#include <unistd.h>
#endif

namespace Tvl::Util {

namespace {

constexpr double bytesPerMegabyte = 1048576.0;
constexpr quint64 unitsPerSecond = 10000000; // 100-ns units

double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

quint64 wallTime()
{
#ifdef Q_OS_UNIX
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return quint64(now.tv_sec) * unitsPerSecond + quint64(now.tv_nsec) / 100;
#else
    return quint64(secondsNow() * double(unitsPerSecond));
#endif
}

quint64 ticksToUnits(quint64 ticks)
{
#ifdef Q_OS_UNIX
    static const quint64 ticksPerSecond = quint64(std::max(1L, ::sysconf(_SC_CLK_TCK)));
#else
    static const quint64 ticksPerSecond = 100;
#endif
    return ticks * (unitsPerSecond / ticksPerSecond);
}

QByteArray readProcFile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Kernel and user time of this process from /proc/self/stat (fields 15 and 14, counted after
// the command name, which may itself hold blanks and parentheses).
void processTimes(quint64 &kernel, quint64 &user)
{
    kernel = 0;
    user = 0;
    const QByteArray stat = readProcFile("/proc/self/stat");
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name: state is field 3, utime field 14, stime field 15.
    if (fields.size() < 13)
        return;
    user = ticksToUnits(fields.at(11).toULongLong());
    kernel = ticksToUnits(fields.at(12).toULongLong());
}

} // namespace

ProcessLoadMonitor::ProcessLoadMonitor()
    : m_processorCount(std::max(1, QThread::idealThreadCount()))
    , m_lastWallTime(wallTime())
    , m_lastSampleTime(secondsNow())
{
    processTimes(m_lastProcessKernel, m_lastProcessUser);
    systemTimes(m_lastSystemIdle, m_lastSystemKernel, m_lastSystemUser);
}

LoadSample ProcessLoadMonitor::sample()
{
    const double now = secondsNow();
    if (now - m_lastSampleTime < 1.0)
        return m_cachedSample;
    m_lastSampleTime = now;
    LoadSample fresh;
    fresh.processCpuPercent = processCpuPercent();
    fresh.systemCpuPercent = systemCpuPercent();
    fresh.privateMegabytes = double(memoryInfo().privateBytes) / bytesPerMegabyte;
    m_cachedSample = fresh;
    return fresh;
}

double ProcessLoadMonitor::processCpuPercent()
{
    const quint64 wall = wallTime();
    quint64 kernel = 0;
    quint64 user = 0;
    processTimes(kernel, user);
    const double used = double(kernel - m_lastProcessKernel) + double(user - m_lastProcessUser);
    const double elapsed = double(wall - m_lastWallTime);
    m_lastWallTime = wall;
    m_lastProcessKernel = kernel;
    m_lastProcessUser = user;
    return elapsed > 0.0 ? used * 100.0 / elapsed / m_processorCount : 0.0;
}

double ProcessLoadMonitor::systemCpuPercent()
{
    quint64 idleTime = 0;
    quint64 kernelTime = 0;
    quint64 userTime = 0;
    systemTimes(idleTime, kernelTime, userTime);
    const double idle = double(idleTime - m_lastSystemIdle);
    const double busy
        = double(userTime - m_lastSystemUser) + (double(kernelTime - m_lastSystemKernel) - idle);
    m_lastSystemIdle = idleTime;
    m_lastSystemKernel = kernelTime;
    m_lastSystemUser = userTime;
    return busy + idle > 0.0 ? busy * 100.0 / (busy + idle) : 0.0;
}

void ProcessLoadMonitor::systemTimes(quint64 &idle, quint64 &kernel, quint64 &user)
{
    idle = 0;
    kernel = 0;
    user = 0;
    // "cpu  user nice system idle iowait irq softirq steal ..." in ticks, all processors.
    const QByteArray stat = readProcFile("/proc/stat");
    const QByteArray line = stat.left(stat.indexOf('\n'));
    if (!line.startsWith("cpu "))
        return;
    const QList<QByteArray> f = line.mid(4).simplified().split(' ');
    if (f.size() < 7)
        return;
    const auto field = [&f](int i) { return ticksToUnits(f.value(i).toULongLong()); };
    user = field(0) + field(1);
    idle = field(3) + field(4);
    kernel = field(2) + field(5) + field(6) + idle;
}

} // namespace Tvl::Util
