// A recording of a Kongsberg EM sonar (its .all datagrams, decoder kind 105) and an NMEA
// receiver (kind 107), replayed through Orvix's data handling: the positions, attitude,
// headings and the ping reach the bus with the systems on the decoders' slots. No driver
// plug-in of the EM sonar exists yet, so the chains take the decoders from the registry.
// The replayed ping's result from the result handling equals that of the computation on the
// same decoded items.

#include "ResultsTestSupport.h"
#include "tests/datahandling/DataHandlingTestSupport.h"
#include "tests/endtoend/KongsbergDatagrams.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/results/PingResult.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/tests/KongsbergTestFiles.h"
#include "modules/BusLifetime.h"
#include "modules/ResultHandling.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "platform/systemclock/SystemClockFake.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

using namespace DataHandlingTestSupport;
using KongsbergDatagrams::datagramsOf;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::Device;

namespace {

constexpr qint32 sonarDevice = 1;
constexpr qint32 receiverDevice = 2;
constexpr qint32 motionKind = 2;
constexpr qint32 multibeamKind = 4;

struct Chain
{
    qint32 deviceId;
    qint32 decoderKind;
    // System kind and slot of each system of the device.
    std::vector<std::pair<qint32, qint32>> systems;
};

// Replays the test .all file's datagrams and a GGA and checks the items on the bus. With
// nextPing, a datagram of the following ping closes the test ping's group; without it the
// ping is the replay's last and goes out when the replay ends.
void replayAllDatagramsAndNmea(bool nextPing)
{
    BusLifetime::acquire();
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("em2040.tvlraw"));
        const std::vector<QByteArray> datagrams
            = datagramsOf(KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()));
        ASSERT_EQ(datagrams.size(), 9u);
        const double recorded = KongsbergEMTestDatagrams::allTime;
        {
            Tvl::Decode::FileWriterTvl writer;
            ASSERT_TRUE(writer.openFile(path, true));
            double at = recorded;
            // A ping's datagrams form a group that the next ping's first datagram closes.
            std::vector<QByteArray> packets = datagrams;
            for (const QByteArray &datagram : datagrams)
                if (nextPing && datagram.at(1) == 'N') {
                    QByteArray next = datagram;
                    Tvl::Util::ByteWriter counter(next);
                    counter.seek(12);
                    counter.u16(KongsbergEMTestDatagrams::allCounter + 1);
                    packets.push_back(next);
                }
            for (const QByteArray &packet : packets) {
                writer.writeRawPacket(sonarDevice, 0, 105, at, 10.0, packet);
                at += 0.01;
            }
            writer.writeRawPacket(receiverDevice, 0, 107, at, 10.0, ggaAt(qint64(recorded)));
            writer.close();
        }

        // Slots as the EM decoder gives them: position system 1 of the 'P' descriptor, attitude
        // sensor 1, headings on 3 and the ping on the sonar's serial number.
        const Chain chains[] = {
            { sonarDevice, 105,
                { { positionKind, 1 }, { motionKind, 1 }, { motionKind, 3 },
                    { multibeamKind, KongsbergEMTestDatagrams::allSerial } } },
            { receiverDevice, 107, { { positionKind, 0 } } },
        };
        auto configuration = std::make_shared<SurveyConfiguration>();
        addPositionSystems(*configuration, {});
        Tvl::SurveyConfig::Vehicle &vessel = configuration->vehicles[0];
        qint32 nextSystemId = configuration->getMaxSystemId();
        // (device, system kind, slot) to the system id.
        std::map<std::tuple<qint32, qint32, qint32>, qint32> systemOf;
        DeviceWrapperMap wrappers;
        for (const Chain &chain : chains) {
            Tvl::SurveyConfig::Devices::sPortProperties port;
            port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
            const Device device = nmeaDevice(chain.deviceId, port);
            configuration->devices.insertOrReplace(device);
            for (const auto &[kind, slot] : chain.systems) {
                Tvl::OrvixShared::DriverSystemDef definition;
                definition.systemKind = kind;
                definition.name = QStringLiteral("System %1.%2").arg(chain.deviceId).arg(slot);
                const qint32 id = Tvl::OrvixShared::createSystemFromDefinition(
                    vessel, chain.deviceId, nextSystemId, definition, slot, QString());
                systemOf[{ chain.deviceId, kind, slot }] = id;
                // A ping finds its bathymetry observation by the ping's slot.
                for (const auto &system : vessel.getSystems())
                    if (auto *observed
                        = dynamic_cast<Tvl::SurveyConfig::SystemObservations *>(system.get());
                        observed && system->getId() == id && kind == multibeamKind)
                        for (auto &observation : observed->getObservations())
                            observation.setSlotId(slot);
            }
            DeviceWrapper wrapper;
            wrapper.device = device;
            wrapper.decoder = std::shared_ptr<Tvl::SurveyConfig::Devices::IDecoder>(
                Tvl::Decode::createDecoder(chain.decoderKind));
            ASSERT_NE(wrapper.decoder, nullptr) << chain.decoderKind;
            wrapper.decoder->configure(device.getDriverSettings(), {});
            wrapper.grouper = createGrouper(wrapper.decoder);
            wrappers[chain.deviceId] = wrapper;
        }

        auto handling = std::make_unique<DataHandling>(
            QStringList { path }, 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        auto recorder = std::make_unique<BusRecorder>();
        handling->startIO(configuration, wrappers);
        deliverPosted();

        std::map<qint32, std::vector<Tvl::Data::IRawData_Ptr>> bySystem;
        const auto collect = [&] {
            bySystem.clear();
            for (const auto &item : recorder->dataItems())
                if (const auto parsed = parsedItemOf(item))
                    bySystem[parsed->getSourceId()].push_back(parsed);
            return bySystem.size() >= systemOf.size();
        };
        const bool all = QTest::qWaitFor(collect, waitMs);
        const auto itemsOf
            = [&](qint32 device, qint32 kind, qint32 slot) -> std::vector<Tvl::Data::IRawData_Ptr> {
            const auto system = systemOf.find({ device, kind, slot });
            return system == systemOf.end() ? std::vector<Tvl::Data::IRawData_Ptr>()
                                            : bySystem[system->second];
        };
        for (const auto &[source, system] : systemOf)
            EXPECT_EQ(bySystem.count(system), 1u)
                << "device " << std::get<0>(source) << " kind " << std::get<1>(source) << " slot "
                << std::get<2>(source);
        ASSERT_TRUE(all);

        // 'P': 1040000000 / 2e7 = 52 deg N, 50000000 / 1e7 = 5 deg E.
        const auto sonarPosition = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(
            itemsOf(sonarDevice, positionKind, 1).front());
        ASSERT_NE(sonarPosition, nullptr);
        EXPECT_DOUBLE_EQ(sonarPosition->getLatitude(), 52.0);
        EXPECT_DOUBLE_EQ(sonarPosition->getLongitude(), 5.0);
        // Replayed, the datagram keeps its time within the hour; the hour is the replay's.
        const double shift = sonarPosition->getDecodedTime() - recorded;
        EXPECT_NEAR(shift, 3600.0 * std::round(shift / 3600.0), 1e-6);

        // 'A' of sensor 1: three samples 0.1 s apart with rolls 0, 1 and 1 deg (the last
        // repeats the second and is skipped).
        std::vector<double> rolls;
        for (const auto &item : itemsOf(sonarDevice, motionKind, 1))
            if (const auto motion = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(item))
                rolls.push_back(motion->getRoll());
        EXPECT_EQ(rolls, (std::vector<double> { 0.0, 1.0 }));
        // 'H': one sample of 45 deg, its indicator 0: an item on slot 3 without a heading.
        ASSERT_EQ(itemsOf(sonarDevice, motionKind, 3).size(), 1u);

        const auto ping = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(
            itemsOf(sonarDevice, multibeamKind, KongsbergEMTestDatagrams::allSerial).front());
        ASSERT_NE(ping, nullptr);
        EXPECT_EQ(ping->pingNumber(), KongsbergEMTestDatagrams::allCounter);
        EXPECT_DOUBLE_EQ(ping->soundVelocity(), 1500.0);

        // GGA: 48 deg 7.038 min N, 11 deg 31 min E.
        const auto gga = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(
            itemsOf(receiverDevice, positionKind, 0).front());
        ASSERT_NE(gga, nullptr);
        EXPECT_NEAR(gga->getLatitude(), 48.0 + 7.038 / 60.0, 1e-9);
        EXPECT_NEAR(gga->getLongitude(), 11.0 + 31.0 / 60.0, 1e-9);

        handling->stopIO();
        handling.reset();
        recorder.reset();
        deliverPosted();
    }
    BusLifetime::release();
}

} // namespace

