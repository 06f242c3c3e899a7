#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_DroneControl.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

} // namespace

TEST(OrvixDrvDroneControlTest, PlugInAnswers)
{
    DriverInterface *drone = driver();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->getName(), QStringLiteral("Drone Control"));
    EXPECT_FALSE(drone->getIcon().isNull());
    EXPECT_EQ(drone->getDeviceType(), 23);
    const auto settings = drone->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.useCheckSum, 0);
    EXPECT_EQ(drone->getDefaultPortProperties().connectionType,
        Tvl::SurveyConfig::Devices::ConnectionSerial);
    const QList<DriverSystemDef> systems = drone->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].systemKind, 1);
    EXPECT_TRUE(systems[0].primary);
    EXPECT_EQ(systems[1].flags, 2U);
    EXPECT_FALSE(systems[1].primary);
    ASSERT_EQ(systems[2].channels.size(), 3);
    EXPECT_EQ(systems[2].channels[2].name, QStringLiteral("Ahrs2-Altitude"));
    ASSERT_EQ(systems[2].observations.size(), 2);
    EXPECT_EQ(systems[2].observations[0].unitCode, 100);
}

TEST(OrvixDrvDroneControlTest, DefaultsGiveTheMavLinkPiecesAndOtherProtocolsNone)
{
    auto settings = driver()->getDefaultDeviceSettings();
    DriverRuntime runtime = driver()->createInstance(settings);
    EXPECT_NE(runtime.decoder, nullptr);
    EXPECT_NE(runtime.packetizer, nullptr);
    EXPECT_NE(runtime.portControl, nullptr);
    EXPECT_NE(runtime.worker, nullptr);
    EXPECT_EQ(runtime.port, nullptr);

    settings.detailedSettings = { { QStringLiteral("Protocol"), 7 } };
    runtime = driver()->createInstance(settings);
    EXPECT_EQ(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_NE(runtime.portControl, nullptr);
    EXPECT_NE(runtime.worker, nullptr);

    std::unique_ptr<OnlineWidget> online(driver()->createOnlineWidget(settings));
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->windowTitle(), QStringLiteral("Drone Control"));
    Tvl::SurveyConfig::SurveyConfiguration config;
    std::unique_ptr<ISetupWidget> setup(driver()->createSetupWidget(1, &settings, config));
    EXPECT_NE(setup, nullptr);
}
