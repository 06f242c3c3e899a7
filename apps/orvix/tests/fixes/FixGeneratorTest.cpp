/*
 * Drives the fix generator through its message handlers and timer hooks and checks the fixes it
 * sends. A subclass catches outgoing messages, and the fixture feeds it online state, settings,
 * logger state and positions at chosen times, so most tests need no waiting. The generator must be
 * online before positions or requests count, which is why the tests set that state early. The last
 * two tests run the Qt event loop instead, one for a request from another thread and one for real
 * timers under a stepped clock.
 */
#include "modules/FixGenerator.h"
#include "shared/SurveyConfigFromMessage.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/results/FixResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "testing/SteppedClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

using Tvl::Data::FixResult;
using Tvl::OrvixShared::FixGenerationSetup;

namespace {

// 1970-01-01 10:00:00 UTC.
constexpr double tenOClock = 36000.0;
// Sent as SteeredLocationID and expected back in fixValue2 of a fix made by the time method.
constexpr qint32 steeredLocation = 5;

// Keeps what it sends instead of putting it on the bus.
class RecordingFixGenerator : public FixGenerator
{
public:
    // Messages of other types are dropped. Both lists grow together, so the same index in sent and
    // sentAtMs means the same message.
    void sendMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        if (const auto *fix = message.dataAs<FixResult>()) {
            sent.push_back(*fix);
            sentAtMs.push_back(sinceStart.elapsed());
        }
    }
    std::vector<FixResult> sent;
    // Real milliseconds since the generator was made, one per message sent.
    std::vector<qint64> sentAtMs;

private:
    // A QElapsedTimer is invalid until started; starting it in the constructor lets the member run
    // from the moment the generator exists.
    struct Started : QElapsedTimer
    {
        Started() { start(); }
    };
    Started sinceStart;
};

class FixGeneratorTest : public testing::Test
{
protected:
    FixGeneratorTest()
    {
        // The lambda reads steady at each call, so a test moves the steady counter just by
        // assigning the member.
        generator.setClocks(&Tvl::OrvixShared::currentClockTime, [this] { return steady; });
    }

    // The hooks at a moment t of the process clock; the steady counter reads t with it, as
    // long as the clock does not step.
    void checkFixDue(double t)
    {
        steady = t;
        generator.checkFixDue(t);
    }
    void repeatIfQuiet(double t)
    {
        steady = t;
        generator.repeatIfQuiet(t);
    }
    bool generateFixRecord(double t, FixGenerator::eGenerateMode mode)
    {
        steady = t;
        return generator.generateFixRecord(t, mode);
    }

    void setOnline(bool online)
    {
        Tvl::OrvixShared::RawDataStatus status;
        status.online = online;
        generator.onRawDataStatus(&status);
    }

    // The settings stay in the fixture after sending, so a test can change one field or send the
    // same message again.
    void setFixGenerationSetup(qint32 method, double interval, qint32 increment = 1,
        qint32 nextNumber = 1, bool reset = false, qint32 externalSystem = 0)
    {
        settings.Fix.FixMethod = method;
        settings.Fix.FixInterval = interval;
        settings.Fix.FixIncrement = increment;
        settings.Fix.NextFixNumber = nextNumber;
        settings.Fix.ResetOnNextFix = reset;
        settings.Fix.ExternalFixSystemID = externalSystem;
        settings.SteeredLocationID = steeredLocation;
        generator.onGlobalSettings(&settings);
    }

    void setLoggerState(qint32 state, double time)
    {
        Tvl::Data::LoggerStatus status;
        status.state = state;
        status.time = time;
        // Moves the steady counter along with the status, so a line fix made while it is handled
        // sees both times agree.
        steady = time;
        generator.onLoggerStatus(&status);
    }

    // The position and the distance along the line are given separately, so a test can let the two
    // distances differ. The height is fixed at -2.0, which the fixes are expected to carry.
    void addPosition(double time, double x, double y, double along, double sog)
    {
        Tvl::Data::LineOffsetResult result;
        result.offsetId = 1;
        result.time = time;
        result.offsetEasting = x;
        result.offsetNorthing = y;
        result.offsetHeight = -2.0;
        result.distanceAlongLine = along;
        result.offsetSog = sog;
        generator.onLineOffsetResult(&result);
    }

