#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

QStringList offsetNames(const Vehicle &vehicle)
{
    QStringList names;
    for (const OffsetLocation &location : vehicle.getOffsets())
        names << location.getName();
    return names;
}

QStringList systemNames(const Vehicle &vehicle)
{
    QStringList names;
    for (const SystemBase_Ptr &system : vehicle.getSystems())
        names << system->getName();
    return names;
}

const OffsetLocation &offsetNamed(const Vehicle &vehicle, const QString &name)
{
    for (const OffsetLocation &location : vehicle.getOffsets()) {
        if (location.getName() == name)
            return location;
    }
    static const OffsetLocation none;
    ADD_FAILURE() << "no location " << name.toStdString();
    return none;
}

} // namespace

TEST(CreatorTest, BasicVehiclesTakeConsecutiveIds)
{
    Creator creator;
    const Vehicle first = creator.createBasicVehicle(QStringLiteral("One"));
    EXPECT_EQ(first.getId(), 1);
    EXPECT_EQ(first.getName(), QStringLiteral("One"));
    EXPECT_EQ(first.getType(), eVehicleType::Vessel);
    EXPECT_TRUE(first.getSystems().isEmpty());
    ASSERT_EQ(offsetNames(first), (QStringList { "COG", "GPS", "Echosounder" }));
    EXPECT_EQ(first.getOffsets().at(0).getId(), 1);
    EXPECT_EQ(first.getOffsets().at(2).getId(), 3);
    const OffsetLocation &gps = first.getOffsets().at(1);
    EXPECT_EQ(gps.getForward(), -1.0);
    EXPECT_EQ(gps.getStarboard(), -1.0);
    EXPECT_EQ(gps.getDown(), -2.0);
    const OffsetLocation &echosounder = first.getOffsets().at(2);
    EXPECT_EQ(echosounder.getForward(), 3.0);
    EXPECT_EQ(echosounder.getDown(), 1.0);
    EXPECT_EQ(first.getOffsets().at(1).getVehicleId(), 1);

    const Vehicle second = creator.createBasicVehicle(QStringLiteral("Two"));
    EXPECT_EQ(second.getId(), 2);
    EXPECT_EQ(second.getOffsets().at(0).getId(), 4);
    EXPECT_EQ(second.getOffsets().at(2).getId(), 6);
}

TEST(CreatorTest, VehicleSetupWithPositioningOnly)
{
    Creator creator(0, 10, 0, 20);
    const Vehicle vehicle = creator.createVehicleSetup(
        QStringLiteral("V"), 2, 0, 0, MbeManufacturerGeneric, MbeModelGenericCombined);
    EXPECT_EQ(offsetNames(vehicle), (QStringList { "COG", "GPS" }));
    EXPECT_EQ(systemNames(vehicle), (QStringList { "GPS1", "GPS2" }));
    EXPECT_EQ(vehicle.getSystems().at(0)->getId(), 11);
    EXPECT_EQ(vehicle.getSystems().at(1)->getId(), 12);
    // All four locations took an id.
    EXPECT_EQ(creator.getLastOffsetId(), 24);
    const auto &gps = static_cast<const SystemPositioning &>(*vehicle.getSystems().at(1));
    for (const ObservationDef &observation : gps.getObservations())
        EXPECT_EQ(observation.getOffsetId(), offsetNamed(vehicle, "GPS").getId());
}

TEST(CreatorTest, VehicleSetupWithThreeMultibeams)
{
    Creator creator;
    const Vehicle vehicle = creator.createVehicleSetup(
        QStringLiteral("V"), 0, 0, 3, MbeManufacturerGeneric, MbeModelGenericCombined);
    EXPECT_EQ(offsetNames(vehicle), (QStringList { "COG", "MBE", "MBE2" }));
    EXPECT_EQ(systemNames(vehicle), (QStringList { "Multibeam1", "Multibeam2", "Multibeam3" }));
    const int32_t mbe = offsetNamed(vehicle, "MBE").getId();
    const int32_t mbe2 = offsetNamed(vehicle, "MBE2").getId();
    const int32_t expected[] = { mbe, mbe2, mbe2 };
    for (int k = 0; k < 3; ++k) {
        const auto &system = static_cast<const SystemMultibeam &>(*vehicle.getSystems().at(k));
        const TransducerSetup &head = system.getTransducer(0);
        EXPECT_EQ(head.getTxOffsetId(), expected[k]);
        EXPECT_EQ(head.getRxOffsetId(), expected[k]);
        EXPECT_EQ(head.getName(), QStringLiteral("TD"));
        EXPECT_EQ(head.getTxMounting().pitch, 1.0);
        EXPECT_EQ(head.getRxMounting().roll, 2.0);
        EXPECT_EQ(head.getTxMounting().heading, -3.0);
    }
}

