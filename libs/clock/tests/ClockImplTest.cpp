/*
 * Tests the clock against independent readings of the system time and the monotonic clock. Most
 * checks bracket a clock reading between two outside readings, so they hold however slowly the
 * test runs. Synchronisation is tried only on local ClockImpl objects; the library's shared
 * instance is merely read, and the last test starts this program a second time to compare two
 * processes.
 */
#include "clock/ClockImpl.h"

#include "platform/systemclock/PerformanceCounter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdio>
#include <ctime>

using Tvl::Platform::performanceCounter;
using Tvl::Platform::performanceFrequency;

namespace {

// Independent readings of the two time lines the clock works on.
double systemSeconds()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) * 0.001;
}

// Read directly from the operating system, so the tests also prove that the performance counter
// shares the origin of CLOCK_MONOTONIC.
double monotonicSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsOfCounter(qint64 counter)
{
    return static_cast<double>(counter) / static_cast<double>(performanceFrequency());
}

// The system clock has millisecond steps; allow for them and for slow builds.
constexpr double systemSlack = 0.05;

// The clock's reading must fall between two system readings, widened by the slack at both ends.
void expectFollowsSystemTime(ClockImpl &clock)
{
    const double before = systemSeconds();
    const double time = clock.getCurrentTime();
    const double after = systemSeconds();
    EXPECT_GE(time, before - systemSlack);
    EXPECT_LE(time, after + systemSlack);
}

} // namespace

TEST(ClockImplTest, BeforeAnySyncTheClockIsTheSystemClock)
{
    ClockImpl clock;
    EXPECT_FALSE(clock.isSyncActive());
    EXPECT_EQ(clock.getAccuracy(), 0.0);
    expectFollowsSystemTime(clock);
    // Without a synchronisation the first argument is ignored and the fallback comes back
    // unchanged, so exact equality is right.
    EXPECT_EQ(clock.getTimeFromSecSinceStartup(5.0, 1234567.891), 1234567.891);

    // No synchronisation has stored a counter reading yet, so the age runs from reading 0 and must
    // match the monotonic time.
    const double before = monotonicSeconds();
    const double age = clock.getAgeOfLastSync();
    const double after = monotonicSeconds();
    EXPECT_GE(age, before - 1e-6);
    EXPECT_LE(age, after + 1e-6);
}

TEST(ClockImplTest, SecondsSinceStartupCountFromTheCountersOrigin)
{
    ClockImpl clock;
    const double before = monotonicSeconds();
    const double seconds = clock.getCurrentSecSinceStartup();
    const double after = monotonicSeconds();
    EXPECT_GE(seconds, before - 1e-6);
    EXPECT_LE(seconds, after + 1e-6);
}

TEST(ClockImplTest, SyncReturnsTheJumpAgainstThePreviousOne)
{
    ClockImpl clock;
    const qint64 counter = performanceCounter();
    // A first synchronisation has nothing to be compared with and reports no jump.
    EXPECT_EQ(clock.setClock(counter, 1000.0, 0.01), 0.0);
    EXPECT_TRUE(clock.isSyncActive());
    EXPECT_EQ(clock.getAccuracy(), 0.01);
    // The same counter reading means no time has passed, so the jump is simply 1000.25 - 1000.0.
    EXPECT_DOUBLE_EQ(clock.setClock(counter, 1000.25, 0.02), 0.25);
    EXPECT_EQ(clock.getAccuracy(), 0.02);

    // One second of counter later the old synchronisation gives 1001.25.
    const qint64 later = counter + performanceFrequency();
    EXPECT_DOUBLE_EQ(clock.setClock(later, 1001.0, 0.02), -0.25);
}

TEST(ClockImplTest, MomentsAreConvertedOnTheSynchronisedTimeLine)
{
    ClockImpl clock;
    const qint64 counter = performanceCounter();
    const double syncTime = 1600000000.5;
    clock.setClock(counter, syncTime, 0.001);

    const double atSync = secondsOfCounter(counter);
    // One counter tick of truncation, and the double's resolution at this time.
    const double tolerance = 1e-6;
    EXPECT_NEAR(clock.getTimeFromSecSinceStartup(atSync, 0.0), syncTime, tolerance);
    // Moments before the synchronisation are converted as well; the elapsed seconds are then
    // negative.
    EXPECT_NEAR(clock.getTimeFromSecSinceStartup(atSync - 2.0, 0.0), syncTime - 2.0, tolerance);
    EXPECT_NEAR(clock.getTimeFromSecSinceStartup(atSync + 3.5, 0.0), syncTime + 3.5, tolerance);

    // The clock runs on from the synchronisation.
    const double sinceSync = secondsOfCounter(performanceCounter()) - atSync;
    const double time = clock.getCurrentTime();
    const double sinceSyncAfter = secondsOfCounter(performanceCounter()) - atSync;
    EXPECT_GE(time, syncTime + sinceSync - tolerance);
    EXPECT_LE(time, syncTime + sinceSyncAfter + tolerance);

    const double age = clock.getAgeOfLastSync();
    EXPECT_GE(age, sinceSyncAfter - tolerance);
    // The upper bound is loose because the test may be held up between the two readings.
    EXPECT_LT(age, sinceSyncAfter + 1.0);
}

