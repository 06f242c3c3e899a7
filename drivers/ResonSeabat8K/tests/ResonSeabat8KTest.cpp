#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/PacketizerDummy.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_ResonSeabat8K.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

TEST(OrvixDriverResonSeabat8KTest, ListedAsMultibeamAndPassesDatagramsWhole)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    const auto descriptions = driverDescriptions(DriverFolder::programFolder());
    const auto found = std::find_if(descriptions.begin(), descriptions.end(),
        [](const DriverDescription &entry) { return entry.fileName == "OrvixDrv_ResonSeabat8K.dll"; });
    ASSERT_NE(found, descriptions.end());
    EXPECT_EQ(found->systemKind, 4);
    EXPECT_EQ(d->getName(), QStringLiteral("Reson Seabat 8000 Multibeam Series"));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Seabat 8K"));
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(d->getDeviceType(), 4);
    EXPECT_EQ(d->getDefaultPortProperties().networkPorts, (std::set<int32_t> { 2000 }));

    DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.portControl, nullptr);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 113);
    Tvl::IO::PacketizerDummy passThrough;
    passThrough.init(1, 0.0);
    const Tvl::IO::ByteVector datagram { 0xFF, 0xFF, 0x00, 0x12, 0x34, 0x56, 0x78 };
    const auto packets = passThrough.packetize(datagram, 1.0, 1.0);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0]->bytes, datagram);
    // Not a SeaBat packet: the decoder itself turns it away.
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = reinterpret_cast<const char *>(datagram.data());
    packet.byteCount = int(datagram.size());
    EXPECT_TRUE(runtime.decoder->decode(packet).items.empty());
}

} // namespace
