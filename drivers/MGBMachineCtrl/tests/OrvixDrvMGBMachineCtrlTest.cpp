#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "data/raw/RawDataAux.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPluginLoader>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

TEST(OrvixDrvMGBMachineCtrlTest, AnswersItsDefaultsAndSystemsAndNeedsNoPage)
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_MGBMachineCtrl.dll"), DriverFolder::programFolder());
    DriverInterface *d = plugin.driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Leica"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDrv_MGBMachineCtrl"));
    EXPECT_EQ(d->getName(), QStringLiteral("MGB-Tech Machine Control"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral(
            "This driver reads various angles from MGB-Tech Receivers for machine Control."));
    EXPECT_EQ(d->getDeviceType(), 20);
    const auto defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.useCheckSum, 2);
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    Tvl::SurveyConfig::Devices::sDriverSettings settings = defaults;
    EXPECT_EQ(
        d->createSetupWidget(1, &settings, Tvl::SurveyConfig::SurveyConfiguration()), nullptr);
    EXPECT_EQ(d->createOnlineWidget(defaults), nullptr);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 1);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 1 }));
    EXPECT_EQ(port.serialBaudRate, 9600);

    const auto systems = d->getSystemDefinitions(defaults);
    ASSERT_EQ(systems.size(), 2);
    EXPECT_EQ(systems[0].systemKind, 2);
    EXPECT_EQ(systems[0].name, QStringLiteral("Attitude"));
    EXPECT_EQ(systems[0].channelMode, DriverSystemDef::OneChannel);
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[0].flags, 2u);
    EXPECT_EQ(systems[1].channelMode, DriverSystemDef::OneChannel);
    ASSERT_EQ(systems[1].observations.size(), 5);
    EXPECT_EQ(systems[1].observations[0].obsType, 26);
    EXPECT_EQ(systems[1].observations[0].unitCode, 100);
    EXPECT_EQ(systems[1].observations[4].name, QStringLiteral("Delta Roll"));

    // Frame 1 of sensor 1A3 with 100.0 (42 C8 00 00), checksum required and right.
    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.packetizer && runtime.decoder);
    EXPECT_FALSE(runtime.portControl || runtime.worker || runtime.port);
    EXPECT_EQ(runtime.decoder->kind(), 147);
    runtime.decoder->configure(defaults, {});
    runtime.packetizer->init(1, 0.0);
    const std::string line = "$CAN,0,1A3,8,0100000042C80000*7B\r\n";
    const auto packets
        = runtime.packetizer->packetize(Tvl::IO::ByteVector(line.begin(), line.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = reinterpret_cast<const char *>(packets[0]->bytes.data());
    packet.byteCount = static_cast<qint32>(packets[0]->bytes.size());
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.messageId, 10700);
    ASSERT_EQ(result.items.size(), 2u);
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items[1].get());
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->values().at(0).value.toDouble(), 100.0);
}
