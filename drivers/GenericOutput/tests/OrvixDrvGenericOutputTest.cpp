#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

TEST(OrvixDrvGenericOutputTest, PlugInAnswers)
{
    DriverPlugin plugin(QStringLiteral("OrvixDrv_GenericOutput.dll"), DriverFolder::programFolder());
    DriverInterface *driver = plugin.driverInterface();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getName(), QStringLiteral("Generic Output Driver"));
    EXPECT_FALSE(driver->getIcon().isNull());
    EXPECT_EQ(driver->getDeviceType(), 9);
    const auto settings = driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 0);
    EXPECT_EQ(settings.useCheckSum, 1);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto port = driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, Tvl::SurveyConfig::Devices::ConnectionUdpClient);
    EXPECT_EQ(port.networkPorts, std::set<int32_t>({ 2012 }));
    EXPECT_EQ(port.networkFlags & Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress, 2U);
    EXPECT_TRUE(driver->getSystemDefinitions(settings).isEmpty());

    const DriverRuntime runtime = driver->createInstance(settings);
    EXPECT_NE(runtime.worker, nullptr);
    EXPECT_EQ(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    std::unique_ptr<OnlineWidget> online(driver->createOnlineWidget(settings));
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->windowTitle(), QStringLiteral("Generic Output Driver"));
    auto copy = settings;
    Tvl::SurveyConfig::SurveyConfiguration config;
    std::unique_ptr<ISetupWidget> setup(driver->createSetupWidget(1, &copy, config));
    ASSERT_NE(setup, nullptr);
}
