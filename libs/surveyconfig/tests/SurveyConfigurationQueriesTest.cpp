#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

Vehicle makeVehicle(int32_t id, const QString &name, eVehicleType type)
{
    Vehicle vehicle;
    vehicle.setId(id);
    vehicle.setName(name);
    vehicle.setType(type);
    return vehicle;
}

void addOffset(Vehicle &vehicle, int32_t id, double forward, double starboard, double down)
{
    vehicle.getOffsets().append(OffsetLocation(
        vehicle.getId(), id, QStringLiteral("L%1").arg(id), Point3D(forward, starboard, down)));
}

template <typename System>
std::shared_ptr<System> fedBy(int32_t id, int32_t deviceId, int32_t slotId = 0)
{
    auto system = std::make_shared<System>();
    system->setId(id);
    system->setName(QStringLiteral("S%1").arg(id));
    system->setDeviceId(deviceId);
    system->setSlotId(slotId);
    return system;
}

std::shared_ptr<SystemMultibeam> multibeamWithBackscatter(
    int32_t id, int32_t deviceId, int32_t backscatterType, std::set<int32_t> records = {})
{
    auto system = fedBy<SystemMultibeam>(id, deviceId);
    BackscatterSource source;
    source.type = backscatterType;
    source.recordIds = records;
    system->setBackscatterSource(source);
    return system;
}

// The raw-data kinds routed for a device, in key order.
std::vector<std::pair<int32_t, int32_t>> routedKinds(
    const Tvl::Data::RawDataRouting &routing, int32_t deviceId)
{
    std::vector<std::pair<int32_t, int32_t>> kinds;
    for (const auto &route : routing.routes) {
        if (std::get<0>(route.first) == deviceId)
            kinds.emplace_back(std::get<1>(route.first), route.second);
    }
    return kinds;
}

using KindList = std::vector<std::pair<int32_t, int32_t>>;

} // namespace

TEST(SurveyConfigurationQueriesTest, FindItemMatchesItemTypesNotKinds)
{
    SurveyConfiguration document;
    Vehicle vehicle = makeVehicle(2, QStringLiteral("V"), eVehicleType::Vessel);
    vehicle.getSystems().append(fedBy<SystemMultibeam>(12, 0));
    document.vehicles.append(vehicle);
    Devices::Device device;
    device.setId(12);
    document.devices.insertOrReplace(device);

    const ConfigBase *found = document.findItem(ItemTypeSystemMultibeam, 12);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, document.getSystem(12));
    EXPECT_EQ(document.findItem(SystemKindMultibeam, 12), nullptr);
    EXPECT_EQ(document.findItem(ItemTypeVehicle, 2), document.getVehicle(2));
    EXPECT_EQ(document.findItem(ItemTypeDevice, 12), document.devices.getDevice(12));
    // Singletons are found whatever the id.
    EXPECT_EQ(document.findItem(ItemTypeGeodeticSettings, 99), &document.geodeticSettings);
    EXPECT_EQ(document.findItem(ItemTypeOffsetLocation, 1), nullptr);
}

TEST(SurveyConfigurationQueriesTest, LargestIds)
{
    SurveyConfiguration document;
    EXPECT_EQ(document.getMaxVehicleId(), 0);
    EXPECT_EQ(document.getMaxSystemId(), 0);
    EXPECT_EQ(document.getMaxOffsetId(), 0);
    EXPECT_EQ(document.getMaxDeviceId(), 0);
    EXPECT_EQ(document.getMaxComputationSettingsId(), 0);
    document.vehicles.append(makeVehicle(-5, QStringLiteral("V"), eVehicleType::Vessel));
    EXPECT_EQ(document.getMaxVehicleId(), -5);
    Vehicle second = makeVehicle(3, QStringLiteral("W"), eVehicleType::Vessel);
    addOffset(second, 17, 0, 0, 0);
    second.getSystems().append(fedBy<SystemMotion>(21, 0));
    document.vehicles.append(second);
    EXPECT_EQ(document.getMaxVehicleId(), 3);
    EXPECT_EQ(document.getMaxSystemId(), 21);
    EXPECT_EQ(document.getMaxOffsetId(), 17);
}

