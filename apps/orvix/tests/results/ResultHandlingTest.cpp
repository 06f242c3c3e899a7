/*
 * Feeds synthetic survey configurations, navigation, multibeam pings and backscatter into a
 * ResultHandling module and checks what it publishes, what it keeps waiting and what it drops. A
 * test first configures the module, then hands it raw data messages; each message makes the module
 * take another pass over its pings. Results come back over the bus to a recorder, so they are read
 * after the Qt event loop has run, while the waiting pings and the navigation count are read
 * straight from the module. Time enters in two ways: ping times are compared with the navigation
 * times, and arrival tags are compared with the clock for the backscatter wait.
 */
#include "ResultsTestSupport.h"

#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "modules/BusLifetime.h"
#include "modules/ResultHandling.h"
#include "testing/SteppedClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace ResultsTest;
using Tvl::Data::IData_Ptr;
using Tvl::Data::PingResult;
using Tvl::Data::VehiclePosResult;

namespace {

class ResultHandlingTest : public ::testing::Test
{
protected:
    // Builds from the bus outwards: the bus has to be held before the recorder and the module
    // exist, and the recorder comes before the module so that it is there for whatever the module
    // publishes.
    void SetUp() override
    {
        BusLifetime::acquire();
        m_recorder = std::make_unique<BusRecorder>();
        m_module = std::make_unique<ResultHandling>();
    }

    // Undoes SetUp in reverse order, so the module and then the recorder are gone before the hold
    // on the bus is given up.
    void TearDown() override
    {
        m_module.reset();
        m_recorder.reset();
        BusLifetime::release();
    }

    // Must run before ping(), which stamps its items with the observation id found here. The
    // ASSERTs leave only this helper when they fail; the calling test carries on after it.
    void configure(const SurveyPlan &plan = SurveyPlan())
    {
        const Tvl::SurveyConfig::SurveyConfiguration config = makeSurvey(plan);
        m_observationId = bathymetryId(config);
        ASSERT_NE(0, m_observationId);
        const Tvl::OrvixShared::Message_SurveyConfig message = configMessage(config);
        m_module->onSurveyConfiguration(&message);
        ASSERT_EQ(1, m_module->navManagers().size());
    }

    // The multibeam gives backscatter; navigation from 1000 s to 1010 s.
    void configureWithBackscatter()
    {
        SurveyPlan plan;
        plan.backscatterType = 2;
        configure(plan);
        feed(navigation(fixTimes(1000.0, 1010.0)));
    }

    // One call is one raw data message and so one pass of the module. Items that must be seen
    // together go into one call, and the order of the vector is the order in the message.
    void feed(const std::vector<IData_Ptr> &items)
    {
        const auto message = rawData(items);
        m_module->onRawData(message.get());
    }

    std::shared_ptr<Tvl::Data::RawDataMbe> ping(double time, quint32 number)
    {
        return multibeamPing(time, number, m_observationId);
    }

