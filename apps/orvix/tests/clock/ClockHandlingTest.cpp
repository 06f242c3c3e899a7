#include "modules/clock/ClockHandling.h"

#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataTime.h"
#include "modules/clock/NtpClient.h"
#include "platform/systemclock/SystemClockFake.h"
#include "surveyconfig/SurveyConfiguration.h"

#include "TestSntpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

using ClockSync::ClockHandling;
using Tvl::OrvixShared::ClockSyncStatus;
using Tvl::Platform::SetSystemTimeResult;
using Tvl::Platform::SystemClockFake;
using Tvl::SurveyConfig::ClockSettings;

namespace {

constexpr int gpsSystem = 11;
constexpr int otherSystem = 12;

// Every test runs on the fake system clock; the process clock is the test
// program's own and is put back to the system clock around each test.
class ClockHandlingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvl::OrvixShared::restoreSystemClock();
        m_systemAtStart = TestSntpServer::systemSeconds();
        m_secondsAtStart = Tvl::OrvixShared::clockSecondsSinceStartup();
        m_nextLocal = m_secondsAtStart - 40.0;
    }
    void TearDown() override { Tvl::OrvixShared::restoreSystemClock(); }

    void apply(int mode, int systemId = 0, int windowsInterval = 0)
    {
        m_configuration.clockSettings.syncMode = mode;
        m_configuration.clockSettings.syncSystemId = systemId;
        m_configuration.clockSettings.adjustWindowsInterval = windowsInterval;
        m_handling.setClockSettings(m_configuration);
    }

    // The next 1 Hz time message of a system whose clock runs `offset`
    // seconds ahead of the machine's.
    void feedTimeMessage(int systemId, double offset)
    {
        const double local = m_nextLocal;
        m_nextLocal += 1.0;
        const double timeTag = m_systemAtStart + (local - m_secondsAtStart);
        Tvl::Data::RawDataTime item;
        item.getSource() = { systemId, 0 };
        item.setTimeTag(timeTag);
        m_handling.onDecodedItem(item, timeTag + offset, local);
    }

    // The process clock ahead of the machine's clock, seconds.
    static double processClockAhead()
    {
        return Tvl::OrvixShared::currentClockTime() - TestSntpServer::systemSeconds();
    }

    SystemClockFake m_system;
    ClockHandling m_handling { m_system };
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    double m_systemAtStart = 0.0;
    double m_secondsAtStart = 0.0;
    double m_nextLocal = 0.0;
};

bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST_F(ClockHandlingTest, FirstAdjustmentComesAtTheEighthSample)
{
    apply(ClockSettings::SyncToSystem, gpsSystem);
    for (int i = 1; i <= 7; ++i) {
        feedTimeMessage(gpsSystem, 5.0);
        EXPECT_EQ(m_handling.status().adjustmentCount, 0U) << "sample " << i;
    }
    // 7 samples keep 5, which is not enough.
    EXPECT_EQ(m_handling.filter().usedCount(), 5);
    EXPECT_FALSE(Tvl::OrvixShared::clockSyncActive());

    feedTimeMessage(gpsSystem, 5.0);
    const ClockSyncStatus &status = m_handling.status();
    EXPECT_EQ(status.adjustmentCount, 1U);
    EXPECT_EQ(status.sampleCount, 8U);
    EXPECT_EQ(status.mode, ClockSettings::SyncToSystem);
    EXPECT_EQ(status.syncSystemId, gpsSystem);
    EXPECT_DOUBLE_EQ(status.adjustInterval, 20.0);
    // The first synchronisation makes no jump against an earlier one.
    EXPECT_DOUBLE_EQ(status.lastCorrection, 0.0);
    EXPECT_NEAR(status.lastOffset, 5.0, 1e-6);
    EXPECT_NEAR(status.accuracy, 0.0, 1e-6);
    EXPECT_TRUE(Tvl::OrvixShared::clockSyncActive());
    EXPECT_NEAR(processClockAhead(), 5.0, 0.005);
    EXPECT_NEAR(status.lastAdjustmentClockTime - status.lastAdjustmentSeconds,
        Tvl::OrvixShared::currentClockTime() - Tvl::OrvixShared::clockSecondsSinceStartup(), 0.005);

    // The 20 s interval holds back the next adjustment.
    for (int i = 9; i <= 20; ++i)
        feedTimeMessage(gpsSystem, 5.0);
    EXPECT_EQ(m_handling.status().adjustmentCount, 1U);
    EXPECT_EQ(m_handling.status().sampleCount, 20U);
}

TEST_F(ClockHandlingTest, OnlyTheSyncSystemCountsInModeOne)
{
    apply(ClockSettings::SyncToSystem, gpsSystem);
    for (int i = 0; i < 10; ++i)
        feedTimeMessage(otherSystem, 5.0);
    QByteArray packet(48, '\0');
    packet[0] = 0x24;
    m_handling.onNtpReply(1.0, NtpReply(packet, QDateTime::currentDateTimeUtc()));
    EXPECT_EQ(m_handling.status().sampleCount, 0U);
    EXPECT_TRUE(m_handling.filter().samples().empty());
    EXPECT_FALSE(m_handling.ntpClient().isActive());
}

