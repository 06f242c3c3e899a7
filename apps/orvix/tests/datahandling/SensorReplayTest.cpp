// A raw file of a Septentrio receiver, a MAVLink vehicle, a VLP-16 and the grab-dredging driver,
// replayed through the data handling with the decoders of the recorded kinds: positions,
// motion, laser and grab items reach the bus, timed by the devices' own clocks.

#include "DataHandlingTestSupport.h"

#include "data/IRawData.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/decoders/DecoderZedAvizDredging.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/tests/DecoderTestPackets.h"
#include "modules/BusLifetime.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "platform/systemclock/SystemClockFake.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace DataHandlingTestSupport;
using namespace DecoderTestPackets;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::Device;

namespace {

constexpr qint32 positionKind = 1;
constexpr qint32 motionKind = 2;
// System kinds of the driver definitions: 8 is the laser scanner.
constexpr qint32 laserKind = 8;
// Week 2300, 345600 s, less 18 leap seconds.
constexpr double sbfEpoch = 1707350382.0;
// 1707350400 is a whole multiple of 3600, so this moment lies 10 s before the top of an hour, 3590
// s past the previous one. The laser's time stamp of 3590 s is chosen to match it. Moving this
// constant means moving that stamp too.
constexpr double recorded = 1707350390.0;

struct Sensor
{
    qint32 deviceId;
    qint32 decoderKind;
    qint32 systemKind;
    qint32 slot;
};

// Each device id and decoder kind here must match the first and third arguments of the raw packets
// written in the test, because the id links a recorded packet to its decoder chain. Devices 2 and
// 4 share the motion kind and are told apart by their system ids.
const Sensor sensors[] = { { 1, 128, positionKind, 0 }, { 2, 145, motionKind, 0 },
    { 3, 116, laserKind, 0 }, { 4, 138, motionKind, 200 } };

// Replayed items keep their own clock's time within the hour; the hour is the replay's.
bool sameWithinTheHour(double a, double b)
{
    // The remainder drops whole hours, so 7200 s apart counts as equal. Rounding can also leave a
    // remainder just under 3600, such as 3599.9999999, which the second test accepts. Near 1.7e9
    // neighbouring doubles are about 2.4e-7 apart, so a much tighter limit than 1e-6 would fail on
    // rounding alone.
    const double difference = std::fmod(std::abs(a - b), 3600.0);
    return difference < 1e-6 || 3600.0 - difference < 1e-6;
}

} // namespace