    // Expects exactly one message since the last clearing. With none it fails the check but still
    // returns a default fix, as back() on an empty vector is undefined. Clearing makes the next
    // call count only newer messages.
    FixResult takeOnly()
    {
        EXPECT_EQ(generator.sent.size(), 1u);
        FixResult fix = generator.sent.empty() ? FixResult() : generator.sent.back();
        generator.sent.clear();
        return fix;
    }

    Tvl::OrvixShared::GlobalSettings settings;
    RecordingFixGenerator generator;
    double steady = 0.0;
};

} // namespace

TEST_F(FixGeneratorTest, TimeMethodMakesLineFixesAndAFixEveryInterval)
{
    setFixGenerationSetup(FixGenerationSetup::MethodTime, 60.0);
    setOnline(true);
    // East at 1 m/s: x = t - 10:00:00.
    for (int i = -10; i <= 130; ++i)
        addPosition(tenOClock + i, i, 0.0, i, 1.0);

    setLoggerState(1, tenOClock);
    FixResult fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 1);
    // 0x1 marks a new fix, 0x2 the start of a line and 0x8 that a position was found.
    EXPECT_EQ(fix.fixFlags, 0x1 | 0x2 | 0x8);
    EXPECT_EQ(fix.fixLabel(), QStringLiteral("SOL 1"));
    EXPECT_DOUBLE_EQ(fix.time, tenOClock);
    EXPECT_DOUBLE_EQ(fix.timeTag, tenOClock);
    EXPECT_DOUBLE_EQ(fix.actualInterval, 0.0);
    EXPECT_DOUBLE_EQ(fix.timeToNext, 60.0);
    EXPECT_EQ(fix.fixValue, FixGenerationSetup::MethodTime);
    EXPECT_EQ(fix.fixValue2, steeredLocation);
    EXPECT_DOUBLE_EQ(fix.height, -2.0);
    EXPECT_TRUE(generator.isFixTimerActive());
    EXPECT_EQ(generator.fixTimerInterval(), 200);

    checkFixDue(tenOClock + 30.0);
    EXPECT_TRUE(generator.sent.empty());

    // The repeat keeps the fix and counts down; bit 0 is clear.
    repeatIfQuiet(tenOClock + 31.0);
    fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 1);
    EXPECT_EQ(fix.fixFlags, 0x2 | 0x8);
    EXPECT_DOUBLE_EQ(fix.time, tenOClock);
    EXPECT_DOUBLE_EQ(fix.timeTag, tenOClock + 31.0);
    // The interval is 60 s and 31 s have passed, so 29 s remain. The time stays that of the fix,
    // while timeTag moves to the moment of the repeat.
    EXPECT_DOUBLE_EQ(fix.timeToNext, 29.0);
    // Less than half a second after the last message: no repeat.
    repeatIfQuiet(tenOClock + 31.3);
    EXPECT_TRUE(generator.sent.empty());

    // 100 ms before the fix is due the timer shortens itself to fire then.
    checkFixDue(tenOClock + 59.9);
    EXPECT_TRUE(generator.sent.empty());
    EXPECT_EQ(generator.fixTimerInterval(), 100);

    for (int minute = 1; minute <= 2; ++minute) {
        // Half a millisecond past the due moment keeps rounding from leaving the time just short
        // of it. The measured interval is therefore compared with a tolerance.
        const double due = tenOClock + 60.0 * minute + 0.0005;
        checkFixDue(due);
        fix = takeOnly();
        EXPECT_EQ(fix.fixNumber, 1 + minute);
        EXPECT_EQ(fix.fixFlags, 0x1 | 0x8);
        EXPECT_NEAR(fix.actualInterval, 60.0, 0.01);
        EXPECT_DOUBLE_EQ(fix.timeToNext, 60.0);
        EXPECT_NEAR(fix.easting, 60.0 * minute, 0.01);
        // Once the fix is made, a timer shortened to 100 ms must be back at its normal 200 ms.
        EXPECT_EQ(generator.fixTimerInterval(), 200);
    }

    setLoggerState(0, tenOClock + 130.0);
    fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 4);
    EXPECT_EQ(fix.fixFlags, 0x1 | 0x4 | 0x8);
    EXPECT_EQ(fix.fixLabel(), QStringLiteral("EOL 4"));
    // The last timed fix was due at 120 s and the line ends at 130 s, so the closing fix covers
    // only 10 s. Its number is 4, after the start fix and two timed ones.
    EXPECT_NEAR(fix.actualInterval, 10.0, 0.01);
    EXPECT_DOUBLE_EQ(fix.timeToNext, 0.0); // not recording any more
    EXPECT_FALSE(generator.isFixTimerActive());
}