    // Lets the bus deliver what was posted to the recorder.
    void deliver()
    {
        // Runs the full 50 ms even if something arrives early, because several tests check that
        // nothing was published and there is no event to wait for in that case.
        QDeadlineTimer deadline(50);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::vector<std::shared_ptr<PingResult>> pingResults()
    {
        // The recorder is not emptied here, so the list holds every ping result since SetUp, in
        // the order recorded. An item of kind 100 that is not a PingResult would appear as a null
        // pointer.
        deliver();
        std::vector<std::shared_ptr<PingResult>> results;
        for (const IData_Ptr &item : m_recorder->itemsOfKind(100))
            results.push_back(std::dynamic_pointer_cast<PingResult>(item));
        return results;
    }

    // Keeps the order of the module's waiting list, which the tests rely on to tell which pings
    // were removed.
    std::vector<quint32> pendingNumbers() const
    {
        std::vector<quint32> numbers;
        for (const PendingPing &pending : m_module->pendingPings())
            numbers.push_back(pending.pingNumber);
        return numbers;
    }

    std::unique_ptr<BusRecorder> m_recorder;
    std::unique_ptr<ResultHandling> m_module;
    // 0 means not configured; configure() insists on another value.
    qint32 m_observationId = 0;
};

} // namespace

TEST_F(ResultHandlingTest, PingAheadOfNavigationWaitsUpToThirtySeconds)
{
    // Vehicle positions 1000..1010 s; a ping 20 s after the newest waits, one
    // 31 s after it is dropped.
    struct Case
    {
        double lead;
        bool waits;
    };
    const Case cases[] = { { 20.0, true }, { 31.0, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lead);
        // The framework has already run SetUp, so each case first tears that down and starts with
        // a fresh module. Every manual TearDown is followed by a SetUp, which leaves the
        // framework's final TearDown something to release.
        TearDown();
        SetUp();
        configure();
        feed(navigation(fixTimes(1000.0, 1010.0)));
        // With the newest fix at 1010 s the pings lie at 1030 s and 1041 s, on either side of the
        // 30 s limit.
        feed({ ping(1010.0 + c.lead, 7) });
        EXPECT_EQ(c.waits ? 1u : 0u, m_module->pendingPings().size());
        EXPECT_TRUE(pingResults().empty());
    }

    // The waiting ping is computed once the navigation has caught up.
    TearDown();
    SetUp();
    configure();
    feed(navigation(fixTimes(1000.0, 1010.0)));
    feed({ ping(1030.0, 7) });
    ASSERT_EQ(1u, m_module->pendingPings().size());
    // No ping is in this message: navigation alone, now reaching past 1030 s, must be enough to
    // release the waiting ping 7.
    feed(navigation(fixTimes(1011.0, 1032.0)));
    EXPECT_TRUE(m_module->pendingPings().empty());
    const auto results = pingResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(7, results.front()->pingNumber);
    EXPECT_EQ(multibeamId, results.front()->systemId);
}

TEST_F(ResultHandlingTest, PingBetweenPositionsSixSecondsApartIsDroppedAsStale)
{
    configure();
    std::vector<double> times = fixTimes(1000.0, 1002.0);
    for (double t : fixTimes(1008.0, 1010.0))
        times.push_back(t);
    feed(navigation(times));
    // 1005 lies between 1002 and 1008; 1001.5 between positions 1 s apart.
    feed({ ping(1005.0, 1), ping(1001.5, 2) });
    // Ping 1 must not linger either: its gap already has a position on both sides, so waiting
    // would not help it.
    EXPECT_TRUE(m_module->pendingPings().empty());
    const auto results = pingResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(2, results.front()->pingNumber);
}

TEST_F(ResultHandlingTest, AtMostTwoHundredPingsWaitAfterAPass)
{
    configure();
    feed(navigation(fixTimes(1000.0, 1010.0)));
    // 250 pings all ahead of the navigation, within the 30 s: all wait, and
    // the 50 oldest go.
    std::vector<IData_Ptr> pings;
    // The times run from 1015.01 s to 1017.50 s, at most 7.5 s past the newest fix, so the limit
    // on the count acts here and not the one on time.
    for (quint32 i = 1; i <= 250; ++i)
        pings.push_back(ping(1015.0 + i * 0.01, i));
    feed(pings);
    const std::vector<quint32> numbers = pendingNumbers();
    ASSERT_EQ(200u, numbers.size());
    // 250 - 200 = 50 pings leave from the front, so 51 is the oldest one left.
    EXPECT_EQ(51u, numbers.front());
    EXPECT_EQ(250u, numbers.back());
}

TEST_F(ResultHandlingTest, WithoutNavigationPingsPileUpToTwoHundredAndAreAllDropped)
{
    configure();
    std::vector<IData_Ptr> pings;
    for (quint32 i = 1; i <= 199; ++i)
        pings.push_back(ping(1000.0 + i * 0.02, i));
    // 199 is one short of the limit, so all of them stay. The next ping makes 200, and with no
    // navigation at all that empties the list instead of trimming it.
    feed(pings);
    EXPECT_EQ(199u, m_module->pendingPings().size());
    feed({ ping(1010.0, 200) });
    EXPECT_TRUE(m_module->pendingPings().empty());
    EXPECT_TRUE(pingResults().empty());
}

TEST_F(ResultHandlingTest, PingWaitsFiveSecondsForItsBackscatter)
{
    configureWithBackscatter();

    // Builds backscatter for one ping with a different level in each beam (-1 dB to -11 dB), so
    // that a mix-up of beams would show in the intensities.
    const auto backscatter = [](qint32 pingNumber) {
        auto item = std::make_shared<Tvl::Data::RawDataMbeBs>(multibeamId, 0);
        item->setPingNumber(pingNumber);
        item->setBeamCount(11);
        for (int i = 0; i < 11; ++i) {
            // The detection at the first sample: a footprint window of that sample
            // alone at any angle off the horizontal, so the beam takes its -(i + 1) dB
            // and not the -80 dB of the rest of its series.
            Tvl::Data::BsBeam &beam = item->beams()[i];
            beam.beamNumber = i + 1;
            beam.words[0] = 0;
            beam.words[1] = 0;
            beam.samples.assign(100, -80.0f);
            beam.samples[0] = -float(i + 1);
        }
        return item;
    };
    // The wait is measured from the arrival tag, not from the ping time, so tags set back by 4 s
    // and 6 s put two pings on either side of the 5 s limit without the test having to sleep.
    const double now = Tvl::OrvixShared::currentClockTime();
    // Pings 1 (arrived 4 s ago) and 2 (6 s ago) have no backscatter among the
    // buffered items; ping 3 has its own.
    auto waiting = ping(1005.0, 1);
    waiting->setTimeTag(now - 4.0);
    auto late = ping(1005.5, 2);
    late->setTimeTag(now - 6.0);
    auto matched = ping(1006.0, 3);
    matched->setTimeTag(now);
    feed({ backscatter(999), backscatter(3), waiting, late, matched });

    // Ping 1 stays behind while the later pings 2 and 3 go out: a waiting ping does not hold up
    // those after it.
    EXPECT_EQ(std::vector<quint32> { 1 }, pendingNumbers());
    const auto results = pingResults();
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(2, results[0]->pingNumber);
    ASSERT_EQ(11u, results[0]->beams.size());
    // A ping whose wait has run out is still published with all its beams, with intensity 0 in
    // place of backscatter.
    for (const auto &beam : results[0]->beams)
        EXPECT_EQ(0.0f, beam.intensity);
    EXPECT_EQ(3, results[1]->pingNumber);
    ASSERT_EQ(11u, results[1]->beams.size());
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(-float(i + 1), results[1]->beams[i].intensity, 1e-5) << "beam " << i;
}

// The system time steps while a ping waits for backscatter that does not come: the wait is five
// seconds of real time, not an hour more after a step back nor cut short by a step forward.
TEST_F(ResultHandlingTest, TheBackscatterWaitIsRealTimeAcrossClockSteps)
{
    configureWithBackscatter();
    // Backscatter numbered from 911 upwards, which matches none of the waiting pings 11 to 14.
    const auto otherPing = [](qint32 pingNumber) {
        auto item = std::make_shared<Tvl::Data::RawDataMbeBs>(multibeamId, 0);
        item->setPingNumber(pingNumber);
        item->setBeamCount(1);
        item->beams()[0].beamNumber = 1;
        item->beams()[0].samples.assign(10, -80.0f);
        return item;
    };
    const struct
    {
        double step;
        double passed;
        bool waits;
    } cases[] = {
        { -3600.0, 6.0, false },
        { -3600.0, 3.0, true },
        { 86400.0, 3.0, true },
        { 86400.0, 6.0, false },
    };
    // The cases share one module, so each takes a new ping number, and each must end with an empty
    // waiting list for the next one's check to hold.
    quint32 number = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        SCOPED_TRACE(c.passed);
        Tvl::Testing::SteppedClock clock;
        auto waiting = ping(1005.0, ++number);
        waiting->setTimeTag(Tvl::OrvixShared::currentClockTime());
        feed({ otherPing(900 + int(number)), waiting });
        ASSERT_EQ(std::vector<quint32> { number }, pendingNumbers());

        // After a step of -3600 s and 6 s passed, the wall clock reads 3594 s before the arrival
        // tag, yet the wait is over. After +86400 s and 3 s it reads 86403 s past the tag, yet the
        // ping still waits.
        clock.stepWall(c.step);
        clock.pass(c.passed);
        feed({ otherPing(950 + int(number)) });
        if (c.waits) {
            EXPECT_EQ(std::vector<quint32> { number }, pendingNumbers());
            // 3 s + 3 s = 6 s of real time, now past the limit. The feed after it gives the module
            // a pass in which to notice.
            clock.pass(3.0);
            feed({ otherPing(970 + int(number)) });
        }
        EXPECT_TRUE(pendingNumbers().empty());
    }
}