TEST(SensorReplayTest, RecordedKindsReachTheBusWithTheirOwnTimes)
{
    BusLifetime::acquire();
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("sensors.tvlraw"));
        Tvl::Decode::GrabDredgingRecord grab;
        grab.WireLengthFront = 20.0;
        grab.GrabAngle = 12.5;
        // Half a second earlier than the time its packet is recorded with, so the check on the
        // grab item can tell the sentence's own time from the recording time.
        grab.UpdateTime = recorded + 3.5;
        {
            // The writer lives in its own scope and is closed there, so the file is complete
            // before the replay opens it.
            Tvl::Decode::FileWriterTvl writer;
            ASSERT_TRUE(writer.openFile(path, true));
            writer.writeRawPacket(1, 10570, 128, recorded, 10.0, pvtGeodetic());
            writer.writeRawPacket(1, 10571, 128, recorded, 10.0, posCovGeodetic());
            writer.writeRawPacket(2, 10651, 145, recorded + 1.0, 11.0,
                mavlinkV1(30, attitudePayload(0.0F, 0.0F, -0.5F)));
            // The VLP-16 clock counts from the top of the hour: 3590 s past it.
            writer.writeRawPacket(3, 10060, 116, recorded + 2.0, 12.0,
                velodyneData(0x22, velodyneAzimuths(35990), 3590000000U));
            writer.writeRawPacket(4, 10304, 138, recorded + 4.0, 14.0,
                Tvl::Decode::DecoderZedAvizDredging::writeSentence(grab).toLatin1());
            writer.close();
        }

        auto handling = std::make_unique<DataHandling>(
            QStringList { path }, 1.0, false, std::make_unique<Tvl::Platform::SystemClockFake>());
        // The recorder has to exist before startIO, or items sent early in the replay would be
        // missed.
        auto recorder = std::make_unique<BusRecorder>();
        auto configuration = std::make_shared<SurveyConfiguration>();
        DeviceWrapperMap chains;
        addPositionSystems(*configuration, {});
        // Taken after the position systems are added, and used by the loop below to attach a
        // system to this vehicle for each sensor.
        Tvl::SurveyConfig::Vehicle &vessel = configuration->vehicles[0];
        qint32 nextSystemId = configuration->getMaxSystemId();
        std::map<qint32, qint32> systemOfDevice;
        for (const Sensor &sensor : sensors) {
            Tvl::SurveyConfig::Devices::sPortProperties port;
            port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
            const Device device = nmeaDevice(sensor.deviceId, port);
            configuration->devices.insertOrReplace(device);
            Tvl::OrvixShared::DriverSystemDef definition;
            definition.systemKind = sensor.systemKind;
            definition.name = QStringLiteral("System %1").arg(sensor.deviceId);
            // Items on the bus carry the system id as their source, not the device id, so this map
            // is what leads from a sensor to its items.
            systemOfDevice[sensor.deviceId] = Tvl::OrvixShared::createSystemFromDefinition(
                vessel, sensor.deviceId, nextSystemId, definition, sensor.slot, QString());
            DeviceWrapper wrapper;
            wrapper.device = device;
            wrapper.decoder = std::shared_ptr<Tvl::SurveyConfig::Devices::IDecoder>(
                Tvl::Decode::createDecoder(sensor.decoderKind));
            ASSERT_NE(wrapper.decoder, nullptr) << sensor.decoderKind;
            wrapper.decoder->configure(device.getDriverSettings(), {});
            wrapper.grouper = createGrouper(wrapper.decoder);
            chains[sensor.deviceId] = wrapper;
        }
        handling->startIO(configuration, chains);
        deliverPosted();

        std::map<qint32, Tvl::Data::IRawData_Ptr> bySystem;
        // Runs again on each poll and walks the whole recording, so a later item of a system
        // replaces an earlier one. Items that don't parse are skipped. Polling ends once four
        // different sources are present or waitMs has passed.
        const auto collect = [&] {
            for (const auto &item : recorder->dataItems())
                if (const auto parsed = parsedItemOf(item))
                    bySystem[parsed->getSourceId()] = parsed;
            return bySystem.size() >= 4;
        };
        const bool all = QTest::qWaitFor(collect, waitMs);
        // Checked before the assertion on the total, so a timeout still reports which device
        // stayed silent.
        for (const auto &[device, system] : systemOfDevice)
            EXPECT_EQ(bySystem.count(system), 1U) << "device " << device;
        ASSERT_TRUE(all);

        const auto position
            = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(bySystem[systemOfDevice[1]]);
        ASSERT_NE(position, nullptr);
        EXPECT_NEAR(position->getLatitude(), 51.56620156177409, 1e-12);
        EXPECT_TRUE(sameWithinTheHour(position->getTime(), sbfEpoch));

        const auto motion
            = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(bySystem[systemOfDevice[2]]);
        ASSERT_NE(motion, nullptr);
        // The yaw of -0.5 rad is -28.6479 degrees, which becomes 331.3521 once brought into 0 to
        // 360.
        EXPECT_NEAR(motion->getHeading(), 331.3521102434588, 1e-5);

        const auto laser
            = std::dynamic_pointer_cast<Tvl::Data::RawDataLaser>(bySystem[systemOfDevice[3]]);
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->points().size(), 16U);
        EXPECT_TRUE(sameWithinTheHour(laser->getTime(), recorded)) << laser->getTime();

        const auto shell
            = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(bySystem[systemOfDevice[4]]);
        ASSERT_NE(shell, nullptr);
        EXPECT_DOUBLE_EQ(shell->getPitch(), 12.5);
        EXPECT_TRUE(sameWithinTheHour(shell->getTime(), recorded + 3.5)) << shell->getTime();

        // Replay stops and is destroyed first, then the recorder, and what is still posted gets
        // delivered while the bus is held. Releasing the bus earlier would leave these objects
        // working without the test's hold on it.
        handling->stopIO();
        handling.reset();
        recorder.reset();
        deliverPosted();
    }
    BusLifetime::release();
}
