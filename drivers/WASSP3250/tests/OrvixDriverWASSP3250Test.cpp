#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_WASSP3250.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// A WMB-3250 message: marker 5A 34 F9 77, whole length at offset 4.
QByteArray message(int length, char fill)
{
    QByteArray bytes(length, fill);
    const char marker[] = { 0x5A, 0x34, char(0xF9), 0x77 };
    std::copy(marker, marker + 4, bytes.data());
    qToLittleEndian<qint32>(length, bytes.data() + 4);
    return bytes;
}

TEST(OrvixDriverWASSP3250Test, BackToBackMessagesGiveTwoPackets)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    ASSERT_NE(runtime.packetizer, nullptr);
    runtime.packetizer->init(2, 0.0);
    const QByteArray a = message(32, 'a');
    const QByteArray b = message(48, 'b');
    const QByteArray both = a + QByteArrayLiteral("garbage") + b;
    const auto packets = runtime.packetizer->packetize(
        Tvl::IO::ByteVector(both.begin(), both.end()), 1.0, 1.0);
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(packets[0]->bytes.data()), 32), a);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(packets[1]->bytes.data()), 48), b);
    EXPECT_EQ(packets[1]->bytes.size(), 48U);
}

TEST(OrvixDriverWASSP3250Test, NoSetupDialogAndNoOnlineDisplay)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), QStringLiteral("WASSP WMB-3250"));
    EXPECT_EQ(d->getDeviceType(), 0x14);
    EXPECT_EQ(d->getDeviceType() & DeviceTypeFlags::AdvancedSettings, 0);
    EXPECT_EQ(d->getDeviceType() & DeviceTypeFlags::OnlineDisplay, 0);
    auto settings = d->getDefaultDeviceSettings();
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    EXPECT_EQ(d->createSetupWidget(1, &settings, configuration), nullptr);
    EXPECT_EQ(d->createOnlineWidget(settings), nullptr);
    const DriverRuntime runtime = d->createInstance(settings);
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 110);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 18007 }));

    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].observations.at(0).name, QStringLiteral("WASSP 3250"));
    ASSERT_EQ(systems[2].channels.size(), 10);
    EXPECT_EQ(systems[2].channelMode, 1);
    EXPECT_EQ(systems[2].channels[9].id, 10);
    EXPECT_EQ(systems[2].channels[9].name, QStringLiteral("Port 10"));
}

} // namespace