TEST(SurveyConfigurationQueriesTest, RoutedKindsPerSystem)
{
    SurveyConfiguration document;
    Vehicle vehicle = makeVehicle(1, QStringLiteral("V"), eVehicleType::Vessel);
    vehicle.getSystems().append(multibeamWithBackscatter(1, 10, 1));
    vehicle.getSystems().append(multibeamWithBackscatter(2, 20, 2));
    auto plain = fedBy<SystemSbe>(3, 30);
    plain->setTraceEnabled(false);
    vehicle.getSystems().append(plain);
    auto traced = fedBy<SystemSbe>(4, 40);
    traced->setTraceEnabled(true);
    vehicle.getSystems().append(traced);
    vehicle.getSystems().append(fedBy<SystemPositioning>(5, 50, 2));
    document.vehicles.append(vehicle);

    const Tvl::Data::RawDataRouting routing = document.getRawDataKindsBySystem();
    EXPECT_EQ(routedKinds(routing, 10), (KindList { { 4, 1 } }));
    EXPECT_EQ(routedKinds(routing, 20), (KindList { { 4, 2 }, { 11, 2 } }));
    EXPECT_EQ(routedKinds(routing, 30), (KindList { { 5, 3 } }));
    EXPECT_EQ(routedKinds(routing, 40), (KindList { { 5, 4 }, { 6, 4 } }));
    EXPECT_EQ(routing.routes.count({ 50, 1, 2 }), 1u);
    ASSERT_EQ(routing.systems.count(5), 1u);
    EXPECT_TRUE(routing.systems.at(5).enabled);
    // Observations of an enabled system by (slot id, type).
    const auto *positioning = static_cast<const SystemPositioning *>(document.getSystem(5));
    const ObservationDef *x = positioning->findObservation(ObsPositionX);
    EXPECT_EQ(routing.systems.at(5).observations.at({ x->getSlotId(), ObsPositionX }), x->getId());
}

TEST(SurveyConfigurationQueriesTest, DeviceDecodeSetup)
{
    SurveyConfiguration document;
    Vehicle vehicle = makeVehicle(1, QStringLiteral("V"), eVehicleType::Vessel);
    vehicle.getSystems().append(multibeamWithBackscatter(1, 7, 2, { 7, 3 }));
    vehicle.getSystems().append(fedBy<SystemPositioning>(2, 7, 1));
    auto disabledMotion = fedBy<SystemMotion>(3, 7, 4);
    disabledMotion->setEnabled(false);
    vehicle.getSystems().append(disabledMotion);
    auto lone = fedBy<SystemMotion>(4, 8);
    lone->setEnabled(false);
    vehicle.getSystems().append(lone);
    document.vehicles.append(vehicle);

    const DeviceDecodeSetup setup = document.getDeviceDecodeSetup(7);
    EXPECT_EQ(setup.kindSlots, (KindList { { 1, 1 }, { 4, 0 }, { 11, 0 } }));
    EXPECT_EQ(setup.backscatterRecordIds, (std::set<int32_t> { 3, 7 }));

    const DeviceDecodeSetup none = document.getDeviceDecodeSetup(8);
    EXPECT_TRUE(none.kindSlots.empty());
    EXPECT_TRUE(none.backscatterRecordIds.empty());
}

TEST(SurveyConfigurationQueriesTest, ObservationDisplayName)
{
    SurveyConfiguration document;
    Vehicle vehicle = makeVehicle(1, QStringLiteral("V"), eVehicleType::Vessel);
    auto auxiliary = fedBy<SystemAuxiliary>(6, 0);
    auxiliary->setName(QStringLiteral("Gauge"));
    auxiliary->addObservation(ObsTide, QStringLiteral("Tide"), 0, 100, 0);
    auxiliary->setEnabled(false);
    vehicle.getSystems().append(auxiliary);
    document.vehicles.append(vehicle);

    EXPECT_EQ(document.getObservationDisplayName(60001, true),
        QStringLiteral("Gauge - Tide[Not Active]"));
    EXPECT_EQ(document.getObservationDisplayName(60001, false), QStringLiteral("Gauge - Tide"));
    EXPECT_TRUE(document.getObservationDisplayName(60002, true).isEmpty());
    EXPECT_EQ(document.getObservationSystem(60001), document.getSystem(6));
    EXPECT_EQ(document.findObservationOfType(ObsTide, true, 0), nullptr);
    EXPECT_NE(document.findObservationOfType(ObsTide, false, 0), nullptr);
}

TEST(SurveyConfigurationQueriesTest, ReferenceLocationPrefersVessels)
{
    SurveyConfiguration document;
    Vehicle arm = makeVehicle(1, QStringLiteral("Arm"), eVehicleType::ToolArm);
    addOffset(arm, 1, 0, 0, 0);
    Vehicle vessel = makeVehicle(2, QStringLiteral("Ship"), eVehicleType::Vessel);
    addOffset(vessel, 2, 1, 0, 0);
    addOffset(vessel, 3, 0, 0, 0);
    document.vehicles << arm << vessel;
    EXPECT_EQ(document.getCogOffsetId(), 3);
    document.vehicles[1].getOffsets().removeLast();
    EXPECT_EQ(document.getCogOffsetId(), 1);
    EXPECT_EQ(SurveyConfiguration().getCogOffsetLocation(), nullptr);
}