TEST_F(FixGeneratorTest, RequestsAreRefusedByMethodRecordingAndRole)
{
    struct Case
    {
        qint32 method;
        bool recording;
        FixGenerator::eGenerateMode mode;
        bool accepted;
    };
    // The manual method takes requests by hand whether recording or not, but no automatic or line
    // fixes. The external method refuses requests by hand, and the time method takes them only
    // while not recording.
    const Case cases[] = {
        { FixGenerationSetup::MethodManual, false, FixGenerator::ManualFix, true },
        { FixGenerationSetup::MethodManual, true, FixGenerator::ManualFix, true },
        { FixGenerationSetup::MethodManual, false, FixGenerator::AutomaticFix, false },
        { FixGenerationSetup::MethodManual, false, FixGenerator::StartOfLine, false },
        { FixGenerationSetup::MethodManual, false, FixGenerator::RepeatFix, true },
        { FixGenerationSetup::MethodExternal, false, FixGenerator::ManualFix, false },
        { FixGenerationSetup::MethodExternal, false, FixGenerator::AutomaticFix, true },
        { FixGenerationSetup::MethodTime, false, FixGenerator::ManualFix, true },
        { FixGenerationSetup::MethodTime, true, FixGenerator::ManualFix, false },
        { FixGenerationSetup::MethodDistanceAlong, true, FixGenerator::AutomaticFix, true },
        { FixGenerationSetup::MethodDistanceSailed, true, FixGenerator::RepeatFix, true },
    };
    for (const Case &c : cases) {
        // A new generator for each row keeps numbering, recording state and the last fix from
        // carrying over to the next.
        RecordingFixGenerator local;
        Tvl::OrvixShared::GlobalSettings s;
        s.Fix.FixMethod = c.method;
        local.onGlobalSettings(&s);
        Tvl::OrvixShared::RawDataStatus status;
        status.online = true;
        local.onRawDataStatus(&status);
        Tvl::Data::LoggerStatus logger;
        logger.state = c.recording ? 1 : 0;
        logger.time = 100.0;
        local.onLoggerStatus(&logger);
        // The logger status can itself cause a start-of-line fix, which must not be counted with
        // the request below.
        local.sent.clear();
        EXPECT_EQ(local.generateFixRecord(200.0, c.mode), c.accepted)
            << c.method << " " << c.recording << " " << c.mode;
        EXPECT_EQ(local.sent.size(), c.accepted ? 1u : 0u);
    }

    // Offline, and as a remote-display client, nothing is made.
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0);
    // The fixture's generator has not yet been told it is online, so even the manual method
    // refuses.
    EXPECT_FALSE(generateFixRecord(10.0, FixGenerator::ManualFix));
    setOnline(true);
    // The role changes while the generator is online, so the refusal below can only come from the
    // client role.
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    generator.onGlobalSettings(&settings);
    EXPECT_FALSE(generateFixRecord(10.0, FixGenerator::ManualFix));
    repeatIfQuiet(20.0);
    EXPECT_TRUE(generator.sent.empty());
}

TEST_F(FixGeneratorTest, NumberingRestartsFromNextFixNumberOnReset)
{
    setOnline(true);
    // With increment 10, next number 100 and the reset on, the first fix takes 100 and the second
    // 100 + 10 = 110. The reset works once per settings message, not once per fix.
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0, 10, 100, true);
    ASSERT_TRUE(generateFixRecord(1.0, FixGenerator::ManualFix));
    EXPECT_EQ(takeOnly().fixNumber, 100);
    ASSERT_TRUE(generateFixRecord(2.0, FixGenerator::ManualFix));
    EXPECT_EQ(takeOnly().fixNumber, 110);
    // Another settings message with the reset on starts again.
    generator.onGlobalSettings(&settings);
    ASSERT_TRUE(generateFixRecord(3.0, FixGenerator::ManualFix));
    EXPECT_EQ(takeOnly().fixNumber, 100);

    // Without the reset the numbering goes on.
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0, 10, 100, false);
    ASSERT_TRUE(generateFixRecord(4.0, FixGenerator::ManualFix));
    EXPECT_EQ(takeOnly().fixNumber, 110);
}

