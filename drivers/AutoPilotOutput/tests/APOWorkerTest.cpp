/*
 * Runs APOWorker without a device: results and status messages go in through onMessage, and two
 * signal spies record what comes out. The settings decide whether steering comes from line-offset
 * results or from the positions of one chosen location. The worker stays silent until a status
 * message puts it online, and then the rate limit and the recording gate can still hold a cycle
 * back. Tests therefore call start() first, send the online status next and only then feed
 * results.
 */
#include "APOWorker.h"
#include "AutoPilotMessageEncoder.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "platform/systemclock/PerformanceCounter.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "testing/DriverMessages.h"
#include "testing/SteppedClock.h"
#include "testing/TestLines.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr int deviceId = 31;
constexpr int locationId = 5;
// Noon of 2026-03-01.
constexpr double noon = 1772366400.0;

// Pairs the current performance counter reading with the given time. This setting is shared by the
// whole process, which is why the fixture undoes it after each test.
void setClock(double time)
{
    Tvl::OrvixShared::setClockSync(Tvl::Platform::performanceCounter(), time, 0.001);
}

// The worked example as a line-offset result: 22.86 m left of line L1 is 0.01234 nautical miles.
OrvixMessage lineOffset(double crossTrack = -22.86)
{
    auto *result = new Tvl::Data::LineOffsetResult;
    result->lineId = 1;
    result->lineName = QStringLiteral("L1");
    result->offsetFlag = true;
    // Negative means left of the line: 22.86 / 1852 = 0.012343, sent as 0.01234 with direction R,
    // since the vessel must steer right to get back.
    result->lineValues[0] = crossTrack;
    result->lineValues[2] = 45.0;
    // Sent with one decimal, so 47.26 appears as 47.3 in the sentences.
    result->lineValues[3] = 47.26;
    return OrvixMessage(0, result);
}

OrvixMessage position(double easting, double northing, int location = locationId)
{
    auto *result = new Tvl::Data::VehiclePosResult;
    Tvl::Data::VehicleOffsetPosition offset;
    // A position result can carry several locations; the worker has to pick the one whose id
    // matches its setup.
    offset.offsetId = location;
    offset.easting = easting;
    offset.northing = northing;
    result->offsetPositions.push_back(offset);
    return OrvixMessage(0, result);
}

// Holds one worker with its spies. Each test gets a new fixture, so neither the online state nor
// the last send time passes from one test to the next.
class APOWorkerTest : public ::testing::Test
{
protected:
    void TearDown() override { Tvl::OrvixShared::restoreSystemClock(); }

    void start(const APOSetup &setup, const Tvl::OrvixShared::LinePlanning *planning = nullptr)
    {
        // The setup reaches the worker as a stored map, as in real use. The settings are a member
        // because the worker is given a pointer to them, which must outlive this call.
        driverSettings.detailedSettings = setup.writeToMap();
        Tvl::OrvixShared::DriverWorkerSetup workerSetup;
        workerSetup.deviceId = deviceId;
        workerSetup.driverSettings = &driverSettings;
        workerSetup.linePlanning = planning;
        worker.configure(workerSetup);
    }

    QString lastSentence() const
    {
        // The first signal argument is the device id and the second the sentence bytes. Before
        // anything is sent the result is an empty string.
        return sent.isEmpty() ? QString() : QString::fromLatin1(sent.last().at(1).toByteArray());
    }

    Tvl::SurveyConfig::Devices::sDriverSettings driverSettings;
    APOWorker worker;
    // Members are initialised in the order declared, so the worker must stay above the spies that
    // connect to it.
    QSignalSpy sent { &worker, &APOWorker::sendOutputMessage };
    QSignalSpy gui { &worker, &APOWorker::sendGuiMessage };
};

} // namespace

