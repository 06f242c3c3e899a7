/*
 * Runs the simulation worker against a loopback device and reads the sentences it sends from a UDP
 * socket. Status messages switch the worker on and off line, and waiting in the event loop lets
 * its timer tick. The first tests cover how SimulationSettings reads its map and turns rates into
 * intervals, which the worker builds on. The last one loads the plugin and checks what it declares
 * about itself, including the channel ids that the worker's soundings use.
 */
#include "drivers/Simulation/SimulationSettings.h"
#include "drivers/Simulation/SimulationWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "decode/decoders/DecoderTvlSimu.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/DriverMessages.h"
#include "testing/LoopbackDevice.h"
#include "testing/SteppedClock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::Testing::statusMessage;

namespace {

// Loaded on first use and kept until the program ends, so the loopback devices and the plugin test
// share one instance.
DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_Simulation.dll"), DriverFolder::programFolder());
    return plugin;
}

// Gives up after 500 rounds of 5 ms, about 2.5 seconds, and may then return fewer than asked for,
// so callers check the size before indexing. Datagrams beyond the count stay in the socket for the
// next call.
QList<QByteArray> takeDatagrams(QUdpSocket &socket, int count)
{
    QList<QByteArray> datagrams;
    // The worker's timer needs the event loop.
    for (int i = 0; i < 500 && datagrams.size() < count; ++i) {
        if (!socket.hasPendingDatagrams())
            QTest::qWait(5);
        while (socket.hasPendingDatagrams() && datagrams.size() < count) {
            QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(datagram.data(), datagram.size());
            datagrams << datagram;
        }
    }
    return datagrams;
}

// Fixes the plugin's driver interface and the id 9, which the steering test expects as the type of
// the worker's reports. An empty map makes the worker run on the defaults.
struct LoopbackDevice : Tvl::Testing::LoopbackDevice
{
    explicit LoopbackDevice(const QVariantMap &detailed = {})
        : Tvl::Testing::LoopbackDevice(*plugin().driverInterface(), 9, detailed)
    {
    }
};

// The bytes must outlive the decode call.
Tvl::SurveyConfig::Devices::DecoderPacket packetOf(const QByteArray &bytes)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return packet;
}

} // namespace

TEST(SimulationSettingsTest, AMapWithoutXGivesTheDefaults)
{
    SimulationSettings settings;
    settings.sog = 9.0;
    settings.fromMap({ { QStringLiteral("SOG"), 3.0 } });
    EXPECT_EQ(settings, SimulationSettings());
    EXPECT_EQ(settings.toMap().size(), 30);
    SimulationSettings read;
    read.fromMap(settings.toMap());
    EXPECT_EQ(read, settings);
}

// With "X" present the map counts, and several missing keys then read as zero or false instead of
// their defaults. A partial map can thus give an update rate of 0, which outputIntervalMs() has to
// cope with.
TEST(SimulationSettingsTest, SomeKeysHaveNoFallback)
{
    SimulationSettings settings;
    settings.fromMap({ { QStringLiteral("X"), 4.0 } });
    EXPECT_EQ(settings.x, 4.0);
    EXPECT_EQ(settings.y, 0.0);
    EXPECT_FALSE(settings.moveToInitialPos);
    EXPECT_EQ(settings.depth, 0.0);
    EXPECT_EQ(settings.updateRate, 0.0);
    EXPECT_EQ(settings.gpsQi, 0);
    // The others fall back to their defaults.
    EXPECT_EQ(settings.soundVelocity, 1500.0);
    EXPECT_EQ(settings.headingSector, 45.0);
    EXPECT_EQ(settings.mbeBeamCount, 256);
    EXPECT_TRUE(settings.mbeUseLineSequenceNumber);
}

// The interval is 1000 / rate in whole milliseconds: 3 a second gives 333. Zero, negative and NaN
// rates fall back to one second. A rate of 1e6 would come to 0 ms, which makes a timer fire
// without pause, so 1 is the least.
TEST(SimulationSettingsTest, RatesBecomeIntervals)
{
    const std::pair<double, int> cases[] = { { 25.0, 40 }, { 3.0, 333 }, { 1.0, 1000 },
        { 0.0, 1000 }, { -4.0, 1000 }, { std::nan(""), 1000 }, { 1e6, 1 } };
    for (const auto &[rate, interval] : cases)
        EXPECT_EQ(SimulationSettings::outputIntervalMs(rate), interval) << rate;
}

