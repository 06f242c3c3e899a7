#include "EchoLoggerSetupWidget.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/PacketizerEchoLogger.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_EchoLogger.dll"));
    return plugin.driverInterface();
}

bool binaryFinder(const DriverRuntime &runtime)
{
    const auto *finder
        = dynamic_cast<const Tvl::IO::PacketizerEchoLogger *>(runtime.packetizer.get());
    EXPECT_NE(finder, nullptr);
    return finder && finder->binaryMode();
}

TEST(OrvixDriverEchoLoggerTest, FinderFollowsTheOutputMode)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr);
    sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    EXPECT_FALSE(binaryFinder(d->createInstance(settings)));
    settings.detailedSettings.insert(QStringLiteral("UseBinaryMode"), true);
    const DriverRuntime binary = d->createInstance(settings);
    EXPECT_TRUE(binaryFinder(binary));
    EXPECT_EQ(binary.packetizer->kind(), 12);
    EXPECT_EQ(binary.decoder->kind(), 124);
    EXPECT_EQ(d->getDeviceType(), 21);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 1);
    EXPECT_EQ(port.serialPortNumber, 1);
    EXPECT_EQ(port.serialBaudRate, 115200);
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 2);
    EXPECT_EQ(systems[0].channelMode, 1);
    ASSERT_EQ(systems[0].channels.size(), 7);
    EXPECT_EQ(systems[0].channels[6].id, 1000);
    EXPECT_EQ(systems[1].flags, 2u);
}

TEST(OrvixDriverEchoLoggerTest, SetupShowsAndStoresTheModeAlone)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    sDriverSettings settings;
    settings.detailedSettings.insert(QStringLiteral("Other"), 3);
    EchoLoggerSetupWidget widget;
    auto *binary = widget.findChild<QRadioButton *>(QStringLiteral("rbBinary"));
    auto *ascii = widget.findChild<QRadioButton *>(QStringLiteral("rbAscii"));
    ASSERT_NE(binary, nullptr);
    ASSERT_NE(ascii, nullptr);
    widget.load(1, &settings, configuration);
    EXPECT_TRUE(ascii->isChecked());
    EXPECT_FALSE(binary->isChecked());
    binary->setChecked(true);
    EXPECT_FALSE(ascii->isChecked());
    widget.store(&settings);
    EXPECT_EQ(
        settings.detailedSettings, (QVariantMap { { QStringLiteral("UseBinaryMode"), true } }));
    EchoLoggerSetupWidget again;
    again.load(1, &settings, configuration);
    EXPECT_TRUE(again.findChild<QRadioButton *>(QStringLiteral("rbBinary"))->isChecked());

    std::unique_ptr<ISetupWidget> fromPlugin(
        driver()->createSetupWidget(1, &settings, configuration));
    EXPECT_NE(fromPlugin, nullptr);
}

} // namespace
