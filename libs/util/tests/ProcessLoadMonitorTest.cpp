#include "util/ProcessLoadMonitor.h"
#include "util/MemoryInfo.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

using Tvl::Util::LoadSample;
using Tvl::Util::ProcessLoadMonitor;

namespace {

bool sameSample(const LoadSample &a, const LoadSample &b)
{
    return a.systemCpuPercent == b.systemCpuPercent && a.processCpuPercent == b.processCpuPercent
        && a.privateMegabytes == b.privateMegabytes;
}

// What ps says of one thread of this process: its processor time over the thread's life, 100
// for a whole processor.
double psThreadCpuPercent(long threadId)
{
    QProcess ps;
    ps.start("ps",
        { "-L", "-o", "tid=,%cpu=", "-p", QString::number(QCoreApplication::applicationPid()) });
    if (!ps.waitForFinished(30000))
        return -1.0;
    for (const QString &line : QString::fromLatin1(ps.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() == 2 && fields.at(0).toLong() == threadId)
            return fields.at(1).toDouble();
    }
    return -1.0;
}

double threadCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

TEST(ProcessLoadMonitorTest, SamplesWithinASecondAreIdentical)
{
    ProcessLoadMonitor monitor;
    // The first second after construction gives zeros.
    const LoadSample first = monitor.sample();
    EXPECT_TRUE(sameSample(first, LoadSample()));
    const LoadSample second = monitor.sample();
    EXPECT_TRUE(sameSample(first, second));
}

// One thread busy for the whole measured interval; ps gives that thread's own share of one
// processor over the same interval, its life.
TEST(ProcessLoadMonitorTest, OneBusyProcessorReadsAsItsShareOfAll)
{
    const int processors = QThread::idealThreadCount();
    std::mutex mutex;
    std::condition_variable changed;
    bool busyDone = false;
    bool measured = false;
    long busyThreadId = 0;

    ProcessLoadMonitor monitor;
    std::thread busy([&] {
        const long id = long(::syscall(SYS_gettid));
        // Busy until the thread itself has used 2.5 s of processor time.
        volatile unsigned long counter = 0;
        while (threadCpuSeconds() < 2.5)
            counter = counter + 1;
        std::unique_lock<std::mutex> lock(mutex);
        busyThreadId = id;
        busyDone = true;
        changed.notify_all();
        // Alive until ps has seen it.
        changed.wait(lock, [&] { return measured; });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return busyDone; });
    }
    const LoadSample sample = monitor.sample();
    const double reference = psThreadCpuPercent(busyThreadId);
    {
        std::lock_guard<std::mutex> lock(mutex);
        measured = true;
    }
    changed.notify_all();
    busy.join();

    ASSERT_GE(reference, 0.0);
    EXPECT_NEAR(sample.processCpuPercent, reference / processors, 5.0);
    EXPECT_NEAR(sample.processCpuPercent, 100.0 / processors, 5.0);
    EXPECT_GE(sample.systemCpuPercent, sample.processCpuPercent - 5.0);
    EXPECT_LE(sample.systemCpuPercent, 100.0);
    EXPECT_GT(sample.privateMegabytes, 0.0);
}
TEST(ProcessLoadMonitorTest, MemoryFiguresAreConsistent)
{
    const Tvl::Util::MemoryInfo info = Tvl::Util::memoryInfo();
    EXPECT_GT(info.totalPhysical, 0u);
    EXPECT_LE(info.usedPhysical, info.totalPhysical);
    EXPECT_LE(info.usedPageFile, info.totalPageFile);
    EXPECT_GT(info.workingSet, 0u);
    EXPECT_GT(info.privateBytes, 0u);
    EXPECT_LE(info.privateBytes, info.workingSet);
}
