/*
 * Drives BucketAngleWorker from its inputs to its outputs and tests AutoCalibrationDetector by
 * itself. The fixture builds a survey configuration with a flow and a shape observation, and
 * start() connects a fresh worker to a pseudo port. Measurements, vehicle positions and dialog
 * messages are then handed in directly; the sentences are read from the port, and the messages for
 * the widgets and the save requests from signal spies. start() must come before measure() and
 * before any look at the outputs. Tests that depend on time replace the process-wide clock.
 */
#include "BucketAngleWorker.h"
#include "AutoCalibrationDetector.h"
#include "BucketAngleOnlineState.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataAux.h"
#include "data/results/VehiclePosResult.h"
#include "platform/systemclock/PerformanceCounter.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "testing/SteppedClock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// The auxiliary system's id; measure() puts it in each item's source so that the worker can match
// the observations to the configuration.
constexpr int auxId = 800;
// The vehicle whose position supplies the pitch and heading of the stick.
constexpr int stickVehicle = 3;
// Comes back as the type of the messages to the widgets and as the first argument of a save
// request.
constexpr int deviceId = 12;

// Ties the present counter reading to the given time. The clock runs on from there, so tests
// compare with a small tolerance.
void setClock(double time)
{
    Tvl::OrvixShared::setClockSync(Tvl::Platform::performanceCounter(), time, 0.001);
}

class BucketAngleWorkerTest : public ::testing::Test
{
protected:
    BucketAngleWorkerTest()
    {
        Tvl::SurveyConfig::Creator creator;
        config = creator.createConfiguration(QStringLiteral("Excavator"));
        auto aux = std::make_shared<Tvl::SurveyConfig::SystemAuxiliary>();
        aux->setId(auxId);
        // The flow counter reads 100 counts per metre from 2 m on.
        Tvl::SurveyConfig::ObservationDef flow(
            true, Tvl::SurveyConfig::ObsGeneric1, QStringLiteral("Flow"), 0, 0);
        // Length = (count + 200) * 0.01: a count of 0 means 2 m and a count of 150 means 3.5 m.
        flow.setCMinusO(200.0);
        flow.setScaleFactor(0.01);
        aux->addObservation(flow);
        aux->addObservation(Tvl::SurveyConfig::ObsGeneric2, QStringLiteral("Shape"), 1, 0, 0);
        // The configuration gives out the observation ids, so they are read back rather than
        // assumed. The order follows the two calls above: flow first, then shape.
        flowObs = aux->getObservations()[0].getId();
        shapeObs = aux->getObservations()[1].getId();
        config.vehicles[0].getSystems().append(aux);
    }

    // The clock set by setClock() belongs to the whole process and would otherwise carry over into
    // later tests.
    void TearDown() override { Tvl::OrvixShared::restoreSystemClock(); }

    // Replaces port, worker and spies, so a test may call it again in a loop and begin with empty
    // outputs. The online settings play the part of what was kept from an earlier session.
    void start(const BucketAngleSetup &setup, const QVariantMap &online = {})
    {
        port = std::make_shared<Tvl::IO::PortPseudo>();
        Tvl::SurveyConfig::Devices::sPortProperties properties;
        properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
        ASSERT_TRUE(port->open(properties));
        worker = std::make_unique<BucketAngleWorker>(port);
        spy = std::make_unique<QSignalSpy>(worker.get(), &BucketAngleWorker::sendGuiMessage);
        saves = std::make_unique<QSignalSpy>(
            worker.get(), &BucketAngleWorker::sendSaveOfflineSettingsRequest);
        // The worker is given pointers to these members, not to locals of this method, so they
        // stay valid for the whole test.
        driverSettings.detailedSettings = setup.toMap();
        onlineSettings = online;
        Tvl::OrvixShared::DriverWorkerSetup workerSetup;
        workerSetup.deviceId = deviceId;
        workerSetup.driverSettings = &driverSettings;
        workerSetup.surveyConfiguration = &config;
        workerSetup.onlineSettings = &onlineSettings;
        worker->configure(workerSetup);
    }

