#include "PicoMBControl.h"
#include "PicoMBDriverWorker.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "data/raw/RawDataMbe.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"
#include "testing/DriverPortRun.h"
#include "testing/UdpLoopbackPeer.h"
#include "util/ByteWriter.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr int waitMs = 5000;
const QByteArray defaultCommand = QByteArray::fromHex(
    "0000FA13" "01000050" "2100D077" "A7610080" "030000D0" "000000F0");

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_PicoMB.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

Tvl::IO::DataMessage_Ptr packetOf(const QByteArray &bytes)
{
    return Tvl::IO::makeDataMessage(
        1, 0.0, 0.0, Tvl::IO::ByteVector(bytes.begin(), bytes.end()));
}

// A bathymetry message by the maker's layout: identifier, model in the upper half of
// the second word, time, sound velocity, beam count, angles, ranges, quality bytes.
QByteArray bathymetry(quint32 seconds, quint32 beams, quint16 model, float soundVelocity)
{
    QByteArray bytes(36 + 4 * int(beams) + int(beams) / 4, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    writer.u32(0x51C03BE5u);
    writer.seek(6);
    writer.u16(model);
    writer.seek(12);
    writer.u32(seconds);
    writer.f32(soundVelocity);
    writer.seek(24);
    writer.u32(beams);
    writer.f32(-45.0f);
    writer.f32(45.0f);
    for (quint32 i = 0; i < beams; ++i) {
        writer.f32(20.0f + float(i));
    }
    return bytes;
}

QByteArray unitStatus()
{
    QByteArray bytes(1152, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    writer.u32(0x51C057A7u);
    writer.seek(70);
    writer.u16(0x120);
    return bytes;
}

TEST(PicoMBControlTest, SettingsGoOutOnlyWhileConnected)
{
    PicoMBControl control;
    QSignalSpy reports(&control, &Tvl::IO::PortControl::sendSettingstoDriverWorker);
    QSignalSpy sent(&control, &Tvl::IO::PortControl::sendMessageToPort);
    control.settingsFromWorker(0, { { QStringLiteral("PingRate"), 5 } });
    EXPECT_EQ(sent.count(), 0);

    EXPECT_TRUE(control.connectionChanged(0).isEmpty());
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 100);
    // A map without "PingRate" sends the defaults.
    control.settingsFromWorker(7, { { QStringLiteral("MaxRange"), 12 } });
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toByteArray(), defaultCommand);

    EXPECT_TRUE(control.connectionChanged(1).isEmpty());
    EXPECT_EQ(reports.at(1).at(0).toInt(), 200);
    control.settingsFromWorker(0, {});
    EXPECT_EQ(sent.count(), 1);
}

TEST(PicoMBControlTest, PacketsPassAndReportSoundVelocityOrStatus)
{
    PicoMBControl control;
    QSignalSpy reports(&control, &Tvl::IO::PortControl::sendSettingstoDriverWorker);
    bool pass = false;
    QByteArray shortBathymetry = bathymetry(1, 8, 0x140, 1490.0f);
    shortBathymetry.chop(1);
    const std::vector<Tvl::IO::DataMessage_Ptr> packets { packetOf(bathymetry(1, 8, 0x140, 1490.0f)),
        packetOf(unitStatus()), packetOf(shortBathymetry), packetOf(QByteArray("noise")) };
    EXPECT_TRUE(control.handlePackets(packets, pass).isEmpty());
    EXPECT_TRUE(pass);
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 1);
    const QVariantMap velocity = reports.at(0).at(1).toMap();
    EXPECT_DOUBLE_EQ(velocity.value(QStringLiteral("SoundVelo")).toDouble(), 1490.0);
    EXPECT_EQ(velocity.value(QStringLiteral("ModelNumber")).toInt(), 0x140);
    EXPECT_EQ(reports.at(1).at(0).toInt(), 2);
    const QVariantMap status = reports.at(1).at(1).toMap();
    EXPECT_TRUE(status.value(QStringLiteral("Valid")).toBool());
    EXPECT_EQ(status.value(QStringLiteral("RegCount")).toULongLong(), 15U);
}

