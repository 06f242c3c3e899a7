#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPluginLoader>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_DredgeHead.dll"), DriverFolder::programFolder());
    return plugin;
}

} // namespace

TEST(OrvixDriverDredgeHeadTest, AnswersItsDefaultsAndOnlyAWorker)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.DredgeHead"));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(),
        QStringLiteral("OrvixDriverDredgeHead"));
    // The word and one blank.
    EXPECT_EQ(d->getDescription(), QStringLiteral("Driver "));
    EXPECT_EQ(d->getName(), QStringLiteral("Dredge Head Driver"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getVersion(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(d->getDeviceType(), 11);
    EXPECT_EQ(d->getSupportedPortTypes(), 0);
    const auto defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.leadingValue, 1);
    EXPECT_EQ(defaults.timeTagMethod, 2);
    EXPECT_EQ(defaults.useCheckSum, 1);
    EXPECT_FALSE(defaults.recordAllRawData);
    EXPECT_TRUE(defaults.detailedSettings.isEmpty());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 2012 }));
    EXPECT_TRUE(d->getSystemDefinitions(defaults).isEmpty());
    EXPECT_EQ(d->getExtraRawStreams(defaults).size(), 1);

    DriverRuntime runtime = d->createInstance(defaults);
    EXPECT_TRUE(runtime.worker);
    EXPECT_FALSE(runtime.packetizer);
    EXPECT_FALSE(runtime.decoder);
    EXPECT_FALSE(runtime.portControl);
    EXPECT_FALSE(runtime.port);

    std::unique_ptr<ISetupWidget> setup(
        d->createSetupWidget(1, nullptr, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(
        dynamic_cast<QWidget *>(setup.get())->windowTitle(), QStringLiteral("Dredge Head Driver"));
    std::unique_ptr<OnlineWidget> online(d->createOnlineWidget(defaults));
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->parent(), nullptr);
    EXPECT_EQ(online->windowTitle(), QStringLiteral("Dredge Head"));
}