    // The smallest setup that yields a bucket angle: a type, the flow observation as input and the
    // vehicle the stick belongs to.
    BucketAngleSetup flowSetup(int type = BucketAngleSetup::CylinderFlowBucket) const
    {
        BucketAngleSetup setup;
        setup.Type = type;
        setup.InputID = flowObs;
        setup.StickObjectID = stickVehicle;
        return setup;
    }

    // A counter reading for that cylinder length (before any local offset).
    static double countFor(double length) { return length / 0.01 - 200.0; }

    // Delivers one auxiliary item. An observation without a value is left out entirely, which is
    // different from sending 0. The time is the measurement's own and ends up in the sentence; the
    // status and the calibration use the clock instead.
    void measure(std::optional<double> count, std::optional<double> shape = std::nullopt,
        double time = 1700000000.25)
    {
        auto item = std::make_shared<Tvl::Data::RawDataAux>();
        item->getSource() = { auxId, 0 };
        item->setDecodedTime(time);
        const auto add = [&item](int observation, double v) {
            Tvl::Data::ItemValue value = Tvl::Data::ItemValue::observation(23, 0, v);
            value.setObservation(observation);
            item->values().push_back(value);
        };
        if (count)
            add(flowObs, *count);
        if (shape)
            add(shapeObs, *shape);
        worker->onMessage(
            OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(item)));
    }

    // Reading takes the packets off the port, so each call returns only what was written since the
    // last one. Several tests rely on this to show that a step wrote nothing.
    std::vector<QString> sentences()
    {
        std::vector<QString> texts;
        for (const auto &packet : port->read().packets)
            texts.emplace_back(QString::fromUtf8(
                reinterpret_cast<const char *>(packet->bytes.data()), int(packet->bytes.size())));
        return texts;
    }

    // Picks out the messages with one subtype. Unlike sentences() it removes nothing, so the
    // result grows from start() on.
    QList<DriverMessage> messagesOf(int code) const
    {
        QList<DriverMessage> found;
        for (const QList<QVariant> &args : *spy) {
            const auto message = args.at(0).value<DriverMessage>();
            if (message.subType() == code)
                found << message;
        }
        return found;
    }

    Tvl::SurveyConfig::SurveyConfiguration config;
    int flowObs = 0;
    int shapeObs = 0;
    Tvl::SurveyConfig::Devices::sDriverSettings driverSettings;
    QVariantMap onlineSettings;
    std::shared_ptr<Tvl::IO::PortPseudo> port;
    std::unique_ptr<BucketAngleWorker> worker;
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<QSignalSpy> saves;
};

} // namespace

TEST(AutoCalibrationDetectorTest, SteadyNearTheMinimum)
{
    AutoCalibrationDetector detector;
    // Watches for a cylinder resting below 2.628, near its minimum, for 1.0 s with a spread of at
    // most 2.0. The second argument chooses between the minimum and the maximum end.
    detector.setUp(true, true, 2.628, 1.0, 2.0);
    int fired = -1;
    for (int i = 0; i <= 12 && fired < 0; ++i) {
        if (detector.feed(100.0 + 0.1 * i, 2.618))
            fired = i;
    }
    EXPECT_EQ(fired, 10); // the samples span 1 s at the eleventh
    // Firing empties the samples, so the same rest cannot fire again on the very next value.
    EXPECT_EQ(detector.sampleCount(), 0U);

    detector.feed(200.0, 2.618);
    detector.feed(200.1, 2.618);
    EXPECT_EQ(detector.sampleCount(), 2U);
    // 2.629 is just above the limit of 2.628. One value out of the zone discards all the samples
    // gathered so far.
    EXPECT_FALSE(detector.feed(200.2, 2.629));
    EXPECT_EQ(detector.sampleCount(), 0U);

    AutoCalibrationDetector maximum;
    // For the maximum the zone lies on the other side: 4.0 is below 4.266 and is not kept, while
    // 4.27 is.
    maximum.setUp(true, false, 4.266, 1.0, 2.0);
    EXPECT_FALSE(maximum.feed(1.0, 4.0));
    EXPECT_EQ(maximum.sampleCount(), 0U);
    EXPECT_FALSE(maximum.feed(1.0, 4.27));
    EXPECT_EQ(maximum.sampleCount(), 1U);

    // A detector that was never set up must ignore values, even one as low as 0.
    AutoCalibrationDetector inactive;
    EXPECT_FALSE(inactive.feed(1.0, 0.0));
    EXPECT_EQ(inactive.sampleCount(), 0U);
}