TEST(PicoMBDriverWorkerTest, RelaysBothWays)
{
    PicoMBDriverWorker worker;
    DriverWorkerSetup setup;
    setup.deviceId = 42;
    worker.configure(setup);
    QSignalSpy toControl(&worker, &DriverWorkerBase::sendSettingstoPortControl);
    QSignalSpy toWidget(&worker, &DriverWorkerBase::sendGuiMessage);
    DriverMessage fromWidget(42);
    fromWidget.setSubType(9);
    fromWidget.payload().insert(QStringLiteral("PingRate"), 4);
    worker.onDriverMessage(fromWidget);
    ASSERT_EQ(toControl.count(), 1);
    EXPECT_EQ(toControl.at(0).at(0).toInt(), 0);
    EXPECT_EQ(toControl.at(0).at(1).toMap().value(QStringLiteral("PingRate")).toInt(), 4);

    worker.onPortControlSettings(100, {});
    ASSERT_EQ(toWidget.count(), 1);
    const auto message = toWidget.at(0).at(0).value<DriverMessage>();
    EXPECT_EQ(message.type(), 42);
    EXPECT_EQ(message.subType(), 100);
}

TEST(OrvixDrvPicoMBTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    EXPECT_EQ(d->getName(), QStringLiteral("PicoMB"));
    EXPECT_EQ(d->getDeviceType(), 6);
    EXPECT_FALSE(d->getIcon().isNull());
    const sPortProperties port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 16);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 13000, 13004, 13007 }));
    EXPECT_EQ(port.networkOutputPortOffset, -4000);
    EXPECT_EQ(port.networkFlags & 2U, 2U);
    const auto settings = d->getDefaultDeviceSettings();
    const auto streams = d->getExtraRawStreams(settings);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0].streamId, 2);
    EXPECT_EQ(streams[0].recordTypes, (std::set<qint32> { 10043 }));
    EXPECT_EQ(streams[0].name, QStringLiteral("Snippets (UDP 9007)"));
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("PicoMB"));
    EXPECT_TRUE(systems[0].channels.isEmpty());
    const DriverRuntime runtime = d->createInstance(settings);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 121);
    ASSERT_NE(runtime.portControl, nullptr);
    EXPECT_TRUE(runtime.portControl->inherits("PicoMBControl"));
    ASSERT_NE(runtime.worker, nullptr);
    EXPECT_TRUE(runtime.worker->inherits("PicoMBDriverWorker"));
}

// The sonar on loopback: it receives commands on one port and sends its
// datagrams to the driver's lowest listed port.
TEST(PicoMBLoopbackTest, CommandGoesToTheLowestPortPlusOffsetAndBathymetryIsDecoded)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    QUdpSocket sonar;
    ASSERT_TRUE(sonar.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 a = Tvl::Testing::freeUdpPort();
    const quint16 b = Tvl::Testing::freeUdpPort();
    ASSERT_TRUE(a != 0 && b != 0 && a != b);
    const quint16 lowest = std::min(a, b);

    Tvl::Testing::DriverPortRun run(*d, [&](sPortProperties &properties) {
        properties.portId = 3;
        Tvl::Testing::pointAtUdpPeer(properties, { a, b }, sonar.localPort());
    });
    DriverRuntime &runtime = run.runtime();
    QSignalSpy reports(runtime.portControl.get(), &Tvl::IO::PortControl::sendSettingstoDriverWorker);
    run.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &report : reports) {
                if (report.at(0).toInt() == 100) {
                    return true;
                }
            }
            return false;
        },
        waitMs));
    QMetaObject::invokeMethod(runtime.portControl.get(), "settingsFromWorker",
        Qt::QueuedConnection, Q_ARG(qint32, 0),
        Q_ARG(QVariantMap, (QVariantMap { { QStringLiteral("PingRate"), 2 } })));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonar.hasPendingDatagrams(); }, waitMs));
    QByteArray command(int(sonar.pendingDatagramSize()), '\0');
    QHostAddress from;
    quint16 fromPort = 0;
    sonar.readDatagram(command.data(), command.size(), &from, &fromPort);
    EXPECT_EQ(command.size(), 24);
    EXPECT_EQ(fromPort, lowest);

    for (quint32 ping = 0; ping < 3; ++ping) {
        const QByteArray datagram = bathymetry(1000 + ping, 16, 0x120, 1500.0f);
        sonar.writeDatagram(datagram, QHostAddress::LocalHost, ping % 2 ? a : b);
    }
    int pings = 0;
    (void)QTest::qWaitFor(
        [&] {
            for (const auto &result : run.decodeInput()) {
                for (const auto &item : result.items) {
                    if (const auto mbe = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(item)) {
                        EXPECT_EQ(mbe->beams().size(), 16U);
                        ++pings;
                    }
                }
            }
            return pings >= 3;
        },
        waitMs);
    EXPECT_EQ(pings, 3);
    run.stop();
}

} // namespace