TEST(ClockImplTest, TimeAndSecondsSinceStartupShareOneReading)
{
    ClockImpl clock;
    const qint64 counter = performanceCounter();
    // A small sync time keeps nanoseconds visible in the difference.
    const double syncTime = 1000.0;
    clock.setClock(counter, syncTime, 0.0);
    // For one shared reading c the two results are syncTime + (c - counter) / f and c / f. Their
    // difference is syncTime - counter / f, the same for every c, so it can be checked without
    // knowing when the call read the counter.
    const double offset = syncTime - secondsOfCounter(counter);

    for (int i = 0; i < 100; ++i) {
        const auto [time, upTime] = clock.getCurrentTimeAndSecSinceStartup();
        // Two separate counter readings lie at least tens of nanoseconds apart.
        ASSERT_NEAR(time - upTime, offset, 1e-8);
    }
}

TEST(ClockImplTest, RestoringReturnsToTheSystemClock)
{
    ClockImpl clock;
    clock.setClock(performanceCounter(), 1000.0, 0.5);
    clock.restoreToSystemClock();
    // Restoring clears the accuracy along with the sync time, so nothing of the 0.5 set above may
    // show.
    EXPECT_FALSE(clock.isSyncActive());
    EXPECT_EQ(clock.getAccuracy(), 0.0);
    expectFollowsSystemTime(clock);
    EXPECT_EQ(clock.getTimeFromSecSinceStartup(10.0, 42.0), 42.0);
}

TEST(ClockImplTest, SyncAtTimeZeroKeepsTheSystemClock)
{
    ClockImpl clock;
    // A real synchronisation comes first, so that the one at time 0 has something to end.
    clock.setClock(performanceCounter(), 1000.0, 0.5);

    const qint64 counter = performanceCounter();
    clock.setClock(counter, 0.0, 0.125);
    EXPECT_FALSE(clock.isSyncActive());
    // Accuracy is stored even though the clock falls back to system time.
    EXPECT_EQ(clock.getAccuracy(), 0.125);
    expectFollowsSystemTime(clock);
    EXPECT_EQ(clock.getTimeFromSecSinceStartup(secondsOfCounter(counter), 7.0), 7.0);
    // The counter reading was stored: the age counts from it, not from start-up.
    EXPECT_LT(clock.getAgeOfLastSync(), 1.0);
    // And a following sync counts as the first one.
    EXPECT_EQ(clock.setClock(counter, 2000.0, 0.0), 0.0);
}

TEST(ClockImplTest, TheLibraryHasOneClock)
{
    ClockImpl *clock = GetClockImplementation();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(GetClockImplementation(), clock);
    // Holds because the other tests synchronise their own objects and leave the shared one alone.
    EXPECT_FALSE(clock->isSyncActive());
}

TEST(ClockImplTest, SecondsSinceStartupAgreeBetweenProcesses)
{
    static const char reportVariable[] = "TVL_CLOCK_REPORT_UPTIME";
    // The child process takes this branch and returns. Without it the child would start a further
    // process, and so on without end.
    if (qEnvironmentVariableIsSet(reportVariable)) {
        // Run as the other process: report this process's reading.
        std::printf("uptime=%.9f\n", GetClockImplementation()->getCurrentSecSinceStartup());
        std::fflush(stdout);
        return;
    }

    QProcess other;
    // The child keeps the whole environment of this process and gains the one variable that tells
    // it to report.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(reportVariable, QStringLiteral("1"));
    other.setProcessEnvironment(environment);

    // Taken before the child starts and again after it has ended, so the child's reading must lie
    // strictly between the two if both processes count from the same origin.
    const double before = GetClockImplementation()->getCurrentSecSinceStartup();
    // Limits the child to this one test; the name must follow the test if that is renamed.
    const QString filter
        = QStringLiteral("--gtest_filter=ClockImplTest.SecondsSinceStartupAgreeBetweenProcesses");
    other.start(QCoreApplication::applicationFilePath(), { filter });
    ASSERT_TRUE(other.waitForFinished(60000));
    const double after = GetClockImplementation()->getCurrentSecSinceStartup();

    const QRegularExpression uptime(QStringLiteral("uptime=([0-9.]+)"));
    const QRegularExpressionMatch match
        = uptime.match(QString::fromLatin1(other.readAllStandardOutput()));
    // Fails here if the child printed no reading, before an empty capture could be taken for 0.
    ASSERT_TRUE(match.hasMatch());
    const double reported = match.captured(1).toDouble();
    EXPECT_GT(reported, before);
    EXPECT_LT(reported, after);
}