TEST(AutoCalibrationDetectorTest, OldSamplesAreDroppedAndFluctuationCounts)
{
    AutoCalibrationDetector detector;
    detector.setUp(true, true, 3.0, 1.0, 0.05);
    EXPECT_FALSE(detector.feed(0.0, 2.0));
    EXPECT_FALSE(detector.feed(0.5, 2.9)); // spread 0.9
    // Too much spread delays the calibration but does not empty the samples, unlike leaving the
    // zone.
    EXPECT_FALSE(detector.feed(1.0, 2.0)); // spans 1 s but fluctuates
    EXPECT_EQ(detector.sampleCount(), 3U);
    // At 1.6 the samples from 0.0 and 0.5 are more than 1 s old and go, taking the outlier of 2.9
    // with them. Those of 1.0 and 1.6 remain.
    EXPECT_FALSE(detector.feed(1.6, 2.0)); // the first two are older than a period
    EXPECT_EQ(detector.sampleCount(), 2U);
    // The sample from 1.0 is exactly one period old and must still count; if it were dropped too,
    // the span could never reach the full period.
    EXPECT_TRUE(detector.feed(2.0, 2.0)); // 1.0 to 2.0, three equal lengths
}

TEST_F(BucketAngleWorkerTest, FlowSentenceAndStatus)
{
    start(flowSetup());
    auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
    position->vehicleId = stickVehicle;
    position->pitch = 10.0;
    position->gridHeading = 350.0;
    // The convergence is added to the grid heading and the sum brought back into one turn: 350 +
    // 15 - 360 = 5.
    position->gridConvergence = 15.0;
    worker->onMessage(OrvixMessage(0, position));
    EXPECT_TRUE(sentences().empty()); // a position alone computes nothing

    setClock(5000.0);
    // The worker has kept the position, and this measurement makes it compute. The pitch of 10 is
    // added to the angle at the stick: 62.0848 + 10 = 72.0848.
    measure(countFor(3.5));
    const std::vector<QString> written = sentences();
    ASSERT_EQ(written.size(), 1U);
    // Bucket at 3.5 m: 62.0848 deg to the stick (law of cosines by hand), 72.0848 with pitch.
    // Bucket at 3.5 m: 62.0848 deg to the stick (law of cosines by hand), 72.0848 with pitch;
    // heading 350 + 15 = 5 deg.
    const QStringList fields = written[0].trimmed().split(QLatin1Char(','));
    const QStringList expected { QStringLiteral("$TVLMI"), QStringLiteral("Version=2"),
        QStringLiteral("TimeSec1970=1700000000.2500"), QStringLiteral("Pos=LL"),
        QStringLiteral("Heading=GRIDHEADING"), QStringLiteral("Generic1=0;1"),
        QStringLiteral("Range=0;3.5"), QStringLiteral("DeltaPitch=0;62.0848"),
        QStringLiteral("Pitch=1;72.0848"), QStringLiteral("Roll=1;0"),
        QStringLiteral("Heading=1;5"), QStringLiteral("Pitch=2;72.0848"),
        QStringLiteral("Roll=2;0"), QStringLiteral("Heading=2;5") };
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("\r\n")));
    ASSERT_EQ(fields.size(), expected.size()) << written[0].toStdString();
    for (int i = 0; i < fields.size(); ++i) {
        // Fields with a semicolon hold a number after it. The part up to the semicolon must match
        // exactly, the number only within 0.001, so the test does not depend on how many decimals
        // are written.
        const int semicolon = expected[i].indexOf(QLatin1Char(';'));
        if (semicolon < 0) {
            EXPECT_EQ(fields[i], expected[i]);
            continue;
        }
        EXPECT_EQ(fields[i].left(semicolon + 1), expected[i].left(semicolon + 1));
        EXPECT_NEAR(fields[i].mid(semicolon + 1).toDouble(),
            expected[i].mid(semicolon + 1).toDouble(), 1e-3)
            << fields[i].toStdString();
    }
    EXPECT_NEAR(worker->status().BucketAngleRelative, 62.0848, 1e-3);
    EXPECT_NEAR(worker->status().BucketAngleAbsolute, 72.0848, 1e-3);

    const QList<DriverMessage> status = messagesOf(BucketAngleWorker::CodeStatus);
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status[0].type(), deviceId);
    const QVariantMap &map = status[0].payload();
    // Despite its name the value has the configured offset and scale applied already: (150 + 200)
    // * 0.01 = 3.5. The cylinder length is the same because no local offset or extra scale is in
    // use.
    EXPECT_NEAR(map.value(QStringLiteral("RawFlowCounterObs")).toDouble(), 3.5, 1e-9);
    EXPECT_NEAR(map.value(QStringLiteral("CylinderLength")).toDouble(), 3.5, 1e-9);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("CmOConfig")).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(map.value(QStringLiteral("SFConfig")).toDouble(), 0.01);
    // The status carries the clock time of 5000, not the measurement's 1700000000.25.
    EXPECT_NEAR(map.value(QStringLiteral("UpdateTime")).toDouble(), 5000.0, 0.05);
}