TEST_F(ClockHandlingTest, AnotherSyncSystemStartsAfreshWithoutWaitingForTheInterval)
{
    apply(ClockSettings::SyncToSystem, gpsSystem);
    for (int i = 0; i < 8; ++i)
        feedTimeMessage(gpsSystem, 5.0);
    ASSERT_EQ(m_handling.status().adjustmentCount, 1U);

    apply(ClockSettings::SyncToSystem, otherSystem);
    EXPECT_TRUE(m_handling.filter().samples().empty());
    for (int i = 0; i < 7; ++i)
        feedTimeMessage(otherSystem, 5.3);
    EXPECT_EQ(m_handling.status().adjustmentCount, 1U);
    feedTimeMessage(otherSystem, 5.3);
    EXPECT_EQ(m_handling.status().adjustmentCount, 2U);
    // The jump from the first synchronisation to the second.
    EXPECT_NEAR(m_handling.status().lastCorrection, 0.3, 0.002);
    EXPECT_NEAR(processClockAhead(), 5.3, 0.005);
}

TEST_F(ClockHandlingTest, ModeZeroReturnsToTheSystemClockAndClearsTheStatus)
{
    apply(ClockSettings::SyncToSystem, gpsSystem);
    for (int i = 0; i < 8; ++i)
        feedTimeMessage(gpsSystem, 5.0);
    ASSERT_TRUE(Tvl::OrvixShared::clockSyncActive());

    apply(ClockSettings::SyncNone);
    EXPECT_FALSE(Tvl::OrvixShared::clockSyncActive());
    EXPECT_NEAR(processClockAhead(), 0.0, 0.005);
    EXPECT_EQ(m_handling.status(), ClockSyncStatus());
    EXPECT_FALSE(m_handling.ntpClient().isActive());
    feedTimeMessage(gpsSystem, 5.0);
    EXPECT_EQ(m_handling.status().sampleCount, 0U);
}

TEST_F(ClockHandlingTest, WindowsClockIsSetAtAnAdjustmentWhenConfigured)
{
    struct Case
    {
        const char *what;
        double systemOffset; // reference ahead of the machine's clock
        SetSystemTimeResult setResult;
        quint64 windowsSyncCount;
        size_t setCalls;
    };
    const Case cases[] = {
        { "set", 5.0, SetSystemTimeResult::Done, 1, 1 },
        { "within 1 ms", 0.0, SetSystemTimeResult::Done, 1, 0 },
        { "no privilege", 5.0, SetSystemTimeResult::NotPermitted, 0, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tvl::OrvixShared::restoreSystemClock();
        SystemClockFake system;
        system.setSetResult(c.setResult);
        ClockHandling handling(system);
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.clockSettings.syncMode = ClockSettings::SyncToSystem;
        configuration.clockSettings.syncSystemId = gpsSystem;
        configuration.clockSettings.adjustWindowsInterval = 1;
        handling.setClockSettings(configuration);

        const double systemNow = TestSntpServer::systemSeconds();
        const double secondsNow = Tvl::OrvixShared::clockSecondsSinceStartup();
        for (int i = 0; i < 8; ++i) {
            const double local = secondsNow - 10.0 + i;
            const double tag = systemNow - 10.0 + i;
            handling.addSample(tag, tag + c.systemOffset, local);
        }
        EXPECT_EQ(handling.status().adjustmentCount, 1U);
        EXPECT_TRUE(handling.status().windowsSyncInUse);
        EXPECT_EQ(handling.status().windowsSyncCount, c.windowsSyncCount);
        EXPECT_EQ(system.setCalls().size(), c.setCalls);
    }
}

TEST_F(ClockHandlingTest, SamplesThatAreNotNumbersAreIgnored)
{
    apply(ClockSettings::SyncToSystem, gpsSystem);
    m_handling.addSample(qQNaN(), 1.0, 1.0);
    m_handling.addSample(1.0, qInf(), 1.0);
    EXPECT_EQ(m_handling.status().sampleCount, 0U);
    EXPECT_TRUE(m_handling.filter().samples().empty());
}

TEST_F(ClockHandlingTest, SynchronisesToATimeServer250MillisecondsAhead)
{
    TestSntpServer server(TestSntpServer::ahead(0.250));
    m_handling.setNtpServerPort(server.port());
    m_handling.setNtpPollInterval(20);
    m_configuration.clockSettings.ntpServerName = QStringLiteral("127.0.0.1");
    apply(ClockSettings::SyncToNtpServer);
    ASSERT_TRUE(m_handling.ntpClient().isActive());
    EXPECT_EQ(m_handling.ntpClient().serverPort(), server.port());

    ASSERT_TRUE(waitFor([this] { return m_handling.status().sampleCount >= 1; }));
    // One exchange: a busy machine can delay one leg more than the other.
    EXPECT_NEAR(m_handling.status().lastOffset, 0.250, 0.005);
    EXPECT_EQ(m_handling.status().mode, ClockSettings::SyncToNtpServer);

    ASSERT_TRUE(waitFor([this] { return m_handling.status().adjustmentCount >= 1; }));
    EXPECT_GE(m_handling.status().sampleCount, 8U);
    // The fit averages millisecond offsets, each off by up to half the
    // loopback round trip.
    EXPECT_NEAR(processClockAhead(), 0.250, 0.005);

    // Now in step with the server, the offsets vanish.
    const quint64 samples = m_handling.status().sampleCount;
    ASSERT_TRUE(waitFor([&] { return m_handling.status().sampleCount >= samples + 3; }));
    EXPECT_NEAR(m_handling.status().lastOffset, 0.0, 0.005);
    EXPECT_EQ(m_handling.status().adjustmentCount, 1U);

    apply(ClockSettings::SyncToSystem, gpsSystem);
    EXPECT_FALSE(m_handling.ntpClient().isActive());
}