TEST_F(FixGeneratorTest, ManualFixWithoutPositionAndItsRepeat)
{
    setOnline(true);
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0);
    ASSERT_TRUE(generateFixRecord(500.0, FixGenerator::ManualFix));
    FixResult fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 1);
    // 0x10 marks a fix made by hand. 0x8 is missing because no position was ever added, and the
    // coordinates stay 0.
    EXPECT_EQ(fix.fixFlags, 0x1 | 0x10);
    EXPECT_EQ(fix.easting, 0.0);
    EXPECT_EQ(fix.fixValue2, 0);
    EXPECT_EQ(fix.actualInterval, 0.0);

    // Only 0.4 s after the fix message, which is under the half second of quiet a repeat needs;
    // 501.0 is a full second after it.
    repeatIfQuiet(500.4);
    EXPECT_TRUE(generator.sent.empty());
    repeatIfQuiet(501.0);
    fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 1);
    // A repeat clears 0x1 and keeps the other flags, so a receiver can tell it from a new fix with
    // the same number.
    EXPECT_EQ(fix.fixFlags, 0x10);
    EXPECT_DOUBLE_EQ(fix.time, 500.0);
    EXPECT_DOUBLE_EQ(fix.timeTag, 501.0);
    EXPECT_EQ(fix.timeToNext, 0.0);

    setOnline(false);
    repeatIfQuiet(510.0);
    EXPECT_TRUE(generator.sent.empty());
}

TEST_F(FixGeneratorTest, PositionsOnlyWhileOnline)
{
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0);
    // Arrives while offline and must be dropped: the fix below is made for the very same time and
    // still finds no position.
    addPosition(100.0, 10.0, 20.0, 0.0, 1.0);
    setOnline(true);
    ASSERT_TRUE(generateFixRecord(100.0, FixGenerator::ManualFix));
    EXPECT_EQ(takeOnly().fixFlags & 0x8, 0);
    addPosition(101.0, 10.0, 20.0, 0.0, 1.0);
    ASSERT_TRUE(generateFixRecord(101.0, FixGenerator::ManualFix));
    const FixResult fix = takeOnly();
    EXPECT_EQ(fix.fixFlags & 0x8, 0x8);
    EXPECT_DOUBLE_EQ(fix.easting, 10.0);
    EXPECT_DOUBLE_EQ(fix.northing, 20.0);
}

TEST_F(FixGeneratorTest, DistanceSailedWaitsForTheVesselToMove)
{
    setFixGenerationSetup(FixGenerationSetup::MethodDistanceSailed, 50.0);
    setOnline(true);
    for (int i = 0; i <= 5; ++i)
        addPosition(995.0 + i, 0.0, 0.0, 0.0, 0.0);
    setLoggerState(1, 1000.0);
    FixResult fix = takeOnly();
    EXPECT_EQ(fix.fixFlags, 0x1 | 0x2 | 0x8);
    // At a speed of 0 no time to the next fix can be worked out, and 999 is reported instead.
    EXPECT_DOUBLE_EQ(fix.timeToNext, 999.0);
    // The distance method starts with a 100 ms timer, where the time method uses 200 ms.
    EXPECT_EQ(generator.fixTimerInterval(), 100);

    // Half a minute passes but the vessel has covered 0 m, so no fix is due.
    checkFixDue(1030.0);
    EXPECT_TRUE(generator.sent.empty());
    repeatIfQuiet(1030.0);
    EXPECT_DOUBLE_EQ(takeOnly().timeToNext, 999.0);

    // Now 5 m/s east.
    for (int i = 1; i <= 10; ++i)
        addPosition(1030.0 + i, 5.0 * i, 0.0, 0.0, 5.0);
    // At 1035 it is 25 m from the fix: (50 - 25) / 5 = 5 s to go.
    repeatIfQuiet(1035.0);
    EXPECT_DOUBLE_EQ(takeOnly().timeToNext, 5.0);
    checkFixDue(1035.0);
    EXPECT_TRUE(generator.sent.empty());
    // At 1040 the vessel is 10 s at 5 m/s from the last fix, which makes exactly the 50 m
    // interval.
    checkFixDue(1040.0);
    fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 2);
    EXPECT_DOUBLE_EQ(fix.actualInterval, 50.0);
    EXPECT_DOUBLE_EQ(fix.easting, 50.0);
    EXPECT_DOUBLE_EQ(fix.timeToNext, 10.0); // 50 m at 5 m/s
}