TEST_F(BucketAngleWorkerTest, PitchAndDistanceTypesSendNoStatus)
{
    // Both types write their sentence from the same input, but they have no flow counter to
    // calibrate, so there is neither a status nor an active detector.
    for (int type : { 0, 1 }) {
        BucketAngleSetup setup = flowSetup(type);
        start(setup);
        measure(countFor(3.0));
        EXPECT_EQ(sentences().size(), 1U) << type;
        EXPECT_TRUE(messagesOf(BucketAngleWorker::CodeStatus).isEmpty()) << type;
        EXPECT_FALSE(worker->minimumDetector().isActive());
    }
}

TEST_F(BucketAngleWorkerTest, OtherObservationWritesNothing)
{
    BucketAngleSetup setup = flowSetup();
    setup.ShapeSelObsID = 0;
    start(setup);
    // The item carries neither the input nor a shape observation the setup asks for, so it must
    // not trigger a computation.
    measure(std::nullopt, 2.0);
    EXPECT_TRUE(sentences().empty());
}

TEST_F(BucketAngleWorkerTest, ShapeObservationSelectsWithinTheList)
{
    BucketAngleSetup setup = flowSetup();
    setup.ShapeSelObsID = shapeObs;
    ShapeParameters second;
    second.DGMin = 3.0;
    setup.shapes.append(second);
    setup.shapes.append(ShapeParameters());
    start(setup);
    // The observation counts shapes from 1, so 2.0 selects index 1. The setup holds three shapes;
    // 9.0 is held to the last one, and 0.0 and -3.0 to the first.
    measure(std::nullopt, 2.0); // a shape change computes by itself
    EXPECT_EQ(worker->shapeIndex(), 1);
    EXPECT_EQ(sentences().size(), 1U);
    measure(std::nullopt, 2.0);
    EXPECT_TRUE(sentences().empty()); // the same shape triggers nothing
    measure(std::nullopt, 9.0);
    EXPECT_EQ(worker->shapeIndex(), 2);
    measure(std::nullopt, 0.0);
    EXPECT_EQ(worker->shapeIndex(), 0);
    measure(std::nullopt, -3.0);
    EXPECT_EQ(worker->shapeIndex(), 0);
}