TEST(SimulationWorkerTest, EmptySettingsSendSixDatagramsPerStepWithOnePingNumber)
{
    LoopbackDevice device;
    SimulationWorker worker;
    worker.configure(device.setup);
    // The default of 25 steps a second; the speed below is the default 2 knots in m/s.
    EXPECT_EQ(worker.tickInterval(), 40);
    EXPECT_NEAR(worker.vessel().speed, 1.028888888888889, 1e-12);
    // More than two intervals of 40 ms: the timer is running, but nothing may be sent before the
    // logger reports online.
    QTest::qWait(100);
    EXPECT_FALSE(device.receiver.hasPendingDatagrams());

    worker.onMessage(statusMessage(true));
    const QList<QByteArray> datagrams = takeDatagrams(device.receiver, 12);
    ASSERT_EQ(datagrams.size(), 12);
    // The position matches to the last decimal although the vessel has a speed: coming online
    // makes the first step count no time, so it still lies at its starting point. Date and time
    // are matched by shape only.
    const QRegularExpression simu(QStringLiteral(
        "^\\$TVLSIMU,1,\\d{4}-\\d\\d-\\d\\d,\\d\\d:\\d\\d:\\d\\d\\.\\d{3},52\\.3548190000,"
        "5\\.0064390000,40\\.000,4,0\\.0100,0\\.0100,0\\.0200,45\\.000,0\\.000,0\\.000,0\\.000,"
        "0\\.200,0\\.020,0\\.020,0\\.050,0,0,0\r\n$"));
    EXPECT_TRUE(simu.match(QString::fromLatin1(datagrams[0])).hasMatch())
        << datagrams[0].toStdString();
    const QList<QByteArray> first = datagrams[1].split(',');
    ASSERT_EQ(first.size(), 17);
    EXPECT_EQ(first[0], "$TVLMBE");
    EXPECT_EQ(first[5], "0"); // ping number
    EXPECT_EQ(first[6], "256");
    EXPECT_EQ(first[7], "1500.000");
    EXPECT_EQ(first[8], "50.000");
    EXPECT_EQ(first[9], "10.000");
    EXPECT_EQ(first[10], "0.000"); // no logger status yet
    EXPECT_EQ(first[11], "0");
    // Datagrams 2 to 5 are the soundings of channels 101 to 104, with the ping number of the
    // multibeam sentence before them.
    for (int i = 0; i < 4; ++i) {
        const QList<QByteArray> sbe = datagrams[2 + i].split(',');
        ASSERT_EQ(sbe.size(), 15);
        EXPECT_EQ(sbe[0], "$TVLSBE");
        EXPECT_EQ(sbe[4], QByteArray::number(101 + i));
        EXPECT_EQ(sbe[5], "0");
        EXPECT_EQ(sbe[8], "0.000");
    }
    EXPECT_TRUE(datagrams[6].startsWith("$TVLSIMU,"));
    EXPECT_EQ(datagrams[7].split(',')[5], "1");
    // Datagram 11 is the last of the second step. With number 1 here and in datagram 7, the
    // counter rose once per step and not once per sentence.
    EXPECT_EQ(datagrams[11].split(',')[5], "1");

    // What the device's decoder makes of them.
    Tvl::Decode::DecoderTvlSimu decoder;
    const auto ping = decoder.decode(packetOf(datagrams[1]));
    ASSERT_EQ(ping.items.size(), 1u);
    const auto *mbe = dynamic_cast<const Tvl::Data::RawDataMbe *>(ping.items[0].get());
    ASSERT_NE(mbe, nullptr);
    EXPECT_EQ(mbe->beams().size(), 256u);
    const auto sounding = decoder.decode(packetOf(datagrams[5]));
    ASSERT_EQ(sounding.items.size(), 1u);
    const auto *sbe = dynamic_cast<const Tvl::Data::RawDataSbe *>(sounding.items[0].get());
    ASSERT_NE(sbe, nullptr);
    EXPECT_EQ(sbe->getDepth(), 10.0);
}

