/*
 * Loads the built E20 driver plug-in from its library file and checks what it answers, from
 * identity and default settings to port, runtime and systems. The default settings run through the
 * whole test. Once compared with the expected map, the same object creates the runtime, sets up
 * the port control and is passed to getSystemDefinitions().
 */
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/PortProperties.h"

#include <QJsonObject>
#include <QPluginLoader>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

TEST(OrvixDriverTeledyneE20Test, DefaultsSubscribeTheE20Records)
{
    const DriverPlugin plugin(QStringLiteral("OrvixDrv_TeledyneE20.dll"));
    // Stops here when the library does not load, because the interface pointer is used below
    // without a check of its own.
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    DriverInterface *d = plugin.driverInterface();
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.TeledyneE20"));
    EXPECT_EQ(d->getName(), QStringLiteral("Teledyne Odom Echotrac E20"));
    EXPECT_EQ(d->getDeviceType(), 20);
    EXPECT_FALSE(d->getIcon().isNull());

    const sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    // The whole map is compared, so an additional key fails as well as a missing one.
    // DefaultMessageCount is 5 and matches the entries DefaultMessage1 to DefaultMessage5.
    const QVariantMap expected { { QStringLiteral("Device"), 9000 },
        { QStringLiteral("SystemEnumerator"), 0 }, { QStringLiteral("DefaultMessageCount"), 5 },
        { QStringLiteral("DefaultMessage1"), 10000 }, { QStringLiteral("DefaultMessage2"), 10018 },
        { QStringLiteral("DefaultMessage3"), 10027 }, { QStringLiteral("DefaultMessage4"), 1003 },
        { QStringLiteral("DefaultMessage5"), 1012 }, { QStringLiteral("ExtraMessageCount"), 0 } };
    EXPECT_EQ(settings.detailedSettings, expected);

    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 4);
    EXPECT_EQ(port.networkIp, QStringLiteral("10.11.10.1"));
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 7000 }));

    const DriverRuntime runtime = d->createInstance(settings);
    ASSERT_NE(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 104);
    ASSERT_NE(runtime.portControl, nullptr);
    runtime.portControl->setup(settings.detailedSettings, {}, {});
    // The subscription goes out when the connection opens.
    EXPECT_FALSE(runtime.portControl->connectionChanged(0).isEmpty());

    const auto systems = d->getSystemDefinitions(settings);
    // Asserted rather than expected, since index 2 is read next.
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[2].name, QStringLiteral("E20-MRU"));
    // Pitch, roll and heave with sign +1, no heading.
    EXPECT_EQ(systems[2].flags, 0x12u);
    ASSERT_EQ(systems[2].channels.size(), 1);
    // 1012 is also DefaultMessage5 above, so this channel's record is among the defaults.
    EXPECT_EQ(systems[2].channels[0].id, 1012);
    EXPECT_EQ(systems[2].channelMode, 2);
}

} // namespace