TEST_F(APOWorkerTest, SendsTheExampleOnlyOnceOnline)
{
    setClock(noon);
    start(APOSetup());
    worker.onMessage(lineOffset());
    // No status message has arrived yet, so the result is dropped.
    EXPECT_EQ(sent.count(), 0);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    worker.onMessage(lineOffset());
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.last().at(0).toInt(), deviceId);
    EXPECT_EQ(lastSentence(),
        QStringLiteral("$GPAPB,A,A,0.01234,R,N,V,V,45.0,T,L1,47.3,T,47.3,T,D*2C\r\n"));
    // Each sentence sent is also reported once to the online widget, with the same text.
    ASSERT_EQ(gui.count(), 1);
    const auto message = gui.last().at(0).value<DriverMessage>();
    EXPECT_EQ(message.type(), deviceId);
    EXPECT_EQ(message.payload().value(QStringLiteral("MsgID")).toInt(), 10281);
    EXPECT_EQ(message.payload().value(QStringLiteral("Message")).toString(), lastSentence());
    EXPECT_NEAR(message.payload().value(QStringLiteral("TxTime")).toDouble(), noon, 0.5);

    // Offline stops at once.
    worker.onMessage(Tvl::Testing::statusMessage(false, 0));
    setClock(noon + 5.0);
    worker.onMessage(lineOffset());
    EXPECT_EQ(sent.count(), 1);
}

TEST_F(APOWorkerTest, RateLimitsCyclesAndZeroSendsEveryResult)
{
    Tvl::Testing::SteppedClock clock;
    start(APOSetup());
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    for (int k = 0; k < 30; ++k) {
        clock.pass(0.1);
        worker.onMessage(lineOffset());
    }
    // 10 Hz for three seconds: about one cycle a second.
    EXPECT_GE(sent.count(), 2);
    EXPECT_LE(sent.count(), 3);

    APOSetup unlimited;
    unlimited.MaxOutputRate = 0.0;
    // No new status message follows: the worker stays online when it is configured again.
    start(unlimited);
    // Drops the sentences of the limited run so that the count below covers the unlimited one
    // alone.
    sent.clear();
    for (int k = 0; k < 10; ++k) {
        clock.pass(0.1);
        worker.onMessage(lineOffset());
    }
    EXPECT_EQ(sent.count(), 10);
}

// The system time steps back an hour, or forward a day, between two results: the rate limit
// still holds the next cycle until its second has passed.
TEST_F(APOWorkerTest, TheRateLimitHoldsAcrossAStepOfTheSystemTime)
{
    start(APOSetup());
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        Tvl::Testing::SteppedClock clock;
        // Lets more than the one-second interval pass, so that the first result of each round is
        // sent whatever the round before left behind.
        clock.pass(1.1);
        sent.clear();
        worker.onMessage(lineOffset());
        ASSERT_EQ(sent.count(), 1);
        clock.stepWall(step);
        // Only 0.5 s have really passed since the last cycle, so the jump of the wall clock must
        // not release the next one. The further 0.6 s make 1.1 s, and then it goes out.
        clock.pass(0.5);
        worker.onMessage(lineOffset());
        EXPECT_EQ(sent.count(), 1);
        clock.pass(0.6);
        worker.onMessage(lineOffset());
        EXPECT_EQ(sent.count(), 2);
    }
}

TEST_F(APOWorkerTest, TrueHeadingIsGridPlusConvergence)
{
    // GeoConvert -u -z 31 -c at 52 N 5 E: convergence 1.57627.
    APOSetup setup;
    setup.UsedMessages = { AutoPilotMessageEncoder::idHDT };
    start(setup);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    setClock(noon);
    OrvixMessage message = lineOffset();
    auto *result = message.asLineOffsetResult();
    result->offsetGridHeading = 88.5;
    // The convergence is added to the grid heading: 88.5 + 1.57627 = 90.07627, sent as 90.1.
    result->offsetValue4 = 1.57627;
    worker.onMessage(message);
    EXPECT_EQ(lastSentence(), QStringLiteral("$GPHDT,90.1,T*0D\r\n"));
}

TEST_F(APOWorkerTest, NoActiveLineSendsInvalidSteering)
{
    APOSetup setup;
    setup.UsedMessages = { AutoPilotMessageEncoder::idXTE };
    start(setup);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    setClock(noon);
    OrvixMessage message = lineOffset(0.0);
    // Line id 0 means that no line is active. The sentence is still sent, but with status V and
    // mode E so that the receiver does not steer by it.
    message.asLineOffsetResult()->lineId = 0;
    worker.onMessage(message);
    EXPECT_EQ(lastSentence(), QStringLiteral("$GPXTE,V,A,0.00000,R,N,E*3E\r\n"));
}

