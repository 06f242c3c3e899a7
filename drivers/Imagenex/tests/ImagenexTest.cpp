#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_Imagenex.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

TEST(ImagenexSetupWidgetTest, MissingKeyShowsClearedAndStoreDropsOtherKeys)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    auto settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.detailedSettings,
        (QVariantMap { { QStringLiteral("UseMessageTimeTags"), true } }));
    settings.detailedSettings = { { QStringLiteral("HandEdited"), 1 } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(4, &settings, configuration));
    ASSERT_NE(setup, nullptr);
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    auto *box = widget->findChild<QCheckBox *>(QStringLiteral("cbUseDecodedTime"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings,
        (QVariantMap { { QStringLiteral("UseMessageTimeTags"), true } }));
}

TEST(OrvixDriverImagenexTest, PluginValues)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), QStringLiteral("Imagenex Multibeam"));
    EXPECT_EQ(d->getDeviceType(), 0x05);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 4040 }));
    EXPECT_EQ(port.networkIp, QStringLiteral("0.0.0.0"));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[0].observations[0].name, QStringLiteral("Imagenex"));
    EXPECT_EQ(systems[1].flags, 1U);
    EXPECT_EQ(systems[2].channels[0].name, QStringLiteral("Gyro Only"));
    EXPECT_EQ(systems[2].channels[1].id, 0);
    const DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 123);
}

} // namespace
