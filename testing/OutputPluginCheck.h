#pragma once

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace Testing {

// What an output driver that sends to a UDP port answers: its name, icon and device type, a
// new device with no settings of its own on a UDP client port bound to any address, no
// systems, a worker alone at run time, and its panel (titled by its name) and set-up page.
inline void expectUdpOutputPlugin(
    const QString &driverFile, const QString &name, int deviceType, int32_t portNumber)
{
    using namespace Tvl::OrvixShared;
    DriverPlugin plugin(driverFile, DriverFolder::programFolder());
    DriverInterface *driver = plugin.driverInterface();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getName(), name);
    EXPECT_FALSE(driver->getIcon().isNull());
    EXPECT_EQ(driver->getDeviceType(), deviceType);
    const auto settings = driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 0);
    EXPECT_EQ(settings.useCheckSum, 1);
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto port = driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, Tvl::SurveyConfig::Devices::ConnectionUdpClient);
    EXPECT_EQ(port.networkPorts, std::set<int32_t>({ portNumber }));
    EXPECT_EQ(port.networkFlags & Tvl::SurveyConfig::Devices::NetworkFlagAnyAddress, 2U);
    EXPECT_TRUE(driver->getSystemDefinitions(settings).isEmpty());

    const DriverRuntime runtime = driver->createInstance(settings);
    EXPECT_NE(runtime.worker, nullptr);
    EXPECT_EQ(runtime.decoder, nullptr);
    EXPECT_EQ(runtime.port, nullptr);
    std::unique_ptr<OnlineWidget> online(driver->createOnlineWidget(settings));
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->windowTitle(), name);
    auto copy = settings;
    Tvl::SurveyConfig::SurveyConfiguration config;
    std::unique_ptr<ISetupWidget> setup(driver->createSetupWidget(1, &copy, config));
    ASSERT_NE(setup, nullptr);
}

} // namespace Testing
