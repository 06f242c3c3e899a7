#include "acquisition/drivers/DriverConfiguration.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using namespace Tvl::SurveyConfig;

namespace {

// The test plug-in, built beside the test program.
const QString echoKey = QStringLiteral("OrvixDrv_TestEcho.dll");

TEST(DriverConfigurationTest, AddsADeviceFromThePluginInTheProgramFolder)
{
    SurveyConfiguration configuration = Creator().createConfiguration(QStringLiteral("Boat"));
    const int32_t referenceId
        = findOffsetLocationAt(configuration.vehicles.at(0).getOffsets(), 0.0, 0.0, 0.0)->getId();
    int32_t nextDeviceId = 6;
    int32_t nextSystemId = 0;

    ASSERT_TRUE(addDeviceForDriver(configuration, nextDeviceId, nextSystemId, echoKey, true));

    const Devices::Device *device = configuration.devices.getDevice(7);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(QStringLiteral("Test Echo Driver"), device->getName());
    EXPECT_EQ(echoKey, device->getDllName());
    EXPECT_EQ(Devices::ConnectionPseudo, device->getPortProperties().connectionType);
    EXPECT_EQ(7, device->getPortProperties().portId);
    EXPECT_EQ(1, device->getDriverSettings().timeTagMethod);
    EXPECT_EQ(QStringLiteral("kind "),
        device->getDriverSettings()
            .detailedSettings.value(QStringLiteral("EchoPrefix"))
            .toString());

    const std::vector<SystemBase_Ptr> systems = configuration.getSystemsByDevice(7);
    ASSERT_EQ(2u, systems.size());
    EXPECT_EQ(QStringLiteral("Echo Position"), systems[0]->getName());
    EXPECT_EQ(SystemKindPosition, systems[0]->getKind());
    EXPECT_EQ(1, systems[0]->getId());
    EXPECT_EQ(QStringLiteral("Echo Auxiliary"), systems[1]->getName());
    EXPECT_EQ(2, systems[1]->getId());
    const auto *auxiliary = dynamic_cast<const SystemAuxiliary *>(systems[1].get());
    ASSERT_NE(nullptr, auxiliary);
    ASSERT_EQ(1, auxiliary->getObservations().size());
    const ObservationDef &depth = auxiliary->getObservations().at(0);
    EXPECT_EQ(QStringLiteral("Echo Depth"), depth.getName());
    EXPECT_EQ(46, depth.getObsType());
    EXPECT_EQ(100, depth.getUnitCode());
    EXPECT_EQ(1, depth.getSlotId());
    EXPECT_EQ(referenceId, depth.getOffsetId());
    EXPECT_TRUE(depth.isEnabled());

    // Both systems exist now and have no channels.
    EXPECT_TRUE(availableDriverSystems(configuration, 7, false).isEmpty());
    EXPECT_EQ(2, availableDriverSystems(configuration, 7, true).size());
}

TEST(DriverConfigurationTest, PreviewOfThePlugin)
{
    const QList<DriverSystemPreview> preview = previewDriverSystems(echoKey);
    ASSERT_EQ(2, preview.size());
    EXPECT_EQ(QStringLiteral("Echo Position"), preview.at(0).name);
    EXPECT_EQ(SystemKindPosition, preview.at(0).systemKind);
    EXPECT_EQ(QStringLiteral("Echo Auxiliary"), preview.at(1).name);
    EXPECT_EQ(SystemKindAuxiliary, preview.at(1).systemKind);
    EXPECT_EQ(0, preview.at(1).slotId);
}

TEST(DriverConfigurationTest, KeysWithoutPluginChangeNothing)
{
    SurveyConfiguration configuration = Creator().createConfiguration(QStringLiteral("Boat"));
    const SurveyConfiguration before(configuration);
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 0;
    const QString missing = QStringLiteral("OrvixDrv_NotInstalled.dll");

    EXPECT_FALSE(addDeviceForDriver(configuration, nextDeviceId, nextSystemId, missing, true));
    EXPECT_FALSE(addDeviceWithSystems(
        configuration, nextDeviceId, nextSystemId, missing, { { QString(), 1, 0 } }));
    EXPECT_TRUE(previewDriverSystems(missing).isEmpty());
    EXPECT_TRUE(configuration.equals(before));
    EXPECT_EQ(0, nextDeviceId);
}

} // namespace
