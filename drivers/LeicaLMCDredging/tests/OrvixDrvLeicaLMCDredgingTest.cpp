#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverMetaData.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPluginLoader>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::OrvixShared;

TEST(OrvixDrvLeicaLMCDredgingTest, AnswersItsDefaultsAndSystemsAndNeedsNoPage)
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_LeicaLMCDredging.dll"), DriverFolder::programFolder());
    DriverInterface *d = plugin.driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.LeicaLMCDredging"));
    EXPECT_EQ(d->getName(), QStringLiteral("Leica Machine Control Dredging"));
    EXPECT_EQ(d->getDescription(),
        QStringLiteral("This driver reads various data from the Leica Machine Control Computer."));
    EXPECT_TRUE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 52);
    // The file's metadata names the primary system's kind: the machine attitude.
    const QList<DriverMetaData> listed = DriverFolder::programFolder().listDrivers();
    const auto found = std::find_if(listed.begin(), listed.end(), [](const DriverMetaData &m) {
        return m.key == QStringLiteral("OrvixDrv_LeicaLMCDredging.dll");
    });
    ASSERT_NE(found, listed.end());
    EXPECT_EQ(found->systemKind, 2);
    EXPECT_EQ(found->deviceType, 52);
    EXPECT_EQ(found->name, d->getName());
    const auto defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.useCheckSum, 2);
    EXPECT_EQ(defaults.timeTagMethod, 1);
    // A new device gets an empty map and no set-up page.
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    Tvl::SurveyConfig::Devices::sDriverSettings settings = defaults;
    EXPECT_EQ(
        d->createSetupWidget(1, &settings, Tvl::SurveyConfig::SurveyConfiguration()), nullptr);
    EXPECT_EQ(d->createOnlineWidget(defaults), nullptr);
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 7022 }));

    const auto systems = d->getSystemDefinitions(defaults);
    ASSERT_EQ(systems.size(), 6);
    const int kinds[] = { 1, 2, 7, 3, 3, 3 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(systems[i].systemKind, kinds[i]) << i;
    EXPECT_EQ(systems[0].channels.size(), 8);
    EXPECT_EQ(systems[0].channels[7].id, 107);
    EXPECT_EQ(systems[0].channels[7].name, QStringLiteral("Secundary PRISM Grid"));
    EXPECT_FALSE(systems[0].primary);
    EXPECT_TRUE(systems[1].primary);
    EXPECT_EQ(systems[1].flags, 2u);
    EXPECT_EQ(systems[1].channelMode, DriverSystemDef::NoChannels);
    EXPECT_EQ(systems[3].channelMode, DriverSystemDef::SeveralChannels);
    EXPECT_EQ(systems[4].channels[2].name, QStringLiteral("Stick Angle"));
    ASSERT_EQ(systems[5].observations.size(), 3);
    EXPECT_EQ(systems[5].observations[2].obsType, 48);

    // A checked sentence cut and decoded as the host does it.
    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.packetizer && runtime.decoder);
    EXPECT_FALSE(runtime.portControl || runtime.worker || runtime.port);
    EXPECT_EQ(runtime.decoder->kind(), 146);
    runtime.decoder->configure(defaults, {});
    runtime.packetizer->init(1, 0.0);
    const std::string line = "noise$LMCGPSW,52.5,4.25,10.5,2,4,1700000000.5*51\r\n";
    const auto packets
        = runtime.packetizer->packetize(Tvl::IO::ByteVector(line.begin(), line.end()), 0.0, 0.0);
    ASSERT_EQ(packets.size(), 1u);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = reinterpret_cast<const char *>(packets[0]->bytes.data());
    packet.byteCount = static_cast<qint32>(packets[0]->bytes.size());
    const auto result = runtime.decoder->decode(packet);
    EXPECT_EQ(result.messageId, 10661);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataPos *>(result.items[0].get()), nullptr);
}
