/*
 * Loads the built BlueView driver as a plugin from the program folder and checks what it offers
 * through DriverInterface. One test pins the defaults of a new device, the other the parts of a
 * runtime created from them. Both share the one loaded plugin, so the library has to be built and
 * in place before they run.
 */
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortControl.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/PortProperties.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    // Static, so the library is loaded on the first call and the same plugin object serves the
    // later tests.
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_BlueView.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

TEST(OrvixDriverBlueViewTest, NewDeviceReadsTheOlderBathymetryRecords)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    const auto settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.detailedSettings,
        (QVariantMap { { QStringLiteral("USE_OLD_BATHY_RECORDS"), true },
            { QStringLiteral("ASSIGN_SLOTIDS"), false },
            { QStringLiteral("USE_NETWORK_FRAME"), true } }));
    EXPECT_EQ(d->getName(), QStringLiteral("Teledyne Blueview"));
    // The two flags of the profile combined, DecodesPortData and OffersSerialTcp.
    EXPECT_EQ(d->getDeviceType(), 0x14);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 7050 }));
    const auto systems = d->getSystemDefinitions(settings);
    // Ends the test here on a wrong count, since the lines below index up to systems[3].
    ASSERT_EQ(systems.size(), 4);
    EXPECT_EQ(systems[0].name, QStringLiteral("Blueview-Pos"));
    EXPECT_EQ(systems[2].name, QStringLiteral("Blueview-MRU"));
    ASSERT_EQ(systems[2].channels.size(), 3);
    EXPECT_EQ(systems[2].channels[2].id, 1016);
    EXPECT_EQ(systems[3].observations[0].obsType, 48);
    EXPECT_EQ(systems[3].observations[1].unitCode, 300);
}

TEST(OrvixDriverBlueViewTest, NothingIsWrittenWhenThePortOpens)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    auto settings = d->getDefaultDeviceSettings();
    const DriverRuntime runtime = d->createInstance(settings);
    // Without a port control the host's pass-through one sends nothing on connect.
    EXPECT_EQ(runtime.portControl, nullptr);
    EXPECT_EQ(runtime.worker, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    ASSERT_NE(runtime.packetizer, nullptr);
    ASSERT_NE(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 104);
    // A plain PortControl takes the part of the host's pass-through one, to show that a connection
    // change yields no bytes to send.
    Tvl::IO::PortControl passThrough;
    EXPECT_TRUE(passThrough.connectionChanged(0).isEmpty());
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    EXPECT_EQ(d->createSetupWidget(1, &settings, configuration), nullptr);
    EXPECT_EQ(d->createOnlineWidget(settings), nullptr);
}

} // namespace