TEST_F(ResultHandlingTest, PublishesPingResultsAndVehiclePositionsOnTheBus)
{
    configure();
    // A first update takes every position as new: nothing is published.
    feed(navigation(fixTimes(1000.0, 1005.0)));
    deliver();
    EXPECT_TRUE(m_recorder->itemsOfKind(101).empty());

    std::vector<IData_Ptr> items = navigation(fixTimes(1006.0, 1010.0));
    // 1005.2 s lies between the last fix of the first message and the first of this one, so the
    // ping needs navigation from both.
    items.push_back(ping(1005.2, 42));
    feed(items);
    const auto results = pingResults();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(42, results.front()->pingNumber);

    const std::vector<IData_Ptr> positions = m_recorder->itemsOfKind(101);
    ASSERT_FALSE(positions.empty());
    double previous = 0.0;
    for (const IData_Ptr &item : positions) {
        const auto result = std::dynamic_pointer_cast<VehiclePosResult>(item);
        ASSERT_NE(nullptr, result);
        SCOPED_TRACE(result->time);
        // Strictly rising times also rule out a position being published twice.
        EXPECT_GT(result->time, previous);
        previous = result->time;
        EXPECT_EQ(vehicleId, result->vehicleId);
        EXPECT_EQ(computationId, result->computationId);
        EXPECT_DOUBLE_EQ(1.0, result->scaleFactor);
        // Steaming north at 2 m/s.
        EXPECT_NEAR(2.0, result->speedOverGround, 1e-6);
        EXPECT_NEAR(0.0, result->courseOverGround, 1e-6);
        ASSERT_EQ(3u, result->offsetPositions.size());
        // Level and heading north: the reference lies 1 m aft, 2 m to port
        // and 10 m below the antenna, and the antenna's entry is the fix.
        const double fixNorthing = trackNorthing(result->time);
        const auto *reference = result->getOffsetPosition(referenceOffsetId);
        const auto *antenna = result->getOffsetPosition(antennaOffsetId);
        // Stops here if either offset is absent, since both pointers are dereferenced below.
        ASSERT_TRUE(reference && antenna);
        EXPECT_TRUE(reference->isReference);
        EXPECT_FALSE(antenna->isReference);
        EXPECT_NEAR(998.0, reference->easting, 1e-6);
        EXPECT_NEAR(fixNorthing - 1.0, reference->northing, 1e-6);
        EXPECT_NEAR(-10.0, reference->height, 1e-6);
        EXPECT_NEAR(1000.0, antenna->easting, 1e-6);
        EXPECT_NEAR(fixNorthing, antenna->northing, 1e-6);
        EXPECT_NEAR(0.0, antenna->height, 1e-6);
    }
}