TEST(KongsbergReplayTest, AllDatagramsAndNmeaPutTheirItemsOnTheBus)
{
    replayAllDatagramsAndNmea(true);
}

TEST(KongsbergReplayTest, LastPingOfTheReplayReachesTheBus)
{
    replayAllDatagramsAndNmea(false);
}

namespace {

// The datagram moved by that many milliseconds within its day.
QByteArray shifted(const QByteArray &datagram, qint32 milliseconds)
{
    QByteArray moved = datagram;
    Tvl::Util::ByteWriter writer(moved);
    writer.seek(8);
    writer.u32(quint32(qint64(KongsbergEMTestDatagrams::allMilliseconds) + milliseconds));
    return moved;
}

} // namespace

TEST(KongsbergReplayTest, ReplayedPingGivesTheResultsOfTheComputationOnItsDecodedItems)
{
    // The survey of the result handling tests: positions from the NMEA receiver, motion from
    // the EM's 'A' of sensor 1 and the multibeam on the sonar's serial.
    Tvl::SurveyConfig::SurveyConfiguration survey = ResultsTest::makeSurvey();
    survey.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    survey.geodeticSettings.definition = L"32632";
    for (const auto &system : survey.vehicles[0].getSystems()) {
        const qint32 id = system->getId();
        system->setDeviceId(id == ResultsTest::positioningId ? receiverDevice : sonarDevice);
        if (id == ResultsTest::positioningId)
            system->setSlotId(0);
        else
            system->setSlotId(
                id == ResultsTest::multibeamId ? KongsbergEMTestDatagrams::allSerial : 1);
        if (auto *positioning = dynamic_cast<Tvl::SurveyConfig::SystemPositioning *>(system.get()))
            positioning->setCoordinateMode(
                Tvl::SurveyConfig::SystemPositioning::CoordinatesGeographic);
        if (auto *observed = dynamic_cast<Tvl::SurveyConfig::SystemObservations *>(system.get());
            observed && id == ResultsTest::multibeamId)
            for (auto &observation : observed->getObservations())
                observation.setSlotId(KongsbergEMTestDatagrams::allSerial);
    }
    Tvl::SurveyConfig::Devices::sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
    const Device devices[] = { nmeaDevice(sonarDevice, port), nmeaDevice(receiverDevice, port) };
    for (const Device &device : devices)
        survey.devices.insertOrReplace(device);
    const Tvl::SurveyConfig::SurveyConfiguration config = ResultsTest::roundTrip(survey);

    BusLifetime::acquire();
    std::vector<std::shared_ptr<const Tvl::OrvixShared::Message_RawData>> replayed;
    std::vector<std::shared_ptr<Tvl::Data::PingResult>> published;
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("em2040.tvlraw"));
        // GGA every second and attitude every half second from 2 s before the ping to 2 s
        // after it; the ping is the replay's last.
        const double recorded = KongsbergEMTestDatagrams::allTime;
        std::vector<QByteArray> attitude;
        QByteArray ping;
        for (const QByteArray &datagram :
            datagramsOf(KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()))) {
            if (datagram.at(1) == 'N')
                ping = datagram;
            else if (datagram.at(1) == 'A' && attitude.empty())
                for (qint32 ms = -2000; ms <= 2000; ms += 500)
                    attitude.push_back(shifted(datagram, ms));
        }
        ASSERT_EQ(attitude.size(), 9u);
        ASSERT_FALSE(ping.isEmpty());
        {
            Tvl::Decode::FileWriterTvl writer;
            ASSERT_TRUE(writer.openFile(path, true));
            double at = recorded;
            for (qint64 second = -2; second <= 2; ++second) {
                writer.writeRawPacket(
                    receiverDevice, 0, 107, at, 10.0, ggaAt(qint64(recorded) + second));
                at += 0.01;
            }
            for (const QByteArray &packet : attitude) {
                writer.writeRawPacket(sonarDevice, 0, 105, at, 10.0, packet);
                at += 0.01;
            }
            writer.writeRawPacket(sonarDevice, 0, 105, at, 10.0, ping);
            writer.close();
        }

        DeviceWrapperMap wrappers;
        for (const Device &device : devices) {
            DeviceWrapper wrapper;
            wrapper.device = device;
            wrapper.decoder = std::shared_ptr<Tvl::SurveyConfig::Devices::IDecoder>(
                Tvl::Decode::createDecoder(device.getId() == sonarDevice ? 105 : 107));
            ASSERT_NE(wrapper.decoder, nullptr);
            wrapper.decoder->configure(device.getDriverSettings(), {});
            wrapper.grouper = createGrouper(wrapper.decoder);
            wrappers[device.getId()] = wrapper;
        }

        auto handling = std::make_unique<DataHandling>(
            QStringList { path }, 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        auto recorder = std::make_unique<BusRecorder>();
        handling->startIO(
            std::make_shared<Tvl::SurveyConfig::SurveyConfiguration>(config), wrappers);
        deliverPosted();
        const auto collect = [&] {
            replayed.clear();
            bool withPing = false;
            for (const auto &item : recorder->dataItems())
                if (const auto raw = rawDataOf(item)) {
                    replayed.push_back(raw);
                    for (const auto &packet : raw->decoded)
                        for (const auto &decoded : packet.items)
                            withPing = withPing || decoded->getKind() == multibeamKind;
                }
            return withPing;
        };
        ASSERT_TRUE(QTest::qWaitFor(collect, waitMs));

        // Through the result handling.
        ResultHandling module;
        const Tvl::OrvixShared::Message_SurveyConfig message = ResultsTest::configMessage(survey);
        module.onSurveyConfiguration(&message);
        for (const auto &raw : replayed)
            module.onRawData(raw.get());
        QDeadlineTimer deadline(waitMs);
        while (published.empty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            for (const auto &item : recorder->dataItems())
                if (auto result = std::dynamic_pointer_cast<Tvl::Data::PingResult>(item))
                    published.push_back(result);
        }

        handling->stopIO();
        handling.reset();
        recorder.reset();
        deliverPosted();
    }
    BusLifetime::release();
    ASSERT_EQ(published.size(), 1u);

    // The same decoded items straight through the computation.
    std::vector<Tvl::Data::IData_Ptr> navigationItems;
    std::shared_ptr<Tvl::Data::RawDataMbe> item;
    for (const auto &raw : replayed)
        for (const auto &packet : raw->decoded)
            for (const auto &decoded : packet.items) {
                if (decoded->getKind() == multibeamKind)
                    item = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(decoded);
                else
                    navigationItems.push_back(decoded);
            }
    ASSERT_NE(item, nullptr);
    Tvl::Data::PingResult expected;
    ASSERT_TRUE(ResultsTest::computedPingResult(
        config, navigationItems, *item, KongsbergEMTestDatagrams::allCounter, expected));

    const Tvl::Data::PingResult &got = *published.front();
    EXPECT_EQ(got.pingNumber, KongsbergEMTestDatagrams::allCounter);
    EXPECT_EQ(expected.systemId, got.systemId);
    EXPECT_DOUBLE_EQ(expected.time, got.time);
    EXPECT_DOUBLE_EQ(expected.tdEasting, got.tdEasting);
    EXPECT_DOUBLE_EQ(expected.tdNorthing, got.tdNorthing);
    EXPECT_DOUBLE_EQ(expected.tdHeight, got.tdHeight);
    ASSERT_FALSE(got.beams.empty());
    // The transducer is 2 m forward of and 2 m to port of the antenna, heading 0 and level at
    // the ping: 2.828 m at azimuth -45 deg from 48 deg 7.038 min N 11 deg 31 min E in UTM 32 N
    // (geod and proj give 687297.5107 E 5332403.1791 N), and 12 m below the antenna's
    // ellipsoidal height 545.4 + 46.9.
    EXPECT_NEAR(got.tdEasting, 687297.5107, 1e-3);
    EXPECT_NEAR(got.tdNorthing, 5332403.1791, 1e-3);
    EXPECT_NEAR(got.tdHeight, 545.4 + 46.9 - 12.0, 1e-6);
    ASSERT_EQ(expected.beams.size(), got.beams.size());
    for (size_t i = 0; i < expected.beams.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(expected.beams[i].easting, got.beams[i].easting);
        EXPECT_DOUBLE_EQ(expected.beams[i].northing, got.beams[i].northing);
        EXPECT_DOUBLE_EQ(expected.beams[i].height, got.beams[i].height);
        EXPECT_EQ(expected.beams[i].flags, got.beams[i].flags);
    }
}