TEST(SimulationWorkerTest, TheVesselSailsNorthEastAndStopsOffline)
{
    LoopbackDevice device({ { QStringLiteral("X"), 5.0 }, { QStringLiteral("Y"), 52.0 },
        { QStringLiteral("MoveToInitialPos"), true }, { QStringLiteral("SOG"), 20.0 },
        { QStringLiteral("HDG"), 45.0 }, { QStringLiteral("UpdateRate"), 20.0 },
        { QStringLiteral("Depth"), 10.0 } });
    SimulationWorker worker;
    worker.configure(device.setup);
    worker.onMessage(statusMessage(true));
    // At 20 knots, or 10.29 m/s, this is about 3 m of sailing, some 2 m of it northward: little,
    // but far more than the resolution of a double in degrees.
    QTest::qWait(300);
    worker.onMessage(statusMessage(false));
    const double lat = worker.vessel().latitude;
    const double lon = worker.vessel().longitude;
    EXPECT_GT(lat, 52.0);
    EXPECT_GT(lon, 5.0);
    QTest::qWait(100);
    // Exact equality is meant: offline, tick() returns before it steps the vessel, so not even the
    // last digit may change.
    EXPECT_EQ(worker.vessel().latitude, lat);

    // Back online the first step does not jump.
    device.receiver.readAll();
    // Empties the socket of sentences sent before the stop, so that the next datagram read is the
    // first one after the return.
    while (device.receiver.hasPendingDatagrams()) {
        QByteArray skip(int(device.receiver.pendingDatagramSize()), '\0');
        device.receiver.readDatagram(skip.data(), skip.size());
    }
    worker.onMessage(statusMessage(true));
    const QList<QByteArray> first = takeDatagrams(device.receiver, 1);
    ASSERT_EQ(first.size(), 1);
    // Compared as text with the 10 decimals the sentence has. A step that counted the 100 ms
    // offline would have moved the vessel by about a metre and shown up here.
    EXPECT_EQ(first[0].split(',')[4], QByteArray::number(lat, 'f', 10));
}

// The system time steps back an hour, or forward a day, while the vessel sails: it sails on as
// far as the time that passed, and its sentences carry the stepped time.
TEST(SimulationWorkerTest, AStepOfTheSystemTimeNeitherJumpsTheVesselNorLeavesTheSentencesTime)
{
    // Sailing by the system time, the vessel would go back about 37 km for the first step and
    // ahead about 889 km for the second; the two bounds below catch one each.
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        // Declared before the worker, so that it is destroyed after it and the stepped clock lasts
        // for the worker's whole life.
        Tvl::Testing::SteppedClock clock;
        LoopbackDevice device({ { QStringLiteral("X"), 5.0 }, { QStringLiteral("Y"), 52.0 },
            { QStringLiteral("MoveToInitialPos"), true }, { QStringLiteral("SOG"), 20.0 },
            { QStringLiteral("HDG"), 0.0 }, { QStringLiteral("UpdateRate"), 20.0 } });
        SimulationWorker worker;
        worker.configure(device.setup);
        worker.onMessage(statusMessage(true));
        // One full step of output shows that the vessel is under way before its latitude is taken
        // as the baseline.
        ASSERT_EQ(takeDatagrams(device.receiver, 6).size(), 6);
        const double before = worker.vessel().latitude;
        QElapsedTimer elapsed;
        elapsed.start();
        clock.stepWall(step);
        QTest::qWait(300);
        worker.onMessage(statusMessage(false));
        // 20 kn north: 10.29 m a second, 1 / 111 000 of a degree a metre.
        const double sailed = (worker.vessel().latitude - before) * 111000.0;
        EXPECT_GT(sailed, 0.0);
        // The extra 0.2 s, about 2 m, allows for time sailed between the baseline step and the
        // start of the timer, four intervals of 50 ms at this rate.
        EXPECT_LT(sailed, 10.29 * (double(elapsed.elapsed()) / 1000.0 + 0.2));

        QList<QByteArray> last;
        while (device.receiver.hasPendingDatagrams()) {
            QByteArray datagram(int(device.receiver.pendingDatagramSize()), '\0');
            device.receiver.readDatagram(datagram.data(), datagram.size());
            // Later sentences overwrite earlier ones, so what remains was written after the step
            // of the clock.
            if (datagram.startsWith("$TVLSIMU,"))
                last = datagram.split(',');
        }
        ASSERT_GE(last.size(), 4);
        QDateTime sent = QDateTime::fromString(QString::fromLatin1(last[2] + ' ' + last[3]),
            QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        ASSERT_TRUE(sent.isValid());
        // The text names no time zone and is parsed as local time. This keeps the digits and reads
        // them as UTC; converting instead would shift them by the local offset.
        sent.setTimeSpec(Qt::UTC);
        EXPECT_NEAR(
            double(sent.toMSecsSinceEpoch()) / 1000.0, Tvl::OrvixShared::currentClockTime(), 1.0);
    }
}