TEST_F(ResultHandlingTest, GoingOnlineClearsNavigationAndWaitingPingsOnce)
{
    configure();
    Tvl::OrvixShared::RawDataStatus status;
    // Going online comes before any data, as this first change from offline would itself clear
    // what had been fed.
    status.online = true;
    m_module->onRawDataStatus(&status);

    feed(navigation(fixTimes(1000.0, 1010.0)));
    // 5 s ahead of the newest fix, so the ping waits and there is something to clear.
    feed({ ping(1015.0, 1) });
    ASSERT_EQ(1u, m_module->pendingPings().size());
    // Still online: nothing is cleared.
    m_module->onRawDataStatus(&status);
    EXPECT_EQ(1u, m_module->pendingPings().size());
    EXPECT_GT(m_module->navManagers().primaryPositionCount(), 0);

    // Only a change from offline to online clears, so the status has to go offline first.
    status.online = false;
    m_module->onRawDataStatus(&status);
    status.online = true;
    m_module->onRawDataStatus(&status);
    EXPECT_TRUE(m_module->pendingPings().empty());
    EXPECT_EQ(0, m_module->navManagers().primaryPositionCount());
}

TEST_F(ResultHandlingTest, RemoteDisplayClientIgnoresRawData)
{
    configure();
    Tvl::OrvixShared::GlobalSettings settings;
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    m_module->onGlobalSettings(&settings);
    feed(navigation(fixTimes(1000.0, 1010.0)));
    // 1005 s lies well inside the navigation, so a module that did take raw data would publish
    // this ping. That makes the empty results below meaningful.
    feed({ ping(1005.0, 1) });
    EXPECT_TRUE(m_module->pendingPings().empty());
    EXPECT_EQ(0, m_module->navManagers().primaryPositionCount());
    EXPECT_TRUE(pingResults().empty());
}