TEST(SurveyConfigurationQueriesTest, OffsetUsageAndRemovalOfUnusedLocations)
{
    SurveyConfiguration document;
    Vehicle ship = makeVehicle(1, QStringLiteral("Ship"), eVehicleType::Vessel);
    addOffset(ship, 1, 0, 0, 0);
    addOffset(ship, 2, 1, 1, 1);
    addOffset(ship, 3, 2, 2, 2);
    auto gps = fedBy<SystemPositioning>(1, 0);
    gps->setOffsetId(2);
    gps->setEnabled(false);
    ship.getSystems().append(gps);
    Vehicle fish = makeVehicle(2, QStringLiteral("Fish"), eVehicleType::Towfish);
    addOffset(fish, 4, 0, 0, 0);
    addOffset(fish, 5, 3, 3, 3);
    addOffset(fish, 6, 4, 4, 4);
    document.vehicles << ship << fish;
    ComputationSettings link;
    link.VehicleID = 2;
    link.positioning.PositionType = 5;
    link.vehicleLink.FromLocationID = 5;
    link.vehicleLink.ToLocationID = 3;
    document.computationSettings.push_back(link);

    const OffsetUsageMap usage = document.getOffsetUsage();
    EXPECT_EQ(usage.value(3), QStringList { "Link To 'Fish'" });
    EXPECT_EQ(usage.value(5), QStringList { "Link From 'Ship'" });
    EXPECT_EQ(usage.value(2), QStringList { "S1[Not Active]" });
    EXPECT_EQ(document.getUsedOffsetIds(), (std::set<int32_t> { 2, 3, 5 }));

    // Only location 6 is unused; the reference locations 1 and 4 stay.
    EXPECT_EQ(document.removeUnusedOffsetLocations(), 1);
    EXPECT_EQ(document.getOffsetLocation(6), nullptr);
    EXPECT_NE(document.getOffsetLocation(1), nullptr);
    EXPECT_NE(document.getOffsetLocation(4), nullptr);
    EXPECT_EQ(document.getVehicleOfOffset(5), document.getVehicle(2));
}

TEST(SurveyConfigurationQueriesTest, MotionSystemForAuxiliaryObservation)
{
    SurveyConfiguration document;
    Vehicle ship = makeVehicle(1, QStringLiteral("Ship"), eVehicleType::Vessel);
    addOffset(ship, 1, 0, 0, 0);
    addOffset(ship, 2, 5, 0, 0);
    auto auxiliary = fedBy<SystemAuxiliary>(1, 9, 2);
    auxiliary->addObservation(ObsDeltaPitch, QStringLiteral("dP"), 0, 300, 2);
    ship.getSystems().append(auxiliary);
    auto atCog = fedBy<SystemMotion>(2, 3);
    atCog->setOffsetId(1);
    auto atTwo = fedBy<SystemMotion>(3, 4);
    atTwo->setOffsetId(2);
    ship.getSystems().append(atCog);
    ship.getSystems().append(atTwo);
    document.vehicles.append(ship);

    // Two motion systems: the one at the observation's location.
    EXPECT_EQ(document.getMotionSystemForObservation(10001), document.getSystem(3));
    // The same device and slot win over the location.
    auto sameDevice = fedBy<SystemMotion>(4, 9, 2);
    document.vehicles[0].getSystems().append(sameDevice);
    EXPECT_EQ(document.getMotionSystemForObservation(10001), document.getSystem(4));
    // A non-auxiliary observation has no such motion system.
    EXPECT_EQ(document.getMotionSystemForObservation(20001), nullptr);
}