TEST_F(APOWorkerTest, MultiplierAndRecordingGate)
{
    APOSetup setup;
    setup.UsedMessages = { AutoPilotMessageEncoder::idXTE };
    // With no rate limit, a missing sentence can only be due to the recording gate.
    setup.MaxOutputRate = 0.0;
    // The factor applies before rounding: 0.012343 times 10 gives 0.12343, whereas the rounded
    // 0.01234 would give 0.12340.
    setup.CrossTrackMultiplicationFactor = 10.0;
    setup.OnlySendWhenRecording = true;
    start(setup);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    setClock(noon);
    worker.onMessage(lineOffset());
    // Until a logger status arrives, the worker behaves as if nothing were being recorded.
    EXPECT_EQ(sent.count(), 0);
    auto *logger = new Tvl::Data::LoggerStatus;
    // State 1 opens the gate and state 3, further down, closes it again.
    logger->state = 1;
    worker.onMessage(OrvixMessage(0, logger));
    worker.onMessage(lineOffset());
    ASSERT_EQ(sent.count(), 1);
    EXPECT_TRUE(lastSentence().startsWith(QStringLiteral("$GPXTE,A,A,0.12343,R,N,D*")));
    auto *stopped = new Tvl::Data::LoggerStatus;
    stopped->state = 3;
    worker.onMessage(OrvixMessage(0, stopped));
    worker.onMessage(lineOffset());
    EXPECT_EQ(sent.count(), 1);
}

TEST_F(APOWorkerTest, SpecificLocationSteersAlongItsOwnLineCopyAndReverses)
{
    Tvl::Planning::PlannedLineList lines;
    Tvl::Planning::PlannedLine line;
    line.setName(QStringLiteral("East"));
    line.setVertices(Tvl::Testing::lineOf({ { 0, 0, 0 }, { 100, 0, 0 } }), 0.0);
    const int id = lines.addLine(line, true);
    lines.setActiveLine(id);
    Tvl::OrvixShared::LinePlanning planning(lines, {}, false, 0);

    APOSetup setup;
    setup.LocationID = locationId;
    setup.MaxOutputRate = 0.0;
    setup.DistanceUnit = 100;
    // Unit 100 leaves the distance in metres, so the 10 m offset reads 10.00.
    setup.DistancePrecision = 2;
    setup.UsedMessages = { AutoPilotMessageEncoder::idAPB };
    start(setup, &planning);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    setClock(noon);
    // Line-offset results and other locations are not this source.
    worker.onMessage(lineOffset());
    worker.onMessage(position(50, -10, locationId + 1));
    EXPECT_EQ(sent.count(), 0);

    // 10 m right of the eastward line; the end lies at atan(50/10) = 78.69 degrees.
    worker.onMessage(position(50, -10));
    ASSERT_EQ(sent.count(), 1);
    EXPECT_TRUE(lastSentence().startsWith(
        QStringLiteral("$GPAPB,A,A,10.00,L,M,V,V,90.0,T,East,78.7,T,78.7,T,D*")))
        << lastSentence().toStdString();

    // Reversed: the start lies at 360 - 78.69 degrees.
    Tvl::OrvixShared::LinePlanning reversed(lines, {}, true, 0);
    // A planning message replaces the planning given at start. The same position is now left of
    // the line, so the direction turns from L to R and the line bearing from 90.0 to 270.0.
    worker.onMessage(OrvixMessage(0, new Tvl::OrvixShared::LinePlanning(reversed)));
    worker.onMessage(position(50, -10));
    EXPECT_TRUE(lastSentence().startsWith(
        QStringLiteral("$GPAPB,A,A,10.00,R,M,V,V,270.0,T,East,281.3,T,281.3,T,D*")))
        << lastSentence().toStdString();
}

TEST_F(APOWorkerTest, SpecificLocationWithoutALineSendsInvalidSteering)
{
    APOSetup setup;
    setup.LocationID = locationId;
    setup.UsedMessages = { AutoPilotMessageEncoder::idAPB };
    // No planning is passed, so the worker has no line to measure against.
    start(setup);
    worker.onMessage(Tvl::Testing::statusMessage(true, 0));
    setClock(noon);
    worker.onMessage(position(50, -10));
    // The position still produces a sentence, marked invalid and with a zero distance, so the
    // autopilot is told and does not just hear silence.
    ASSERT_EQ(sent.count(), 1);
    EXPECT_TRUE(lastSentence().startsWith(QStringLiteral("$GPAPB,V,A,0.00000,R,N,")));
    EXPECT_TRUE(lastSentence().contains(QStringLiteral(",T,E*")));
}