TEST(SimulationWorkerTest, SteeringSpeedIsMetresPerSecondAndReported)
{
    LoopbackDevice device;
    SimulationWorker worker;
    QSignalSpy reports(&worker, &DriverWorkerBase::sendGuiMessage);
    worker.configure(device.setup);
    // Called directly rather than through the one-second timer. This test never runs the event
    // loop, so the timer cannot add reports and the counts are exact.
    worker.reportState();
    EXPECT_TRUE(reports.isEmpty()); // offline

    SimulationSettings steering;
    steering.sog = 5.0;
    steering.turnRate = 2.3;
    // Sent to show that it is not taken over: the worker still has the configured 50 afterwards.
    steering.autoSteeringGain = 10;
    DriverMessage message(9);
    // The full map includes "X", without which the worker would read the defaults instead of these
    // values.
    message.payload() = steering.toMap();
    worker.onDriverMessage(message);
    EXPECT_EQ(worker.vessel().speed, 5.0);
    EXPECT_EQ(worker.vessel().turnRate, 2.3);
    EXPECT_EQ(worker.settings().autoSteeringGain, 50);

    worker.onMessage(statusMessage(true));
    worker.reportState();
    ASSERT_EQ(reports.size(), 1);
    const auto report = reports.takeFirst().at(0).value<DriverMessage>();
    EXPECT_EQ(report.type(), 9);
    // The speed comes back as the 5.0 m/s that was sent, with no conversion to knots on the way.
    EXPECT_EQ(report.payload().value(QStringLiteral("SOG")).toDouble(), 5.0);
    EXPECT_EQ(report.payload().value(QStringLiteral("TurnRate")).toDouble(), 2.3);
    EXPECT_EQ(report.payload().size(), 30);
}

TEST(SimulationWorkerTest, LoggerSequenceAndAutopilotFromTheBus)
{
    LoopbackDevice device({ { QStringLiteral("X"), 5.0 }, { QStringLiteral("Y"), 52.0 },
        { QStringLiteral("HDG"), 90.0 }, { QStringLiteral("UpdateRate"), 20.0 },
        { QStringLiteral("UseAutoSteering"), true }, { QStringLiteral("AutoSteeringGain"), 100 } });
    SimulationWorker worker;
    worker.configure(device.setup);
    auto status = std::make_shared<Tvl::Data::LoggerStatus>();
    status->valueA = 7;
    // Both results arrive while the worker is offline and must still be kept, as the first step
    // after coming online uses them.
    worker.onMessage(OrvixMessage(1, status));
    auto offset = std::make_shared<Tvl::Data::LineOffsetResult>();
    offset->distanceAcrossLine = -3.0;
    offset->sectionBearing = 90.0;
    worker.onMessage(OrvixMessage(1, offset));
    // 3 * 100 / 50 = 6, positive because a negative offset calls for a turn to the right. The
    // vessel already heads along the bearing of 90, so nothing holds the turn back.
    EXPECT_DOUBLE_EQ(worker.vessel().turnRate, 6.0);

    worker.onMessage(statusMessage(true));
    const QList<QByteArray> step = takeDatagrams(device.receiver, 6);
    ASSERT_EQ(step.size(), 6);
    // The logger's 7 serves as intensity, with decimals, and as quality, without; the soundings
    // carry it as their intensity too.
    EXPECT_EQ(step[1].split(',')[10], "7.000");
    EXPECT_EQ(step[1].split(',')[11], "7");
    EXPECT_EQ(step[5].split(',')[9], "7.000");
}

TEST(OrvixDriverSimulationTest, AnswersItsDefaultsAndSystems)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    // The metadata is read from the library file and needs no instance of the driver.
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Simulation"));
    EXPECT_EQ(d->getName(), QStringLiteral("Simulation Driver"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 5);
    EXPECT_EQ(d->getDefaultDeviceSettings().useCheckSum, 1);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 20000 }));
    EXPECT_EQ(port.networkIp, QStringLiteral("127.0.0.1"));
    const auto systems = d->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 4);
    EXPECT_EQ(systems[0].name, QStringLiteral("Positioning"));
    EXPECT_EQ(systems[0].flags, 1u);
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[1].flags, 3u);
    EXPECT_FALSE(systems[1].primary);
    EXPECT_EQ(systems[2].systemKind, 4);
    EXPECT_EQ(systems[3].channelMode, 2);
    ASSERT_EQ(systems[3].channels.size(), 4);
    // Four channels ending at 104 match the worker's first channel 101 plus 3. If the two drifted
    // apart, soundings would arrive under ids that the system does not define.
    EXPECT_EQ(systems[3].channels[3].id, 104);
    EXPECT_EQ(systems[3].channels[3].name, QStringLiteral("SB4"));
    DriverRuntime runtime = d->createInstance({});
    ASSERT_TRUE(runtime.decoder);
    EXPECT_EQ(runtime.decoder->kind(), 115);
    EXPECT_TRUE(runtime.worker);
}