TEST_F(FixGeneratorTest, DistanceAlongUsesTheAlongLineSpeed)
{
    setFixGenerationSetup(FixGenerationSetup::MethodDistanceAlong, 20.0);
    setOnline(true);
    // 2 m/s along the line, sideways drift of 1 m/s that does not count.
    for (int i = 0; i <= 20; ++i)
        addPosition(2000.0 + i, i, 0.0, 2.0 * i, 2.2);
    setLoggerState(1, 2010.0);
    FixResult fix = takeOnly();
    // Dividing by the speed over ground of 2.2 m/s would give about 9.1 s, so the 10 s shows that
    // the along-line speed is used.
    EXPECT_DOUBLE_EQ(fix.timeToNext, 10.0); // 20 m at 2 m/s
    // From 2010 to 2020 the along-line distance grows from 20 to 40 m, a full interval, while the
    // easting changes by only 10 m.
    checkFixDue(2020.0);
    fix = takeOnly();
    EXPECT_DOUBLE_EQ(fix.actualInterval, 20.0);
}

TEST_F(FixGeneratorTest, ExternalFixTakesTheOutsideNumber)
{
    using namespace Tvl::SurveyConfig;
    Creator creator;
    SurveyConfiguration configuration = creator.createConfiguration(QStringLiteral("Ship"));
    ASSERT_FALSE(configuration.vehicles.isEmpty());
    auto system = std::make_shared<SystemAuxiliary>();
    system->setId(77);
    system->setName(QStringLiteral("Fixes"));
    system->addObservation(ObsFixNumber, QStringLiteral("Fix"), 0, 0, 0);
    configuration.vehicles[0].getSystems().append(system);
    QByteArray xml;
    // The generator gets its configuration as XML inside a message, so the one built here has to
    // be written out first.
    ASSERT_TRUE(configuration.saveToByteArray(xml));
    const Tvl::OrvixShared::Message_SurveyConfig message(QString(), xml, 1, -1);
    // Loading the message here as well shows that system 77 survives the XML, so a failure further
    // down lies with the generator.
    const SurveyConfiguration_Ptr loaded = surveyConfigFromMessage(message);
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->getSystem(77), nullptr);
    generator.onSurveyConfiguration(&message);

    // Names system 77 as the source of fix numbers; the generator then has to find that system's
    // fix number observation in the configuration it was given.
    setFixGenerationSetup(FixGenerationSetup::MethodExternal, 60.0, 1, 1, false, 77);
    const qint32 observationId = generator.externalFixObservationId();
    ASSERT_NE(observationId, 0);
    ASSERT_EQ(observationId, system->findObservation(ObsFixNumber)->getId());
    setOnline(true);

    // Builds a parsed message with one fix number value for the given observation. Its time tag,
    // 4321.5, is expected as the time of the fix.
    auto aux = [](qint32 observation, int number) {
        auto item = std::make_shared<Tvl::Data::RawDataAux>();
        Tvl::Data::ItemValue value(QByteArray(), ObsFixNumber, 0, number);
        value.setObservation(observation);
        item->values().push_back(value);
        item->setTimeTag(4321.5);
        item->setUseTimeTag(true);
        return Tvl::OrvixShared::Message_ParsedData(item);
    };
    // Same kind of value but another observation id, so the id and not the type decides whether a
    // fix is made.
    const Tvl::OrvixShared::Message_ParsedData other = aux(observationId + 1, 12);
    generator.onParsedData(&other);
    EXPECT_TRUE(generator.sent.empty());

    const Tvl::OrvixShared::Message_ParsedData parsed = aux(observationId, 57);
    generator.onParsedData(&parsed);
    const FixResult fix = takeOnly();
    EXPECT_EQ(fix.fixNumber, 57);
    EXPECT_DOUBLE_EQ(fix.time, 4321.5);
    EXPECT_EQ(fix.fixFlags & 0x1, 0x1);

    // The outside system owns the numbering under this method, so a request by hand is refused
    // even while online.
    EXPECT_FALSE(generateFixRecord(4322.0, FixGenerator::ManualFix));
}