TEST(SurveyConfigurationQueriesTest, SoundingSystemTests)
{
    SurveyConfiguration document;
    EXPECT_FALSE(document.hasVehicleWithoutActiveSoundingSystem());
    Vehicle ship = makeVehicle(1, QStringLiteral("Ship"), eVehicleType::Vessel);
    ship.getSystems().append(fedBy<SystemMultibeam>(1, 5));
    ship.getSystems().append(fedBy<SystemSbe>(2, 5));
    ship.getSystems().append(fedBy<SystemMotion>(3, 5));
    Vehicle launch = makeVehicle(2, QStringLiteral("Launch"), eVehicleType::Vessel);
    auto disabled = fedBy<SystemSbe>(4, 6);
    disabled->setEnabled(false);
    launch.getSystems().append(disabled);
    document.vehicles << ship << launch;

    EXPECT_EQ(document.getSoundingSystems(false).size(), 1);
    EXPECT_EQ(document.getSoundingSystems(true).size(), 3);
    EXPECT_EQ(document.getAllSoundingSystems().size(), 3u);
    EXPECT_EQ(document.getNonSoundingSystems().size(), 1u);
    EXPECT_TRUE(document.hasVehicleWithoutActiveSoundingSystem());
    EXPECT_TRUE(document.hasMultibeamOrLaserSystem());
    EXPECT_FALSE(document.hasPositioningSystem());
    EXPECT_FALSE(document.deviceHasDuplicateSystemKinds(5, true));
    EXPECT_EQ(document.getSystemIdsByDevice(5), (std::vector<int32_t> { 1, 2, 3 }));

    EXPECT_TRUE(document.setSystemsStateByDevice(6, 1));
    EXPECT_FALSE(document.setSystemsStateByDevice(6, 1));
    EXPECT_FALSE(document.hasVehicleWithoutActiveSoundingSystem());
}

TEST(SurveyConfigurationQueriesTest, RemovalsKeepSettingsInStep)
{
    SurveyConfiguration document;
    Vehicle ship = makeVehicle(1, QStringLiteral("Ship"), eVehicleType::Vessel);
    ship.getSystems().append(fedBy<SystemMultibeam>(1, 5));
    ship.getSystems().append(fedBy<SystemMotion>(2, 6));
    Vehicle tool = makeVehicle(2, QStringLiteral("Tool"), eVehicleType::DredgeTool);
    tool.getSystems().append(fedBy<SystemSbe>(3, 6));
    document.vehicles << ship << tool;
    for (int32_t id : { 5, 6 }) {
        Devices::Device device;
        device.setId(id);
        document.devices.insertOrReplace(device);
    }
    document.prepareAfterLoad();
    ASSERT_EQ(document.esProcessingSettings.size(), 2u);
    ASSERT_EQ(document.dredgeSettings.size(), 1u);

    EXPECT_TRUE(document.removeDevice(6));
    EXPECT_EQ(document.getSystem(2), nullptr);
    EXPECT_EQ(document.getSystem(3), nullptr);
    EXPECT_EQ(document.esProcessingSettings.size(), 1u);
    EXPECT_FALSE(document.removeDevice(6));

    EXPECT_TRUE(document.removeVehicle(2));
    EXPECT_TRUE(document.dredgeSettings.empty());
    EXPECT_EQ(document.computationSettings.size(), 1u);
    EXPECT_FALSE(document.removeVehicle(2));

    EXPECT_TRUE(document.removeSystemsByDevice(5, 0));
    EXPECT_TRUE(document.esProcessingSettings.empty());
    EXPECT_FALSE(document.removeSystem(1));
}

TEST(SurveyConfigurationQueriesTest, ModelShapeGroupOfOneDredgeTool)
{
    SurveyConfiguration config;
    for (int id : { 5, 6 }) {
        Vehicle tool;
        tool.setId(id);
        tool.setType(eVehicleType::DredgeTool);
        VehicleShape shape;
        shape.lines().clear();
        for (const char *group : { "Bucket", "Cutter", "Blade" }) {
            ShapeLine line;
            line.shapeGroup = QString::fromLatin1(group);
            line.usedForDredgeModel = true;
            line.vertices.addPoint(Point3D(0, 0, 0));
            shape.lines().push_back(line);
        }
        tool.setShape(shape);
        config.vehicles.append(tool);
        DredgeSettings settings;
        settings.VehicleID = id;
        settings.ModelShapeGroup = QStringLiteral("Blade");
        config.dredgeSettings.push_back(settings);
    }
    // Groups in name order: Blade, Bucket, Cutter.
    EXPECT_EQ(config.getModelShapeGroupIndex(5), 0);
    EXPECT_TRUE(config.setModelShapeGroup(5, 2));
    EXPECT_EQ(config.getDredgeSettingsForVehicle(5)->ModelShapeGroup, "Cutter");
    EXPECT_EQ(config.getDredgeSettingsForVehicle(6)->ModelShapeGroup, "Blade");
    EXPECT_FALSE(config.setModelShapeGroup(5, 5)); // 5 modulo 3: Cutter already
    EXPECT_TRUE(config.setModelShapeGroup(5, 4));
    EXPECT_EQ(config.getModelShapeGroupIndex(5), 1);
    EXPECT_FALSE(config.setModelShapeGroup(5, -1));
    EXPECT_FALSE(config.setModelShapeGroup(7, 1)); // no such vehicle
}
