#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QWidget>

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

struct sSetupDriver
{
    const char *driverKey;
    const char *widgetClass;
};

void PrintTo(const sSetupDriver &driver, std::ostream *os)
{
    *os << driver.driverKey;
}

class SetupWidgetInterfaceTest : public ::testing::TestWithParam<sSetupDriver>
{ };

// The host holds a driver's set-up page as a widget and finds its settings interface on it.
TEST_P(SetupWidgetInterfaceTest, HostFindsTheInterfaceOnTheWidget)
{
    const DriverPlugin plugin(QString::fromLatin1(GetParam().driverKey), DriverFolder::programFolder());
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    DriverInterface *driver = plugin.driverInterface();
    auto settings = driver->getDefaultDeviceSettings();
    const Tvl::SurveyConfig::SurveyConfiguration configuration;
    const std::unique_ptr<ISetupWidget> setup(driver->createSetupWidget(1, &settings, configuration));
    ASSERT_NE(setup, nullptr);
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), GetParam().widgetClass);

    EXPECT_EQ(qobject_cast<ISetupWidget *>(widget), setup.get());
    EXPECT_TRUE(widget->inherits("Tvl::OrvixShared::ISetupWidget"));
}

INSTANTIATE_TEST_SUITE_P(Drivers, SetupWidgetInterfaceTest,
    ::testing::Values(sSetupDriver { "OrvixDrv_EchoLogger.dll", "EchoLoggerSetupWidget" },
        sSetupDriver { "OrvixDrv_EdgeTech.dll", "EdgeTechSetupWidget" },
        sSetupDriver { "OrvixDrv_GeoSwath.dll", "GeoSwathSetupWidget" },
        sSetupDriver { "OrvixDrv_Imagenex.dll", "ImagenexSetupWidget" },
        sSetupDriver { "OrvixDrv_Knudsen.dll", "KnudsenSetupWidget" },
        sSetupDriver { "OrvixDrv_NMEA.dll", "NmeaSetupWidget" },
        sSetupDriver { "OrvixDrv_OdomEchotracMk3.dll", "OdomMk3SetupWidget" },
        sSetupDriver { "OrvixDrv_OdomMB1.dll", "SetupWidget" },
        sSetupDriver { "OrvixDrv_PingDSP.dll", "SetupWidget" },
        sSetupDriver { "OrvixDrv_R2Sonic.dll", "SetupWidget" },
        sSetupDriver { "OrvixDrv_ResonSeabat7K.dll", "SetupWidget" },
        sSetupDriver { "OrvixDrv_Septentrio.dll", "SeptentrioSetupWidget" },
        sSetupDriver { "OrvixDrv_WASSP.dll", "WasspSetupWidget" }));

} // namespace