TEST_F(FixGeneratorTest, ManualRequestFromAnotherThreadIsQueued)
{
    setOnline(true);
    setFixGenerationSetup(FixGenerationSetup::MethodManual, 60.0);
    std::thread other([this] { FixGenerator::postGenerateFixRecord(&generator, 777.0); });
    // After the join the posting call has surely returned, so an empty list means the request is
    // waiting in the event queue.
    other.join();
    // Not run in the requesting thread.
    EXPECT_TRUE(generator.sent.empty());
    QElapsedTimer waited;
    waited.start();
    // The queued request runs only when this thread handles its events. The limit of 5 s lets the
    // test fail instead of hanging.
    while (generator.sent.empty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(generator.sent.empty());
    EXPECT_DOUBLE_EQ(generator.sent.front().time, 777.0);
    EXPECT_EQ(generator.sent.front().fixFlags & 0x10, 0x10);
}

// The wall clock steps back an hour between two fixes of a 5 s time method, as the clock
// synchronisation steps a PC whose clock ran ahead: the next fix still comes 5 s after the one
// before, and the repeat once a second throughout.
TEST(FixGeneratorClockStepTest, FixesAndRepeatsKeepTheirPaceAcrossAStepBack)
{
    // Declared before the generator, so it is destroyed after it. Here setClocks is not called,
    // and the generator keeps the clocks it starts with.
    Tvl::Testing::SteppedClock clock;
    RecordingFixGenerator generator;
    Tvl::OrvixShared::GlobalSettings settings;
    settings.Fix.FixMethod = FixGenerationSetup::MethodTime;
    settings.Fix.FixInterval = 5.0;
    generator.onGlobalSettings(&settings);
    Tvl::OrvixShared::RawDataStatus online;
    online.online = true;
    generator.onRawDataStatus(&online);
    Tvl::Data::LoggerStatus recording;
    recording.state = 1;
    recording.time = Tvl::OrvixShared::currentClockTime();
    generator.onLoggerStatus(&recording);
    ASSERT_EQ(generator.sent.size(), 1u);
    // The send times come from a QElapsedTimer and not from the wall clock, so the step does not
    // distort the measured gaps.
    const qint64 startMs = generator.sentAtMs.front();

    // Handles events for the given real time, so that the generator's own timers can fire.
    const auto runFor = [](qint64 ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    runFor(2500);
    // The step falls halfway through the first interval, while a fix is pending.
    clock.stepWall(-3600.0);
    runFor(8800);

    std::vector<qint64> fixesMs;
    for (std::size_t i = 0; i < generator.sent.size(); ++i)
        if ((generator.sent[i].fixFlags & FixGenerator::FlagNewFix) != 0)
            fixesMs.push_back(generator.sentAtMs[i] - startMs);
    // The run lasts 2.5 + 8.8 = 11.3 s, which holds the fixes at about 0, 5 and 10 s; a fourth
    // would come only at 15 s.
    ASSERT_EQ(fixesMs.size(), 3u);
    EXPECT_EQ(fixesMs[0], 0);
    EXPECT_GE(fixesMs[1], 4900);
    EXPECT_LE(fixesMs[1], 6000);
    EXPECT_GE(fixesMs[2] - fixesMs[1], 4900);
    EXPECT_LE(fixesMs[2] - fixesMs[1], 6000);

    // A message at least once a second from the start to the end, the repeats counting down.
    qint64 previousMs = startMs;
    for (std::size_t i = 1; i < generator.sent.size(); ++i) {
        // One second between messages, with 200 ms to spare for timer delays.
        EXPECT_LE(generator.sentAtMs[i] - previousMs, 1200) << "message " << i;
        previousMs = generator.sentAtMs[i];
        const FixResult &fix = generator.sent[i];
        if ((fix.fixFlags & FixGenerator::FlagNewFix) == 0) {
            EXPECT_GE(fix.timeToNext, 0.0);
            // If the step of 3600 s entered the countdown, the value would fall far outside 0 to
            // 5.
            EXPECT_LE(fix.timeToNext, 5.0);
        }
    }
    // The loop above compares only neighbouring messages and cannot notice that they stop early,
    // so the last one must come at 10100 ms or later.
    EXPECT_GE(generator.sentAtMs.back() - startMs, 2500 + 8800 - 1200);
}