TEST_F(BucketAngleWorkerTest, AutomaticReZeroAtTheMinimum)
{
    // 0.07 s between measurements: not a whole share of the 0.2 s between status messages, which
    // the clock's milliseconds could not tell from 0.2 s.
    constexpr double gap = 0.07;
    Tvl::Testing::SteppedClock clock;
    BucketAngleSetup setup = flowSetup();
    // Only the minimum end is watched, so any calibration message seen below comes from the
    // minimum detector.
    setup.FlowCalMaxActive = false;
    start(setup);
    const double resting = countFor(2.618); // DGMin + 0.01
    double t = 1000.0;
    int messages = 0;
    // 20 steps of 0.07 s make 1.4 s, enough for the steady period of 1 s with some room. The loop
    // stops at the first calibration, so t is the time of the measurement that caused it.
    for (int i = 0; i < 20; ++i) {
        clock.pass(gap);
        t = Tvl::OrvixShared::currentClockTime();
        measure(resting);
        messages = messagesOf(BucketAngleWorker::CodeAutoCalibration).size();
        if (messages > 0)
            break;
    }
    ASSERT_EQ(messages, 1);
    EXPECT_EQ(worker->minimumDetector().sampleCount(), 0U);
    // The present measurement would have read DGMin itself: 2.608 - 2.618.
    EXPECT_NEAR(worker->localCmO(), -0.01, 1e-9);
    BucketAngleOnlineState state;
    ASSERT_TRUE(state.fromMap(messagesOf(BucketAngleWorker::CodeAutoCalibration)[0].payload()));
    EXPECT_NEAR(state.LocalCmO, -0.01, 1e-9);
    // The worker does not manage this count and sends 0; the online widget keeps its own number
    // when it takes over the state.
    EXPECT_EQ(state.CalibrateAcquireCount, 0);
    EXPECT_EQ(state.LastShapeIndex, 0);
    EXPECT_NEAR(state.LastCalibrationTime, t, 0.05);

    // Status messages never closer than 0.2 s.
    const QList<DriverMessage> status = messagesOf(BucketAngleWorker::CodeStatus);
    ASSERT_GE(status.size(), 2);
    for (int i = 1; i < status.size(); ++i) {
        // With steps of 0.07 s the first gap allowed is three steps, 0.21 s. The comparison is
        // strict, since two steps make only 0.14 s.
        EXPECT_GT(status[i].payload().value(QStringLiteral("UpdateTime")).toDouble()
                - status[i - 1].payload().value(QStringLiteral("UpdateTime")).toDouble(),
            0.2);
    }
    // One measurement out of the zone empties the samples.
    clock.pass(gap);
    measure(resting);
    EXPECT_GT(worker->minimumDetector().sampleCount(), 0U);
    clock.pass(gap);
    // Even with the new offset this reads 2.7 - 0.01 = 2.69, which is outside the zone around the
    // minimum.
    measure(countFor(2.7));
    clock.pass(gap);
    measure(countFor(2.7));
    EXPECT_EQ(worker->minimumDetector().sampleCount(), 0U);
}

// The system time steps back an hour, or forward a day, while the bucket rests at its minimum:
// it is re-zeroed once it has rested the steady period of 1 s, neither at the step nor an hour
// later.
TEST_F(BucketAngleWorkerTest, AutomaticReZeroWaitsTheSteadyPeriodAcrossAStepOfTheSystemTime)
{
    BucketAngleSetup setup = flowSetup();
    setup.FlowCalMaxActive = false;
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        Tvl::Testing::SteppedClock clock;
        start(setup);
        int reZeroedAt = -1;
        for (int i = 0; i < 40 && reZeroedAt < 0; ++i) {
            // The step comes in the middle of the rest. If the system time were used, a jump
            // forward would make the rest seem long enough at once, and a jump back would hold the
            // calibration up for an hour.
            if (i == 5)
                clock.stepWall(step);
            clock.pass(0.1);
            measure(countFor(2.618));
            if (!messagesOf(BucketAngleWorker::CodeAutoCalibration).isEmpty())
                reZeroedAt = i;
        }
        // Each measurement is checked with the time of the one before: the first 1 s apart
        // are those of measurements 0 and 10, checked at 11 (12 when rounding falls short).
        EXPECT_GE(reZeroedAt, 11);
        EXPECT_LE(reZeroedAt, 12);
    }
}