TEST(CreatorTest, ShortVehicleSetup)
{
    Creator creator;
    const Vehicle vehicle = creator.createVehicleSetup(QStringLiteral("Boat"));
    EXPECT_EQ(offsetNames(vehicle), (QStringList { "COG", "GPS", "MBE" }));
    EXPECT_EQ(systemNames(vehicle), (QStringList { "GPS", "Motion", "Multibeam" }));
    const auto &motion = static_cast<const SystemMotion &>(*vehicle.getSystems().at(1));
    EXPECT_TRUE(motion.isPitchEnabled() && motion.isRollEnabled() && motion.isHeadingEnabled()
        && motion.isHeaveEnabled());
    EXPECT_EQ(motion.getHeaveDelay(), 0.0);
    EXPECT_EQ(motion.getOffsetId(), offsetNamed(vehicle, "COG").getId());
    // Pitch positive is false: its scale factor is -1.
    EXPECT_FALSE(motion.hasPitchUnitScale());
    EXPECT_TRUE(motion.hasRollUnitScale());
    EXPECT_EQ(motion.getObservations().at(0).getScaleFactor(), -1.0);
    const auto &multibeam = static_cast<const SystemMultibeam &>(*vehicle.getSystems().at(2));
    EXPECT_EQ(multibeam.getManufacturer(), MbeManufacturerGeneric);
    EXPECT_EQ(multibeam.getModel(), MbeModelGenericCombined);
}

TEST(CreatorTest, SingleBeamVehicle)
{
    Creator creator(0, 0, 0, 0);
    const Vehicle grid = creator.createSingleBeamVehicle(QStringLiteral("S"), true);
    EXPECT_EQ(offsetNames(grid), (QStringList { "COG", "GPS", "SBE" }));
    EXPECT_EQ(systemNames(grid), (QStringList { "GPS", "Motion", "Echosounder" }));
    const auto &gps = static_cast<const SystemPositioning &>(*grid.getSystems().at(0));
    EXPECT_EQ(gps.findObservation(ObsPositionX)->getUnitCode(), 0);
    EXPECT_EQ(gps.findObservation(ObsPositionY)->getUnitCode(), 0);
    const auto &sbe = static_cast<const SystemSbe &>(*grid.getSystems().at(2));
    EXPECT_EQ(sbe.getOffsetId(), offsetNamed(grid, "SBE").getId());
    // The outline is built from the locations.
    EXPECT_FALSE(grid.getShape().lines().empty());

    const Vehicle geographic = creator.createSingleBeamVehicle(QStringLiteral("G"), false);
    const auto &gps2 = static_cast<const SystemPositioning &>(*geographic.getSystems().at(0));
    EXPECT_EQ(gps2.findObservation(ObsPositionX)->getUnitCode(), 300);
    EXPECT_EQ(geographic.getSystems().at(0)->getId(), 4);
}

TEST(CreatorTest, ContinuesAfterTheConfigurationsLargestIds)
{
    SurveyConfiguration configuration;
    Vehicle vehicle = Creator(4, 39, 0, 7).createVehicleSetup(QStringLiteral("Old"));
    configuration.vehicles.append(vehicle);
    Creator creator(configuration);
    EXPECT_EQ(creator.getLastVehicleId(), 5);
    EXPECT_EQ(creator.getLastSystemId(), 42);
    // Ids 8 to 11 were taken, but "MBE2" (11) is not on a vehicle with one multibeam.
    EXPECT_EQ(creator.getLastOffsetId(), 10);
    const Vehicle next = creator.createVehicleSetup(QStringLiteral("New"), 1, 0, 0, 1000, 1001);
    EXPECT_EQ(next.getSystems().at(0)->getId(), 43);
}

TEST(CreatorTest, CreatorFromConfigurationWithSystemForty)
{
    SurveyConfiguration configuration;
    Vehicle vehicle;
    auto system = std::make_shared<SystemMotion>();
    system->setId(40);
    vehicle.getSystems().append(system);
    configuration.vehicles.append(vehicle);
    Creator creator(configuration);
    const Vehicle next = creator.createVehicleSetup(QStringLiteral("N"), 1, 0, 0, 1000, 1001);
    EXPECT_EQ(next.getSystems().at(0)->getId(), 41);
}

TEST(CreatorTest, Configuration)
{
    Creator creator;
    const SurveyConfiguration configuration = creator.createConfiguration(QStringLiteral("Ship"));
    ASSERT_EQ(configuration.vehicles.size(), 1);
    ASSERT_EQ(configuration.computationSettings.size(), 1u);
    const ComputationSettings &settings = configuration.computationSettings.front();
    EXPECT_EQ(settings.getId(), 1);
    EXPECT_EQ(settings.VehicleID, configuration.vehicles.at(0).getId());
    EXPECT_EQ(settings.getName(), QStringLiteral("Computation - Ship"));
}