TEST_F(BucketAngleWorkerTest, CalibrationFromTheDialog)
{
    // The local offset from the online settings is in force right after configuring, before any
    // measurement.
    start(flowSetup(), BucketAngleOnlineState { 0.5, 10, 0.0, 0 }.toMap());
    EXPECT_DOUBLE_EQ(worker->localCmO(), 0.5);
    DriverMessage offsetOnly(0);
    offsetOnly.setSubType(BucketAngleWorker::CodeCalibration);
    // The offset replaces the old one: the result is 1.25, not 0.5 + 1.25. With UseSF false the
    // scale of 2.0 in the same message is ignored.
    offsetOnly.payload() = { { QStringLiteral("CMO"), 1.25 }, { QStringLiteral("SF"), 2.0 },
        { QStringLiteral("UseSF"), false } };
    worker->onDriverMessage(offsetOnly);
    EXPECT_DOUBLE_EQ(worker->localCmO(), 1.25);
    EXPECT_DOUBLE_EQ(worker->settings().shapes[0].ExtraScaleFactor, 1.0);
    EXPECT_TRUE(sentences().empty());
    // Runs the event loop for longer than the save delay, so a save timer would have had time to
    // fire. An offset alone changes no setup and must not ask for a save.
    QTest::qWait(BucketAngleWorker::saveDelayMs + 100);
    EXPECT_EQ(saves->count(), 0);

    DriverMessage full(0);
    full.setSubType(BucketAngleWorker::CodeCalibration);
    full.payload() = { { QStringLiteral("CMO"), 0.75 }, { QStringLiteral("SF"), 0.5 },
        { QStringLiteral("UseSF"), true } };
    // A new scale factor is part of the setup, so it has to be saved. The request comes after a
    // delay and carries the device id and the complete setup; the wait ends as soon as it arrives.
    worker->onDriverMessage(full);
    ASSERT_TRUE(saves->wait(BucketAngleWorker::saveDelayMs + 2000));
    EXPECT_EQ(saves->at(0).at(0).toInt(), deviceId);
    BucketAngleSetup saved;
    ASSERT_TRUE(saved.fromMap(saves->at(0).at(1).toMap()));
    EXPECT_DOUBLE_EQ(saved.shapes[0].ExtraScaleFactor, 0.5);
}

TEST_F(BucketAngleWorkerTest, GrabTakesTheLastShapeChosenByHand)
{
    BucketAngleSetup setup = flowSetup(BucketAngleSetup::CylinderFlowGrab);
    ShapeParameters second;
    second.HorEX = 0.7;
    second.ExtraScaleFactor = 0.5;
    setup.shapes.append(second);
    BucketAngleOnlineState state;
    // Without a shape observation the worker starts with the shape last chosen by hand. Here that
    // is the second one, with its own HorEX and scale factor.
    state.LastShapeIndex = 1;
    start(setup, state.toMap());
    EXPECT_EQ(worker->shapeIndex(), 1);
    measure(countFor(6.0)); // x 0.5 = 3 m
    const std::vector<QString> written = sentences();
    ASSERT_EQ(written.size(), 1U);
    // The sentence counts shapes from 1, so index 1 appears as 2. UsblFwd further on is the 0.7
    // set as HorEX of that shape.
    EXPECT_TRUE(written[0].contains(QStringLiteral(",Generic1=0;2,Range=0;3,")))
        << written[0].toStdString();
    EXPECT_TRUE(written[0].contains(QStringLiteral("UsblStbd=1;0,UsblFwd=1;0.7,UsblDwn=1;1.5")))
        << written[0].toStdString();

    DriverMessage byHand(0);
    byHand.setSubType(BucketAngleWorker::CodeShape);
    // Indexes sent by hand count from 0, unlike the shape observation. 7 is held to index 1, which
    // is already selected, so nothing is computed.
    byHand.payload() = { { QStringLiteral("SHAPE_INDEX"), 7 } };
    worker->onDriverMessage(byHand);
    EXPECT_EQ(worker->shapeIndex(), 1); // held to the last shape: no change
    EXPECT_TRUE(sentences().empty());
    byHand.payload() = { { QStringLiteral("SHAPE_INDEX"), 0 } };
    worker->onDriverMessage(byHand);
    EXPECT_EQ(worker->shapeIndex(), 0);
    // A real change is computed at once from the last measurement, without waiting for a new one.
    EXPECT_EQ(sentences().size(), 1U);
}
